#pragma once

// An option menu: a button that shows the current value and opens a menu of choices.
//
// It stands in for a non-editable QComboBox, which picks on the mouse wheel and the arrow keys.
// Only a pick from the menu emits, also a pick of the value already shown; set_value emits
// nothing. The value may be a text that is none of the items.

#include <QStringList>
#include <QToolButton>

class QMenu;

namespace ombrivo {

class ChoiceMenu;

class OptionMenu : public QToolButton {
    Q_OBJECT

  public:
    explicit OptionMenu(QWidget* parent = nullptr);
    // A menu offering items, showing the first of them (none when items is empty).
    explicit OptionMenu(const QStringList& items, QWidget* parent = nullptr);

    // Replaces the items; keeps the value; emits nothing.
    void set_items(const QStringList& items);
    const QStringList& items() const;
    // Shows value; emits nothing.
    void set_value(const QString& value);
    QString value() const { return value_; }
    // Shows the item at index (out of range: nothing); emits nothing.
    void set_current_index(int index);
    // The index of the item last picked or set by index; -1 once a value is set by text.
    int current_index() const { return current_index_; }

    // The drop-down menu (tests trigger its actions).
    QMenu* choices_menu() const;
    // Opens the menu under the button.
    void show_menu();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    // The user picked the item text from the menu.
    void picked(const QString& text);
    // The same pick, by the item's index.
    void picked_index(int index);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void on_chosen(int index, const QString& text);

    ChoiceMenu* menu_;
    QString value_;
    int current_index_ = -1;
};

}  // namespace ombrivo
