#pragma once

// Restyling the widgets out of view only once they are shown.
//
// When the application stylesheet changes, Qt restyles every polished widget, shown or not, and
// most of a view is not shown (the sheet's other pages, closed menus, hidden rows). Qt passes
// over widgets it has not polished, so just before the change the widgets out of view are marked
// unpolished, and each one catches up as it is shown, before its first paint: it is polished
// again and told of the new style.
//
// This relies on Qt::WA_WState_Polished, a flag Qt keeps for itself and does not promise to read
// the same way in another version: the mechanism was checked on Qt 6.4.2.
// tests/ui/test_theme_switch.cpp guards it (a sheet and a start screen switched live must look,
// pixel for pixel, like ones built in the new look, also on pages first shown after the switch);
// run it after any change of Qt version.

#include <QObject>
#include <functional>

class QEvent;
class QWidget;

namespace ombrivo {

class DeferredRestyle : public QObject {
  public:
    // finish runs on each widget right after it has caught up; parent owns the object.
    DeferredRestyle(std::function<void(QWidget*)> finish, QObject* parent);

    // Marks every polished widget out of view to catch up when it is shown; call just before the
    // application stylesheet is replaced.
    void defer_hidden_widgets();

  private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void catch_up(QWidget* root);

    std::function<void(QWidget*)> finish_;
};

}  // namespace ombrivo
