/*
 * A button that shows one value and lets the user replace it from a ChoiceMenu. A click opens the
 * menu, the menu's chosen signal comes back to on_chosen(), and that updates the button before
 * telling listeners. The value and its index are held apart from the items, so the value can
 * outlive a change of the list.
 */
#include "ui/common/option_menu.h"

#include <QPainter>
#include <algorithm>

#include "ui/common/appearance.h"
#include "ui/common/choice_menu.h"

namespace ombrivo {
namespace {

constexpr int ARROW_WIDTH = 22;  // px at the right end, matched by the stylesheet's padding

}  // namespace

OptionMenu::OptionMenu(QWidget* parent) : OptionMenu(QStringList(), parent) {}

OptionMenu::OptionMenu(const QStringList& items, QWidget* parent)
    : QToolButton(parent), menu_(new ChoiceMenu(this)) {
    Appearance::instance();
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    menu_->set_items(items);
    // The items must be in the menu by now, since the index is checked against them. With an empty
    // list, 0 is out of range and the button stays blank.
    set_current_index(0);
    connect(this, &QToolButton::clicked, this, &OptionMenu::show_menu);
    connect(menu_, &ChoiceMenu::chosen, this, &OptionMenu::on_chosen);
}

void OptionMenu::set_items(const QStringList& items) {
    menu_->set_items(items);
    // The old index could now point at a different item, so it is dropped even when the value is
    // still offered.
    current_index_ = -1;
    updateGeometry();
}

const QStringList& OptionMenu::items() const {
    return menu_->items();
}

void OptionMenu::set_value(const QString& value) {
    value_ = value;
    current_index_ = -1;
    setText(literal_button_text(value));
    updateGeometry();
}

void OptionMenu::set_current_index(int index) {
    if (index < 0 || index >= items().size()) {
        return;
    }
    set_value(items()[index]);
    // This has to follow set_value(), which resets the index to -1.
    current_index_ = index;
}

QMenu* OptionMenu::choices_menu() const {
    return menu_->menu();
}

void OptionMenu::show_menu() {
    menu_->popup_below(this);
}

QSize OptionMenu::sizeHint() const {
    // As wide as the widest choice, so the button keeps its width when the value changes. The
    // text is measured as QToolButton measures it.
    const QFontMetrics metrics(font());
    const auto width_of = [&metrics](const QString& shown) {
        return metrics.size(Qt::TextShowMnemonic, shown).width();
    };
    QSize hint = QToolButton::sizeHint();
    const int shown_width = width_of(text());
    int widest = shown_width;
    for (const QString& item : items()) {
        widest = std::max(widest, width_of(literal_button_text(item)));
    }
    // Only the text part of the style's hint is exchanged: a hint of 80 with a shown text of 30
    // and a widest item of 50 becomes 100. A value wider than every item adds nothing, as the hint
    // already covers it.
    hint.rwidth() += widest - shown_width;
    return hint;
}

QSize OptionMenu::minimumSizeHint() const {
    return sizeHint();
}

void OptionMenu::paintEvent(QPaintEvent* event) {
    QToolButton::paintEvent(event);
    QPainter painter(this);
    // On a button 100 wide the arrow's rect starts at 78 and is 18 wide, which leaves 4 px free at
    // the right edge.
    const QRect arrow(width() - ARROW_WIDTH, 0, ARROW_WIDTH - 4, height());
    paint_drop_arrow(painter, arrow, palette().color(foregroundRole()));
}

void OptionMenu::on_chosen(int index, const QString& text) {
    // The state changes first, so handlers of both signals already read the new value. The text
    // comes from the menu's signal, so it stays the picked one even if a picked_index handler
    // replaces the items.
    set_current_index(index);
    emit picked_index(index);
    emit picked(text);
}

}  // namespace ombrivo
