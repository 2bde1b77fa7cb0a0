/*
 * Checks the prompt for the planned number of laps: its opening look, how typed text becomes a
 * number, and each way of closing it. Confirming sets the dialog's result to accepted and fills
 * planned_laps(), while cancelling leaves that value empty whatever was typed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <optional>

#include "support/case_label.h"
#include "support/qt/widget_helpers.h"
#include "translations/translations.h"
#include "ui/dialogs/session_laps_dialog.h"

namespace ombrivo::test {
namespace {

// Sets the language before a test body builds its dialog, because the expected texts are Italian.
class SessionLapsDialogTest : public testing::Test {
  protected:
    SessionLapsDialogTest() { lang_manager().set_language("it"); }
};

TEST_F(SessionLapsDialogTest, OpensWithTenAndTheTitle) {
    SessionLapsDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "Giri Previsti");
    EXPECT_EQ(dialog.entry()->text(), "10");
    // The mask drops any vertical flag that the alignment also holds.
    EXPECT_EQ(dialog.entry()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_EQ(dialog.size(), QSize(350, 200));
    EXPECT_EQ(dialog.confirm_button()->text(), "Conferma");
    // The 10 on show is only a proposal: there is no value until the rider confirms.
    EXPECT_FALSE(dialog.planned_laps());
}

// One typed text and the number it must give; the label tells the cases apart.
struct LapsCase {
    const char* label;
    const char* typed;
    std::int64_t laps;
};

class SessionLapsConfirm : public SessionLapsDialogTest,
                           public testing::WithParamInterface<LapsCase> {};

TEST_P(SessionLapsConfirm, ReadsAWholeNumberElseTen) {
    SessionLapsDialog dialog;
    dialog.show();
    dialog.entry()->setText(QString::fromUtf8(GetParam().typed));
    left_click(dialog.confirm_button());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // An empty optional never equals a number, so this also proves that a value was set.
    EXPECT_EQ(dialog.planned_laps(), GetParam().laps);
}

// Blanks around a number are ignored and a negative number is accepted as typed. Text that is no
// whole number falls back to 10, but a number too large for 64 bits stops at the maximum instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, SessionLapsConfirm,
    testing::Values(LapsCase{"Plain", "25", 25}, LapsCase{"Blanks", " 7 ", 7},
                    LapsCase{"Negative", "-3", -3}, LapsCase{"Signed", "+12", 12},
                    LapsCase{"Letters", "abc", 10}, LapsCase{"Fraction", "10.5", 10},
                    LapsCase{"Empty", "", 10}, LapsCase{"Huge", "99999999999999999999", INT64_MAX}),
    CaseLabel{});

TEST_F(SessionLapsDialogTest, ClosingTheWindowCancels) {
    SessionLapsDialog dialog;
    dialog.show();
    dialog.entry()->setText("15");
    dialog.close();
    EXPECT_FALSE(dialog.planned_laps());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(SessionLapsDialogTest, ReturnConfirmsAndEscapeCancels) {
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        // A new dialog for each key, so that the second starts without a result.
        SessionLapsDialog dialog;
        dialog.show();
        dialog.entry()->setText("14");
        press_key(dialog.entry(), key);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.planned_laps(), 14);
    }
    SessionLapsDialog dialog;
    dialog.show();
    dialog.entry()->setText("14");
    press_key(dialog.entry(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.planned_laps());
}

TEST_F(SessionLapsDialogTest, SitsCentredOverItsParentWindow) {
    QWidget window;
    window.setGeometry(100, 80, 1100, 750);
    window.show();
    SessionLapsDialog dialog(&window);
    const QPoint origin = window.mapToGlobal(QPoint(0, 0));
    // Half the window minus half the dialog's 350 by 200: 550 - 175 = 375 across and 375 - 100 =
    // 275 down.
    EXPECT_EQ(dialog.pos(), QPoint(origin.x() + 550 - 175, origin.y() + 375 - 100));
}

TEST_F(SessionLapsDialogTest, ExecReturnsOnceTheRiderConfirms) {
    SessionLapsDialog dialog;
    // exec() blocks in its own event loop, so the answer has to be queued first and runs once that
    // loop starts. Without it the test would never return.
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.entry()->setText("18");
        dialog.on_confirm();
    });
    dialog.exec();
    EXPECT_EQ(dialog.planned_laps(), 18);
}

}  // namespace
}  // namespace ombrivo::test
