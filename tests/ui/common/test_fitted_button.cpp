/*
 * Narrows and widens a button and checks that its label gives way in order: first a line break at
 * the full font size, then a smaller font, and back to one line once there is room.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "ui/common/fitted_button.h"

namespace ombrivo {
namespace {

TEST(FittedButton, BreaksThenShrinksToKeepTheWholeLabel) {
    FittedButton button("Als ZIP exportieren", 13, FontStyle::bold);
    button.show();  // a hidden widget hears of its sizes only once shown
    button.resize(400, 40);
    EXPECT_EQ(button.text(), "Als ZIP exportieren");
    EXPECT_EQ(button.font().pixelSize(), 13);

    button.resize(110, 40);
    EXPECT_EQ(button.text(), "Als ZIP\nexportieren");
    EXPECT_EQ(button.font().pixelSize(), 13);

    // Too narrow even for the broken label, so the font drops below 13 while full_text still gives
    // the unbroken label.
    button.resize(70, 40);
    EXPECT_LT(button.font().pixelSize(), 13);
    EXPECT_EQ(button.full_text(), "Als ZIP exportieren");
    for (const QString& line : button.text().split('\n')) {
        EXPECT_LE(QFontMetrics(button.font()).horizontalAdvance(line), 70);
    }

    button.resize(400, 40);
    EXPECT_EQ(button.text(), "Als ZIP exportieren");
    EXPECT_EQ(button.font().pixelSize(), 13);
}

TEST(FittedButton, ShowsAmpersandsLiterally) {
    FittedButton button("R&D", 13, FontStyle::normal);
    button.show();
    button.resize(200, 30);
    // A lone & in a Qt button's text marks a shortcut letter; doubled, it is drawn as one &.
    EXPECT_EQ(button.full_text(), "R&&D");
    EXPECT_EQ(button.text(), "R&&D");
}

}  // namespace
}  // namespace ombrivo
