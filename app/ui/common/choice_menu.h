#pragma once

// The drop-down list shared by ChoiceBox and OptionMenu: a QMenu with one action per item.
//
// The menu opens with popup(), never exec(), so no caller blocks in a nested event loop (and a
// test can trigger an item of an open menu). Item texts are shown literally: '&' would mark a
// shortcut letter and a tab would start a shortcut column, so both are escaped for display while
// the signal hands back the index of the raw item.

#include <QObject>
#include <QStringList>

class QMenu;
class QPainter;
class QRect;
class QColor;
class QWidget;

namespace ombrivo {

class ChoiceMenu : public QObject {
    Q_OBJECT

  public:
    // A menu owned by owner.
    explicit ChoiceMenu(QWidget* owner);

    // Replaces the items; emits nothing.
    void set_items(const QStringList& items);
    const QStringList& items() const { return items_; }
    // The menu itself (tests trigger its actions); made the first time it is asked for.
    QMenu* menu();
    // Opens the menu under anchor, at least as wide as anchor; does nothing without items.
    void popup_below(QWidget* anchor);

  signals:
    // The user chose the item text at index (a copy: handlers may replace the items).
    void chosen(int index, const QString& text);

  private:
    void add_actions();

    QWidget* owner_;
    // Made when first needed: most boxes of a view are never opened, and a menu for each cost
    // the view's first paint a share of its start-up.
    QMenu* menu_ = nullptr;
    QStringList items_;
};

// A text shown literally by a button, an action or a menu item ('&' doubled, tabs as blanks).
QString literal_button_text(const QString& text);

// Draws a small downward chevron centred in rect.
void paint_drop_arrow(QPainter& painter, const QRect& rect, const QColor& colour);

}  // namespace ombrivo
