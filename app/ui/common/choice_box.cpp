/*
 * Joins a line edit, a drop-down button and a menu into one field whose text and current index are
 * kept in step. Each way to the menu (the button, a press on a read-only field, Alt+Down or F4)
 * ends in show_menu, and a pick comes back through on_chosen, which updates the box before it
 * emits. Setting or typing a text drops the index to -1, so an index of 0 or more means the text
 * came from that item. The field shortens only what it paints, never the text it holds.
 */
#include "ui/common/choice_box.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

#include "ui/common/appearance.h"
#include "ui/common/choice_menu.h"
#include "ui/common/widget_text.h"

namespace ombrivo {
namespace {

// The drop-down button: a chevron in the button's text colour.
class DropButton : public QToolButton {
  public:
    using QToolButton::QToolButton;

  protected:
    void paintEvent(QPaintEvent* event) override {
        QToolButton::paintEvent(event);
        QPainter painter(this);
        paint_drop_arrow(painter, rect(), palette().color(foregroundRole()));
    }
};

// The field: a line edit that, given an elide mode, draws a text too long for it shortened
// while it has no focus. The text itself stays whole, so reading, typing and selecting see it all.
class ElidingLineEdit : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;

    Qt::TextElideMode mode = Qt::ElideNone;

    // The text as drawn now: shortened only while it is too long and the field has no focus.
    QString shown_text() const {
        // An empty text goes back unshortened, so paintEvent leaves it to QLineEdit, which also
        // draws the placeholder.
        if (mode == Qt::ElideNone || hasFocus() || text().isEmpty()) {
            return displayText();
        }
        return fontMetrics().elidedText(displayText(), mode, text_area().width());
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        const QString shown = shown_text();
        if (shown == displayText()) {
            QLineEdit::paintEvent(event);
            return;
        }
        QStyleOptionFrame option;
        initStyleOption(&option);
        QPainter painter(this);
        // QLineEdit would draw the whole text, so the panel and the shortened text are drawn here
        // instead, without cursor or selection.
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(text_area(), static_cast<int>(alignment() | Qt::AlignVCenter), shown);
    }

  private:
    // Used both to measure the shortened text and to place it, so the two agree: contents 100 px
    // wide with no text margins leave 96 px.
    QRect text_area() const {
        QStyleOptionFrame option;
        initStyleOption(&option);
        // QLineEdit keeps two pixels free on either side of its text.
        constexpr int TEXT_MARGIN = 2;
        return style()
            ->subElementRect(QStyle::SE_LineEditContents, &option, this)
            .marginsRemoved(textMargins())
            .adjusted(TEXT_MARGIN, 0, -TEXT_MARGIN, 0);
    }
};

}  // namespace

ChoiceBox::ChoiceBox(QWidget* parent) : ChoiceBox(QStringList(), parent) {}

ChoiceBox::ChoiceBox(const QStringList& items, QWidget* parent)
    : QFrame(parent),
      edit_(new ElidingLineEdit(this)),
      button_(new DropButton(this)),
      menu_(new ChoiceMenu(this)) {
    Appearance::instance();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_, 1);
    layout->addWidget(button_);
    button_->setFixedWidth(24);
    button_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // The button never takes the focus, so a click on it does not pull the focus out of the field.
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setCursor(Qt::ArrowCursor);
    // Focus given to the box goes on to the field, where the event filter sees the keys.
    setFocusProxy(edit_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    edit_->installEventFilter(this);

    menu_->set_items(items);
    connect(button_, &QToolButton::clicked, this, &ChoiceBox::show_menu);
    connect(menu_, &ChoiceMenu::chosen, this, &ChoiceBox::on_chosen);
    // textEdited comes only from the user's own edits, not from setText, which is why the setters
    // emit no text_edited.
    connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        current_index_ = -1;
        emit text_edited(text);
    });
    // textChanged, unlike textEdited, also follows setText, so the tooltip keeps up with setters
    // and picks.
    connect(edit_, &QLineEdit::textChanged, this, &ChoiceBox::update_tooltip);
}

void ChoiceBox::set_elide_mode(Qt::TextElideMode mode) {
    // The cast holds because the constructor makes edit_ an ElidingLineEdit; the header knows it
    // only as a QLineEdit, as the class is local to this file.
    static_cast<ElidingLineEdit*>(edit_)->mode = mode;
    update_tooltip();
    edit_->update();
}

Qt::TextElideMode ChoiceBox::elide_mode() const {
    return static_cast<const ElidingLineEdit*>(edit_)->mode;
}

QString ChoiceBox::shown_text() const {
    return static_cast<const ElidingLineEdit*>(edit_)->shown_text();
}

void ChoiceBox::update_tooltip() {
    // Without an elide mode the box's tooltip is left untouched.
    if (elide_mode() != Qt::ElideNone) {
        set_plain_tooltip(this, edit_->text());
    }
}

void ChoiceBox::set_items(const QStringList& items) {
    menu_->set_items(items);
    // The old index could now stand for another item, so it is dropped even when the new list
    // holds the same text.
    current_index_ = -1;
}

const QStringList& ChoiceBox::items() const {
    return menu_->items();
}

void ChoiceBox::set_text(const QString& text) {
    edit_->setText(text);
    // setText leaves the cursor at the end, which would scroll a long text to its tail; position 0
    // shows its start.
    edit_->setCursorPosition(0);
    current_index_ = -1;
}

QString ChoiceBox::text() const {
    return edit_->text();
}

void ChoiceBox::set_current_index(int index) {
    if (index < 0 || index >= items().size()) {
        return;
    }
    set_text(items()[index]);
    // Must follow set_text, which resets the index to -1.
    current_index_ = index;
}

void ChoiceBox::set_placeholder_text(const QString& text) {
    edit_->setPlaceholderText(text);
}

void ChoiceBox::set_editable(bool editable) {
    edit_->setReadOnly(!editable);
    edit_->setCursor(editable ? Qt::IBeamCursor : Qt::ArrowCursor);
}

bool ChoiceBox::is_editable() const {
    return !edit_->isReadOnly();
}

QMenu* ChoiceBox::choices_menu() const {
    return menu_->menu();
}

void ChoiceBox::show_menu() {
    menu_->popup_below(this);
}

void ChoiceBox::on_chosen(int index, const QString& text) {
    // The text and the index are set before the signals, so a handler that reads the box finds the
    // new pick. picked carries the text that came from the menu, so it still names the picked item
    // if a picked_index handler replaced the items.
    set_current_index(index);
    emit picked_index(index);
    emit picked(text);
}

bool ChoiceBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_) {
        if (event->type() == QEvent::MouseButtonPress && !is_editable()) {
            show_menu();
            // The press is consumed, so the line edit does not act on it as well.
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool alt_down =
                key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier);
            // Both keys open the menu in either mode and go no further than this filter.
            if (alt_down || key->key() == Qt::Key_F4) {
                show_menu();
                return true;
            }
        }
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace ombrivo
