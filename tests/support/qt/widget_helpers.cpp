/*
 * Sends synthetic clicks, keys and wheel turns to widgets and reads back what they draw. Both pick
 * overloads open the menu with a real click and share pick_from to choose the entry, and colour_at
 * samples the picture that render takes.
 */
#include "support/qt/widget_helpers.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QWheelEvent>
#include <QWidget>

#include "ui/common/choice_box.h"
#include "ui/common/option_menu.h"

namespace ombrivo::test {
namespace {

// The point (-1, -1) stands for "no position given" and becomes the centre.
QPoint or_centre(QWidget* widget, QPoint pos) {
    return pos == QPoint(-1, -1) ? widget->rect().center() : pos;
}

// Finds the action by the item's place in the list, so the menu must hold its actions in the order
// of items. An unknown text gives index -1; the menu is then closed again and nothing is
// triggered. Of equal texts the first wins.
bool pick_from(QMenu* menu, const QStringList& items, const QString& item) {
    const qsizetype index = items.indexOf(item);
    const QList<QAction*> actions = menu->actions();
    if (index < 0 || index >= actions.size()) {
        menu->hide();
        return false;
    }
    actions[index]->trigger();
    menu->hide();
    QApplication::processEvents();
    return true;
}

}  // namespace

void flush_deferred_deletes() {
    // A delete may queue further deletes (a view whose children were handed over), so repeat.
    for (int round = 0; round < 4; ++round) {
        // A null receiver means the deferred deletes of all objects; processEvents() alone may
        // leave them pending.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

bool pick(ChoiceBox& box, const QString& item) {
    auto* button = box.findChild<QToolButton*>();
    if (button == nullptr) {
        return false;
    }
    button->click();
    return pick_from(box.choices_menu(), box.items(), item);
}

bool pick(OptionMenu& menu, const QString& item) {
    menu.click();
    return pick_from(menu.choices_menu(), menu.items(), item);
}

void type_text(QWidget* widget, const QString& text) {
    widget->setFocus();
    QTest::keyClicks(widget, text);
}

void press_key(QWidget* widget, int key) {
    QTest::keyClick(widget, static_cast<Qt::Key>(key));
}

void turn_wheel(QWidget* widget, int notches) {
    const QPointF pos = widget->rect().center();
    // One notch is an angle delta of 120, so -2 notches send -240.
    QWheelEvent event(pos, widget->mapToGlobal(pos), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

void left_click(QWidget* widget, QPoint pos) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, or_centre(widget, pos));
}

void double_click(QWidget* widget) {
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

QString shown_text(const QString& text) {
    // Plain text skips the HTML parser, which would collapse its line breaks and runs of spaces.
    if (!Qt::mightBeRichText(text)) {
        return text;
    }
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

QImage render(QWidget* widget) {
    widget->ensurePolished();
    return widget->grab().toImage();
}

QColor colour_at(QWidget* widget, QPoint pos) {
    return render(widget).pixelColor(or_centre(widget, pos));
}

}  // namespace ombrivo::test

// Stands in the global namespace, where QColor lives, because GoogleTest finds it by the
// argument's namespace.
void PrintTo(const QColor& colour, std::ostream* os) {
    *os << colour.name(QColor::HexRgb).toStdString();
    if (colour.alpha() != 255) {
        *os << " alpha " << colour.alpha();
    }
}
