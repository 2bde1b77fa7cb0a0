#pragma once

// An editable choice box: a line edit with a drop-down button and a menu of items.
//
// It stands in for an editable QComboBox, which runs its pick signal on Return and focus-out when
// the typed text matches an item (after a case-blind inline completion), inserts typed text as a
// new item and picks on the mouse wheel. Here only a pick from the menu emits: typing, Return,
// Tab, the wheel and every setter emit nothing. A pick sets the text and emits picked, also when
// the item picked is the one already shown. The text is read back raw, never trimmed, and
// survives a change of the items. The read-only mode keeps the look but refuses typing; a click
// on the field then opens the menu.
//
// With an elide mode set, a text too long for the field shows shortened with "…" while the field
// has no focus (the full text comes back for typing), and the box's tooltip holds the full text.

#include <QFrame>
#include <QStringList>

class QLineEdit;
class QMenu;
class QToolButton;

namespace ombrivo {

class ChoiceMenu;

class ChoiceBox : public QFrame {
    Q_OBJECT

  public:
    explicit ChoiceBox(QWidget* parent = nullptr);
    // A box offering items, its text empty.
    explicit ChoiceBox(const QStringList& items, QWidget* parent = nullptr);

    // Replaces the items; keeps the text; emits nothing.
    void set_items(const QStringList& items);
    const QStringList& items() const;
    // Sets the text (any text, "" included); emits nothing.
    void set_text(const QString& text);
    // The text as shown, untrimmed.
    QString text() const;
    // Shows the item at index (out of range: nothing); emits nothing.
    void set_current_index(int index);
    // The index of the item last picked or set by index; -1 once the text is set or typed.
    int current_index() const { return current_index_; }
    // The grey hint shown while the text is empty.
    void set_placeholder_text(const QString& text);
    // Editable (the default) or read-only.
    void set_editable(bool editable);
    bool is_editable() const;

    // How a text too long for the field is shortened while the field has no focus;
    // Qt::ElideNone (the default) scrolls it as a line edit does.
    void set_elide_mode(Qt::TextElideMode mode);
    Qt::TextElideMode elide_mode() const;
    // The text as the field draws it now, shortened or whole.
    QString shown_text() const;

    // The field, for key bindings and sizes.
    QLineEdit* line_edit() const { return edit_; }
    // The drop-down menu (tests trigger its actions).
    QMenu* choices_menu() const;
    // Opens the drop-down menu under the box.
    void show_menu();

  signals:
    // The user picked the item text from the menu.
    void picked(const QString& text);
    // The same pick, by the item's index.
    void picked_index(int index);
    // The user changed the text by typing (never by a setter or a pick).
    void text_edited(const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void on_chosen(int index, const QString& text);
    void update_tooltip();

    QLineEdit* edit_;
    QToolButton* button_;
    ChoiceMenu* menu_;
    int current_index_ = -1;
};

}  // namespace ombrivo
