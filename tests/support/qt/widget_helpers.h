#pragma once

// Helpers for view tests: act on widgets as a user would, and flush what the event loop would do
// between two user actions.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <ostream>

class QWidget;

namespace ombrivo {
class ChoiceBox;
class OptionMenu;
}  // namespace ombrivo

namespace ombrivo::test {

// Deletes the widgets and objects handed to deleteLater() (views removed inside a handler).
void flush_deferred_deletes();

// Opens the box's drop-down menu as a click on its button does and picks the item with that
// exact text; false when no item has it.
bool pick(ChoiceBox& box, const QString& item);
// The same for an option menu.
bool pick(OptionMenu& menu, const QString& item);

// Types text into a widget key by key (focus moves there first).
void type_text(QWidget* widget, const QString& text);
// Presses and releases one key on a widget.
void press_key(QWidget* widget, int key);
// Turns the mouse wheel over the widget's centre by the given notches (positive: away).
void turn_wheel(QWidget* widget, int notches);
// A left click at pos (the widget's centre by default).
void left_click(QWidget* widget, QPoint pos = QPoint(-1, -1));
// A left double click at the widget's centre.
void double_click(QWidget* widget);

// A text as Qt shows it where it decides the format itself (tooltips, labels of automatic format):
// text that Qt takes for markup reduced to what it reads, an image as U+FFFC.
QString shown_text(const QString& text);

// The widget as it is drawn now.
QImage render(QWidget* widget);
// The colour drawn at a point of the widget (its centre by default).
QColor colour_at(QWidget* widget, QPoint pos = QPoint(-1, -1));

}  // namespace ombrivo::test

// Shows colours as "#rrggbb" (and their alpha when not opaque) in test messages.
void PrintTo(const QColor& colour, std::ostream* os);
