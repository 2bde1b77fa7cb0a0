/*
 * Types, clicks and picks in a ChoiceBox inside a shown window and checks which signals follow.
 * Picking from the menu emits picked and picked_index, typing emits text_edited, and the setters
 * emit no pick, so a program can fill the box without setting off its own handlers. The fixture's
 * spy counts picks from the moment the box exists, and each test starts with the text 17. Other
 * tests cover how the text survives new items, how odd texts appear in the menu, and how long ones
 * are shortened.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "support/qt/widget_helpers.h"
#include "ui/common/choice_box.h"

namespace ombrivo {
namespace {

// A shown box offering the wheel sizes, with a spy on its pick signal.
class ChoiceBoxTest : public ::testing::Test {
  protected:
    ChoiceBoxTest()
        : box(new ChoiceBox({"10", "12", "17"}, &window)), picks(box, &ChoiceBox::picked) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(new QLineEdit(&window));  // somewhere for Tab to go
        window.show();
        // The spy is already connected, so a test that counts picks also relies on this call
        // emitting none.
        box->set_text("17");
    }

    // Built in this order because the box needs its parent and the spy needs the box. The window
    // deletes the box as its child, so the raw pointer is not deleted here.
    QWidget window;
    ChoiceBox* box;
    QSignalSpy picks;
};

TEST_F(ChoiceBoxTest, TypingReturnTabAndWheelRunNothing) {
    box->set_text("");
    test::type_text(box->line_edit(), "10");
    // The typed text equals an item, yet Return must not count as picking it.
    test::press_key(box->line_edit(), Qt::Key_Return);
    test::press_key(box->line_edit(), Qt::Key_Enter);
    test::press_key(box->line_edit(), Qt::Key_Tab);
    // The wheel is turned both ways, over the field and over the box, as either could step to a
    // neighbouring item.
    test::turn_wheel(box->line_edit(), 1);
    test::turn_wheel(box, -1);
    EXPECT_EQ(picks.count(), 0);
    EXPECT_EQ(box->text(), "10");
    EXPECT_EQ(box->items(), QStringList({"10", "12", "17"}));  // typed text is not inserted
}

TEST_F(ChoiceBoxTest, TypedTextKeepsItsCaseAndIsNotCompleted) {
    box->set_items({"Honda", "Yamaha"});
    box->set_text("");
    // Lower case on purpose: a completer that ignores case would turn this into the item Honda.
    test::type_text(box->line_edit(), "honda");
    test::press_key(box->line_edit(), Qt::Key_Return);
    test::type_text(box->line_edit(), " y");
    EXPECT_EQ(box->text(), "honda y");
    EXPECT_EQ(picks.count(), 0);
}

TEST_F(ChoiceBoxTest, SettersNeverEmit) {
    box->set_text("12");
    box->set_items({"a", "b"});
    box->set_current_index(1);
    // Past the end of a two-item list, so it is ignored and the text stays at item 1, b.
    box->set_current_index(7);
    box->set_placeholder_text("es. 25");
    box->set_editable(false);
    EXPECT_EQ(picks.count(), 0);
    EXPECT_EQ(box->text(), "b");
}

TEST_F(ChoiceBoxTest, PickSetsTextAndEmitsAlsoForTheItemShown) {
    QSignalSpy indexes(box, &ChoiceBox::picked_index);
    // Picking the item already shown still emits, so a handler cannot take a pick to mean that the
    // text changed.
    ASSERT_TRUE(test::pick(*box, "17"));  // the item already shown
    ASSERT_TRUE(test::pick(*box, "10"));
    ASSERT_EQ(picks.count(), 2);
    EXPECT_EQ(picks[0][0].toString(), "17");
    EXPECT_EQ(picks[1][0].toString(), "10");
    EXPECT_EQ(indexes[1][0].toInt(), 0);
    EXPECT_EQ(box->text(), "10");
    EXPECT_EQ(box->current_index(), 0);
}

TEST_F(ChoiceBoxTest, ReplacedItemsKeepTheText) {
    box->set_text("typed model");
    // The text belongs to neither new item and is kept all the same: the list only offers choices
    // and does not limit the text.
    box->set_items({"R6", "ZX-10R"});
    EXPECT_EQ(box->text(), "typed model");
    box->set_text("");
    box->set_items({"R6"});
    EXPECT_EQ(box->text(), "");  // an empty text does not become the first item
}

TEST_F(ChoiceBoxTest, TextIsReadRawAndEmptyWhilePlaceholderShows) {
    box->set_text("  17 ");
    // Blanks around the text come back untouched, so a caller that parses it has to trim it.
    EXPECT_EQ(box->text(), "  17 ");
    box->set_text("");
    box->set_placeholder_text("es. 1013 hPa");
    EXPECT_EQ(box->text(), "");
}

TEST_F(ChoiceBoxTest, ItemTextsAreShownAndPickedLiterally) {
    box->set_items({"B&B\tRacing", "<b>x</b>"});
    const QList<QAction*> actions = box->choices_menu()->actions();
    ASSERT_EQ(actions.size(), 2);
    // A menu reads a single ampersand as a shortcut mark and a tab as the start of the shortcut
    // column, so the label doubles the one and replaces the other with a blank. The signal and the
    // field must still carry the raw item.
    EXPECT_EQ(actions[0]->text(), "B&&B Racing");
    ASSERT_TRUE(test::pick(*box, "B&B\tRacing"));
    EXPECT_EQ(picks.last()[0].toString(), "B&B\tRacing");
    EXPECT_EQ(box->text(), "B&B\tRacing");
}

TEST_F(ChoiceBoxTest, ReadOnlyBoxRefusesTypingAndOpensItsMenuOnClick) {
    box->set_editable(false);
    test::type_text(box->line_edit(), "99");
    EXPECT_EQ(box->text(), "17");
    test::left_click(box->line_edit());
    // The click has returned with the menu still open, so opening it does not block; the test
    // hides it itself, which must not count as a pick.
    EXPECT_TRUE(box->choices_menu()->isVisible());
    box->choices_menu()->hide();
    EXPECT_EQ(picks.count(), 0);
}

TEST_F(ChoiceBoxTest, AltDownOpensTheMenuWithoutPicking) {
    QTest::keyClick(box->line_edit(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(box->choices_menu()->isVisible());
    box->choices_menu()->hide();
    EXPECT_EQ(picks.count(), 0);
}

TEST_F(ChoiceBoxTest, PickHandlerMayReplaceTheItems) {
    // Replaces the list while the pick is still being delivered, so the box must not depend on the
    // old items once it has emitted.
    QObject::connect(box, &ChoiceBox::picked, box, [this](const QString& text) {
        box->set_items({text + " A", text + " B"});
    });
    ASSERT_TRUE(test::pick(*box, "12"));
    // The text stays 12 although the new list holds only 12 A and 12 B.
    EXPECT_EQ(box->text(), "12");
    EXPECT_EQ(box->items(), QStringList({"12 A", "12 B"}));
    ASSERT_TRUE(test::pick(*box, "12 B"));
    EXPECT_EQ(box->text(), "12 B");
}

TEST_F(ChoiceBoxTest, TypingIsReportedAsAnEditNotAPick) {
    QSignalSpy edits(box, &ChoiceBox::text_edited);
    box->set_text("");
    test::type_text(box->line_edit(), "ab");
    // One edit for each typed character. The result matches no item, so the index is -1.
    EXPECT_EQ(edits.count(), 2);
    EXPECT_EQ(box->current_index(), -1);
    EXPECT_EQ(picks.count(), 0);
}

TEST_F(ChoiceBoxTest, EmptyBoxOpensNoMenu) {
    box->set_items({});
    box->findChild<QToolButton*>()->click();
    EXPECT_FALSE(box->choices_menu()->isVisible());
}

// A size box keeps the end of a long size in view: shortened in the middle while the field has
// no focus, whole while the rider types in it, whole in the list and in the tooltip.
TEST_F(ChoiceBoxTest, ElidedBoxKeepsTheEndInViewAndTheWholeTextReachable) {
    const QString size = "Pirelli Diablo Superbike NHS 120/70 ZR17";
    auto* sizes = new ChoiceBox({size, "Dunlop KR108 120/70 R17"}, &window);
    window.layout()->addWidget(sizes);
    sizes->setFixedWidth(180);
    sizes->set_elide_mode(Qt::ElideMiddle);
    sizes->set_current_index(0);
    // Lets the layout apply the fixed width, which decides how much of the text fits.
    QApplication::processEvents();

    EXPECT_EQ(sizes->text(), size);
    EXPECT_EQ(test::shown_text(sizes->toolTip()), size);
    const QString shown = sizes->shown_text();
    // The character is the single ellipsis sign that Qt puts in place of the cut part.
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("ZR17")) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith("Pi")) << shown.toStdString();
    EXPECT_LT(sizes->line_edit()->fontMetrics().horizontalAdvance(shown),
              sizes->line_edit()->width());

    window.activateWindow();
    // A field gets the keyboard focus only in an active window, so the test waits for that before
    // it relies on hasFocus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    sizes->line_edit()->setFocus();
    ASSERT_TRUE(sizes->line_edit()->hasFocus());
    EXPECT_EQ(sizes->shown_text(), sizes->text()) << "whole while typing";

    // The menu keeps the full text, so sizes that differ only in the part cut from the field can
    // still be told apart.
    EXPECT_EQ(sizes->choices_menu()->actions().at(0)->text(), size);
    test::pick(*sizes, "Dunlop KR108 120/70 R17");
    EXPECT_EQ(test::shown_text(sizes->toolTip()), "Dunlop KR108 120/70 R17");

    box->set_text(size);
    EXPECT_EQ(box->shown_text(), size) << "a box without an elide mode never shortens";
    EXPECT_TRUE(box->toolTip().isEmpty());
}

}  // namespace
}  // namespace ombrivo
