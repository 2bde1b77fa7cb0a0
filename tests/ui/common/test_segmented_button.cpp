/*
 * Tests a row of exclusive buttons that offers a list of values and reports clicks through picked.
 * The spy shows the split the tests rest on: a click emits even when it changes nothing, while
 * setting the value or the list from code stays silent. Replaced segments are deleted later,
 * through the event queue, so tests that count or track them flush those deletions first.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPointer>
#include <QSignalSpy>

#include "support/qt/widget_helpers.h"
#include "ui/common/segmented_button.h"

namespace ombrivo {
namespace {

class SegmentedButtonTest : public ::testing::Test {
  protected:
    // The value is set before any test body runs, so each test starts with segment 0 checked and
    // no pick counted.
    SegmentedButtonTest()
        : segments({"Scuro", "Chiaro"}), picks(&segments, &SegmentedButton::picked) {
        segments.set_value("Scuro");
        segments.show();
    }

    SegmentedButton segments;
    QSignalSpy picks;
};

TEST_F(SegmentedButtonTest, EveryClickEmitsAlsoOnTheCheckedSegment) {
    test::left_click(segments.segment(0));  // already checked
    test::left_click(segments.segment(1));
    test::left_click(segments.segment(1));
    ASSERT_EQ(picks.count(), 3);
    EXPECT_EQ(picks[0][0].toString(), "Scuro");
    EXPECT_EQ(picks[1][0].toString(), "Chiaro");
    EXPECT_EQ(segments.value(), "Chiaro");
    EXPECT_TRUE(segments.segment(1)->isChecked());
    EXPECT_FALSE(segments.segment(0)->isChecked());
}

TEST_F(SegmentedButtonTest, SettingTheValueNeverEmits) {
    segments.set_value("Chiaro");
    EXPECT_EQ(segments.value(), "Chiaro");
    segments.set_value("Light");  // not offered: none checked
    // An empty value stands for no checked segment; the earlier Chiaro is not kept.
    EXPECT_EQ(segments.value(), "");
    EXPECT_FALSE(segments.segment(0)->isChecked());
    EXPECT_FALSE(segments.segment(1)->isChecked());
    segments.set_values({"OEM", "STM", "SUTER"});
    EXPECT_EQ(picks.count(), 0);
}

TEST_F(SegmentedButtonTest, SegmentsFormOnePill) {
    segments.set_values({"OEM", "STM", "SUTER"});
    // The two segments from the fixture are still children until their deletion runs, and
    // findChildren below would count them too.
    test::flush_deferred_deletes();
    EXPECT_EQ(segments.segment(0)->property("segment").toString(), "first");
    EXPECT_EQ(segments.segment(1)->property("segment").toString(), "middle");
    EXPECT_EQ(segments.segment(2)->property("segment").toString(), "last");
    EXPECT_EQ(segments.segment(3), nullptr);
    EXPECT_EQ(segments.findChildren<QAbstractButton*>().size(), 3);
}

TEST_F(SegmentedButtonTest, KeepsTheCheckedValueWhenItIsStillOffered) {
    segments.set_values({"Chiaro", "Scuro", "Auto"});
    // Scuro moves from index 0 to index 1, so the check follows the value and not the position.
    EXPECT_EQ(segments.value(), "Scuro");
}

TEST_F(SegmentedButtonTest, HandlerMayReplaceTheSegmentsItClicked) {
    QObject::connect(&segments, &SegmentedButton::picked, &segments, [this](const QString& value) {
        // This destroys the row while the clicked button is still delivering its signal, so the
        // old segment has to outlive the handler.
        segments.set_values({value, "X"});
    });
    // A QPointer turns null when its object is deleted, which lets the test tell hidden from
    // destroyed.
    QPointer<QAbstractButton> clicked = segments.segment(1);
    test::left_click(clicked);
    EXPECT_FALSE(clicked->isVisible());  // gone from sight at once
    test::flush_deferred_deletes();
    EXPECT_TRUE(clicked.isNull());
    EXPECT_EQ(segments.values(), QStringList({"Chiaro", "X"}));
    EXPECT_EQ(segments.value(), "Chiaro");
}

}  // namespace
}  // namespace ombrivo
