#pragma once

// Text that comes from stored data is shown as plain text.
//
// Names, tracks, organizers, notes and error texts come from archive files, which may have been
// imported from anywhere. QLabel and QMessageBox render text that looks like HTML as rich text
// (images, links, styles), and setWindowTitle treats "[*]" as the modified-state marker. These
// helpers show every such text literally.
//
// A tooltip has no text format of its own: Qt shows it as rich text whenever its first line looks
// like markup. So every tooltip is given as rich text that holds the text escaped, in a paragraph
// that keeps its blanks and line breaks; it then reads the same whatever the text holds.

#include <QString>

class QLabel;
class QWidget;

namespace ombrivo {

// A label that shows text literally (Qt::PlainText).
QLabel* plain_label(const QString& text, QWidget* parent = nullptr);
// Makes an existing label plain and sets its text.
void set_plain_text(QLabel* label, const QString& text);
// The tooltip that shows text literally; empty for an empty text (no tooltip).
QString literal_tooltip(const QString& text);
// Sets a widget's tooltip to text shown literally; an empty text removes it.
void set_plain_tooltip(QWidget* widget, const QString& text);
// A window title that setWindowTitle shows literally: "[*]" becomes "[*][*]".
QString literal_window_title(const QString& title);
// Sets a window title shown literally.
void set_window_title(QWidget* window, const QString& title);

}  // namespace ombrivo
