/*
 * Checks that a card reports left clicks over its whole area, text lines included, and exposes its
 * state as Qt properties. The fixture puts two labels on a shown card and counts its clicked
 * signal.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "support/qt/widget_helpers.h"
#include "ui/common/card.h"
#include "ui/common/widget_text.h"

namespace ombrivo {
namespace {

class CardTest : public ::testing::Test {
  protected:
    CardTest() : clicks(&card, &Card::clicked) {
        auto* layout = new QVBoxLayout(&card);
        title = plain_label("Mugello - R6");
        details = plain_label("Pilota: Mario Rossi");
        layout->addWidget(title);
        layout->addWidget(details);
        card.resize(300, 80);
        card.show();
    }

    // Must stay declared before the spy, which connects to it during construction.
    Card card;
    QLabel* title;
    QLabel* details;
    QSignalSpy clicks;
};

TEST_F(CardTest, LeftPressOnTheCardOrItsLinesSelects) {
    test::left_click(&card, QPoint(2, 2));
    // A press on a line lands on the card itself: the lines let the mouse through.
    const QPoint on_title = title->geometry().center();
    // childAt() skips children that are transparent to the mouse, so a null result means the label
    // does not intercept the press.
    EXPECT_EQ(card.childAt(on_title), nullptr);
    QTest::mouseClick(&card, Qt::LeftButton, Qt::NoModifier, on_title);
    QTest::mouseClick(&card, Qt::LeftButton, Qt::NoModifier, details->geometry().center());
    EXPECT_EQ(clicks.count(), 3);
}

TEST_F(CardTest, OtherButtonsDoNothingAndDoubleClickOnlySelectsAgain) {
    QTest::mouseClick(&card, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseClick(&card, Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 0);
    test::double_click(&card);
    // The exact count is left open, since a double click holds two presses.
    EXPECT_GE(clicks.count(), 1);
}

TEST_F(CardTest, ActiveStateIsAProperty) {
    EXPECT_FALSE(card.is_active());
    card.set_active(true);
    EXPECT_TRUE(card.is_active());
    // Read by name because a Qt stylesheet can select on a property; an unknown name would read as
    // false.
    EXPECT_TRUE(card.property("active").toBool());
    card.set_compact(true);
    EXPECT_TRUE(card.property("compact").toBool());
}

}  // namespace
}  // namespace ombrivo
