/*
 * Drives an option menu both from code and through its list of choices, with a signal spy counting
 * what it emits. Picks made with test::pick must emit; setting a value or an index, replacing the
 * items, turning the wheel and pressing keys must leave the count at zero.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include "support/qt/widget_helpers.h"
#include "ui/common/option_menu.h"

namespace ombrivo {
namespace {

class OptionMenuTest : public ::testing::Test {
  protected:
    // The spy connects to menu while it is being built, so menu must stay declared before picks.
    OptionMenuTest() : menu({"IT", "EN", "FR", "DE", "ES"}), picks(&menu, &OptionMenu::picked) {
        menu.show();
    }

    OptionMenu menu;
    QSignalSpy picks;
};

TEST_F(OptionMenuTest, StartsOnTheFirstItemAndSetValueNeverEmits) {
    EXPECT_EQ(menu.value(), "IT");
    menu.set_value("DE");
    menu.set_current_index(1);
    menu.set_value("XX");  // a value that is none of the items is shown all the same
    EXPECT_EQ(menu.value(), "XX");
    EXPECT_EQ(menu.text(), "XX");
    EXPECT_EQ(picks.count(), 0);
}

TEST_F(OptionMenuTest, PickEmitsAlsoForTheValueShown) {
    ASSERT_TRUE(test::pick(menu, "IT"));
    ASSERT_TRUE(test::pick(menu, "FR"));
    ASSERT_EQ(picks.count(), 2);
    EXPECT_EQ(picks[0][0].toString(), "IT");
    EXPECT_EQ(picks[1][0].toString(), "FR");
    EXPECT_EQ(menu.value(), "FR");
    EXPECT_EQ(menu.current_index(), 2);
}

TEST_F(OptionMenuTest, WheelArrowKeysAndClicksPickNothing) {
    test::turn_wheel(&menu, 1);
    test::turn_wheel(&menu, -3);
    for (const int key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_End}) {
        test::press_key(&menu, key);
    }
    test::left_click(&menu);  // opens the menu, which is no pick
    EXPECT_TRUE(menu.choices_menu()->isVisible());
    menu.choices_menu()->hide();
    EXPECT_EQ(picks.count(), 0);
    EXPECT_EQ(menu.value(), "IT");
}

TEST_F(OptionMenuTest, ReplacedItemsKeepTheValue) {
    menu.set_value("EN");
    // EN is not among the new items, yet it stays as the value and no pick is reported.
    menu.set_items({"A", "B"});
    EXPECT_EQ(menu.value(), "EN");
    EXPECT_EQ(picks.count(), 0);
}

TEST_F(OptionMenuTest, ValueIsShownLiterally) {
    menu.set_items({"R&D"});
    ASSERT_TRUE(test::pick(menu, "R&D"));
    EXPECT_EQ(menu.value(), "R&D");
    // value gives the item as it was set, while text holds the doubled & that Qt draws as one.
    EXPECT_EQ(menu.text(), "R&&D");
}

TEST_F(OptionMenuTest, KeepsOneWidthWhateverItShows) {
    menu.set_items({"I", "A much longer choice"});
    menu.set_current_index(0);
    // Measured while the short item is shown: the hint must already allow for the longer one, or
    // the menu would change width with the choice.
    const int narrow_value_width = menu.sizeHint().width();
    menu.set_current_index(1);
    EXPECT_EQ(menu.sizeHint().width(), narrow_value_width);
}

}  // namespace
}  // namespace ombrivo
