/*
 * Drives a ForceCurvePlot with straight hand-made curves and checks what it draws and what its
 * read-out says under the pointer. Tests that move the pointer call show_curves first, because
 * that call fits the axis ranges, and move_to needs those ranges to turn stroke and force into a
 * pixel. The plot handles the mouse event at once, and readout() then returns the text of the box
 * it placed. Expected forces follow from linear interpolation between the samples, so they can be
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <memory>
#include <string>

#include "support/case_label.h"
#include "support/qt/recording_prompts.h"
#include "support/qt/widget_helpers.h"
#include "text/console.h"
#include "translations/translations.h"
#include "ui/charts/force_curve_plot.h"
#include "ui/common/appearance.h"

namespace ombrivo::test {
namespace {

// A straight curve from (0 mm, from N) to (stroke mm, to N) over three samples.
ForceCurve straight(double stroke, double from, double to) {
    // The middle sample is the mean of the two ends, so the force at stroke s is from + (to -
    // from) * s / stroke. With straight(100, 200, 1200), 36 mm gives 200 + 1000 * 0.36 = 560 N.
    return ForceCurve{{0.0, stroke / 2, stroke}, {from, (from + to) / 2, to}};
}

class ForceCurvePlotTest : public ::testing::Test {
  protected:
    // The plot member is already constructed when this body runs, so English is in force for
    // show_curves and the read-out, but not necessarily for the plot's constructor.
    ForceCurvePlotTest() {
        lang_manager().set_language("en");
        plot.resize(600, 400);
        plot.show();
        // Delivers the pending window events before a test turns coordinates into pixels.
        QApplication::processEvents();
    }
    // The language is shared by the whole process, so it is set to Italian again for the tests
    // that run afterwards.
    ~ForceCurvePlotTest() override { lang_manager().set_language("it"); }

    // Moves the pointer over the plot to (stroke mm, force N), or to a pixel.
    void move_to(double stroke, double force) {
        // The conversion uses the ranges in force at this moment, so a pixel worked out before a
        // new show_curves may stand for another stroke afterwards.
        move_to_pixel(QPointF(plot.xAxis->coordToPixel(stroke), plot.yAxis->coordToPixel(force)));
    }
    void move_to_pixel(QPointF pos) {
        QMouseEvent move(QEvent::MouseMove, pos, plot.mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // sendEvent returns only after the plot has handled the move, so the caller can check the
        // read-out without running the event loop.
        QApplication::sendEvent(&plot, &move);
    }
    QString readout() const {
        // Before the first move there is no box. An empty string then makes a comparison fail with
        // a readable message instead of dereferencing null.
        return plot.cursor_text() == nullptr ? QString() : plot.cursor_text()->text();
    }

    // Both recorders are declared before the plot, so they are in place before it is built and are
    // destroyed after it.
    RecordingPrompts prompts;
    ConsoleCapture console;
    ForceCurvePlot plot{"Test Plot Error: "};
};

TEST_F(ForceCurvePlotTest, DrawsTheCurrentCurveGreyDashedAndTheNextOneOrangeSolid) {
    const ForceCurve current = straight(100, 0, 1000);
    const ForceCurve next = straight(100, 200, 1200);
    plot.show_curves(&current, &next, "Fork Force Curve");

    ASSERT_EQ(plot.graphCount(), 2);
    // ASSERT rather than EXPECT, because the graphs are dereferenced right below.
    ASSERT_NE(plot.current_graph(), nullptr);
    ASSERT_NE(plot.next_graph(), nullptr);
    EXPECT_EQ(plot.current_graph()->pen().color(), QColor("#808080"));
    EXPECT_EQ(plot.current_graph()->pen().style(), Qt::DashLine);
    EXPECT_EQ(plot.next_graph()->pen().color(), QColor("#e87722"));
    EXPECT_EQ(plot.next_graph()->pen().style(), Qt::SolidLine);
    EXPECT_EQ(plot.next_graph()->pen().widthF(), 2.0);
    EXPECT_EQ(plot.current_graph()->name(), "Current Session");
    EXPECT_EQ(plot.next_graph()->name(), "Next Session");
    EXPECT_EQ(plot.current_graph()->data()->size(), 3);

    EXPECT_TRUE(plot.legend->visible());
    EXPECT_EQ(plot.legend->itemCount(), 2);
    EXPECT_EQ(plot.title()->text(), "Fork Force Curve");
    EXPECT_EQ(plot.xAxis->label(), "Stroke (mm)");
    EXPECT_EQ(plot.yAxis->label(), "Force (N)");
    EXPECT_TRUE(plot.xAxis->grid()->visible());
    EXPECT_TRUE(plot.yAxis->grid()->visible());
}

TEST_F(ForceCurvePlotTest, KeepsItsLightLookInTheDarkAppearance) {
    // Nothing in the dark appearance reaches the plot: white figure, black axes.
    Appearance::instance().set_mode("dark");
    const ForceCurve next = straight(100, 200, 1200);
    plot.show_curves(nullptr, &next, "Shock Force Curve");
    plot.replot();
    // A pixel in the outer margin shows the figure's background, not a curve or a grid line.
    EXPECT_EQ(colour_at(&plot, QPoint(3, 3)), QColor(Qt::white));
    EXPECT_EQ(plot.xAxis->basePen().color(), QColor(Qt::black));
    EXPECT_EQ(plot.xAxis->tickLabelColor(), QColor(Qt::black));
}

TEST_F(ForceCurvePlotTest, FitsTheAxesToTheCurvesWithAFivePercentMargin) {
    const ForceCurve current = straight(100, 0, 1000);
    const ForceCurve next = straight(120, 200, 2000);
    plot.show_curves(&current, &next, "Fork Force Curve");
    // The margin is five percent of the span of both curves together, added at each end. Stroke
    // runs from 0 to 120, so 6 mm is added: -6 to 126. Force runs from the lower curve's 0 to the
    // higher one's 2000, so 100 N is added: -100 to 2100.
    EXPECT_DOUBLE_EQ(plot.xAxis->range().lower, -6.0);
    EXPECT_DOUBLE_EQ(plot.xAxis->range().upper, 126.0);
    EXPECT_DOUBLE_EQ(plot.yAxis->range().lower, -100.0);
    EXPECT_DOUBLE_EQ(plot.yAxis->range().upper, 2100.0);

    // A curve that stays at 0 N still gets a force range around it.
    const ForceCurve flat = straight(100, 0, 0);
    // With both ends at 0 N, five percent of the span is nothing, so the plot has to widen the
    // range by another rule. The test pins only that 0 lies strictly inside, not how wide the
    // range is.
    plot.show_curves(&flat, nullptr, "Fork Force Curve");
    EXPECT_LT(plot.yAxis->range().lower, 0.0);
    EXPECT_GT(plot.yAxis->range().upper, 0.0);
}

TEST_F(ForceCurvePlotTest, WithoutCurvesShowsTitleAxesAndGridButNoLegend) {
    const ForceCurve next = straight(100, 200, 1200);
    // A null pointer stands for a session without a curve: it gets no graph and no legend entry,
    // and current_graph() returns null.
    plot.show_curves(nullptr, &next, "Fork Force Curve");
    EXPECT_EQ(plot.legend->itemCount(), 1);
    EXPECT_EQ(plot.current_graph(), nullptr);

    plot.show_curves(nullptr, nullptr, "Fork Force Curve");
    EXPECT_EQ(plot.graphCount(), 0);
    EXPECT_FALSE(plot.legend->visible());
    EXPECT_EQ(plot.title()->text(), "Fork Force Curve");
    EXPECT_EQ(plot.xAxis->label(), "Stroke (mm)");
    // With no samples to fit, both axes fall back to 0 to 1, which still lets the pointer be
    // converted to a stroke.
    EXPECT_EQ(plot.xAxis->range(), QCPRange(0.0, 1.0));
    EXPECT_EQ(plot.yAxis->range(), QCPRange(0.0, 1.0));
    EXPECT_FALSE(plot.current_curve());
    EXPECT_FALSE(plot.next_curve());

    move_to(0.5, 0.5);
    // Without curves the read-out is the stroke line alone, its line break included. The pointer
    // at half a millimetre reads 0.0, not 1.0.
    EXPECT_EQ(readout(), "Stroke (mm): 0.0 mm\n");
}

TEST_F(ForceCurvePlotTest, PutsTheLegendWhereItHidesNoCurve) {
    // A rising curve runs through the upper right corner: the legend goes upper left.
    const ForceCurve rising = straight(100, 0, 1000);
    plot.show_curves(&rising, nullptr, "Fork Force Curve");
    // Element 0 of the axis rect's inset layout is the legend, which QCustomPlot places there
    // itself.
    EXPECT_EQ(plot.axisRect()->insetLayout()->insetAlignment(0), Qt::AlignTop | Qt::AlignLeft);

    // A falling one leaves the upper right corner free.
    const ForceCurve falling = straight(100, 1000, 0);
    // The same plot is drawn again, so the legend has to move over from the left: its corner is
    // chosen anew for each drawing.
    plot.show_curves(&falling, nullptr, "Fork Force Curve");
    EXPECT_EQ(plot.axisRect()->insetLayout()->insetAlignment(0), Qt::AlignTop | Qt::AlignRight);
}

TEST_F(ForceCurvePlotTest, ReadsBothCurvesAtTheRoundedStroke) {
    const ForceCurve current = straight(100, 0, 1000);
    const ForceCurve next = straight(100, 200, 1200);
    plot.show_curves(&current, &next, "Fork Force Curve");

    // 35.6 mm is rounded to 36 before the curves are read. Current gives 1000 * 0.36 = 360 N, next
    // gives 200 + 360 = 560 N, and the delta is next minus current, +200 N.
    move_to(35.6, 500.0);
    EXPECT_EQ(readout(),
              "Stroke (mm): 36.0 mm\nCurrent Session: 360.0 N\nNext Session: 560.0 N\n"
              "Delta: +200.0 N");
    ASSERT_NE(plot.cursor_line(), nullptr);
    // Both ends share one stroke, so the line is vertical, and it stands at the rounded 36 mm that
    // the text names rather than at the pointer's 35.6.
    EXPECT_DOUBLE_EQ(plot.cursor_line()->point1->coords().x(), 36.0);
    EXPECT_DOUBLE_EQ(plot.cursor_line()->point2->coords().x(), 36.0);
    const QPen line = plot.cursor_line()->pen();
    // rgb() leaves out the alpha, so that is checked apart, with a tolerance because a colour
    // stores it as an integer.
    EXPECT_EQ(line.color().rgb(), QColor(Qt::red).rgb());
    EXPECT_NEAR(line.color().alphaF(), 0.7, 0.01);
    EXPECT_EQ(line.style(), Qt::DotLine);

    // The box starts 1 mm right of the line, centred on the pointer's force.
    QCPItemText* box = plot.cursor_text();
    EXPECT_DOUBLE_EQ(box->position->coords().x(), 37.0);
    EXPECT_DOUBLE_EQ(box->position->coords().y(), 500.0);
    EXPECT_EQ(box->positionAlignment(), Qt::AlignLeft | Qt::AlignVCenter);
    // Opaque and edged in grey, so it shows on the white figure.
    EXPECT_EQ(box->brush().color(), QColor(Qt::white));
    EXPECT_EQ(box->pen().color(), QColor("#808080"));
    EXPECT_EQ(box->pen().style(), Qt::SolidLine);
    EXPECT_EQ(box->font().pointSizeF(), 9.0);
    // The line and the box are the only items on the plot.
    EXPECT_EQ(plot.itemCount(), 2);
}

TEST_F(ForceCurvePlotTest, HoldsTheEndForcesBeyondTheStroke) {
    const ForceCurve current = straight(100, 100, 1000);
    plot.show_curves(&current, nullptr, "Fork Force Curve");
    // The five percent margin stretches the stroke axis from -5 to 105 mm, so 104 and -4 lie
    // inside the plot area although the curve has no samples there. The force of the nearest end
    // is held, not extrapolated.
    move_to(104.0, 500.0);
    EXPECT_EQ(readout(), "Stroke (mm): 104.0 mm\nCurrent Session: 1000.0 N\n");
    move_to(-4.0, 500.0);
    EXPECT_EQ(readout(), "Stroke (mm): -4.0 mm\nCurrent Session: 100.0 N\n");
    move_to(-0.3, 500.0);
    // -0.3 rounds to zero and must read 0.0, without the minus sign a negative zero would print.
    EXPECT_EQ(readout(), "Stroke (mm): 0.0 mm\nCurrent Session: 100.0 N\n");
}

struct DeltaCase {
    const char* label;
    double current;  // N
    double next;     // N
    // Starts with a line break, so matching the end of the read-out covers the whole delta line,
    // and a stray sign before the number cannot slip through.
    const char* delta_line;
};

class ForceCurvePlotDelta : public ForceCurvePlotTest,
                            public ::testing::WithParamInterface<DeltaCase> {};

TEST_P(ForceCurvePlotDelta, SignsOnlyAPositiveDifference) {
    // Flat curves have the same force at every stroke, so the delta depends on the case alone and
    // not on where the pointer lands.
    const ForceCurve current = straight(100, GetParam().current, GetParam().current);
    const ForceCurve next = straight(100, GetParam().next, GetParam().next);
    plot.show_curves(&current, &next, "Fork Force Curve");
    move_to(50.0, GetParam().next);
    EXPECT_TRUE(readout().endsWith(GetParam().delta_line)) << readout().toStdString();
}

// The sign comes from the difference before rounding. 50.04 to 50.0 is -0.04, which prints as
// -0.0, and the reverse prints as +0.0; only equal forces print 0.0 without a sign. 512.25 - 700
// is -187.75, shown with one decimal as -187.8.
INSTANTIATE_TEST_SUITE_P(Cases, ForceCurvePlotDelta,
                         ::testing::Values(DeltaCase{"tiny_drop", 50.04, 50.0, "\nDelta: -0.0 N"},
                                           DeltaCase{"equal", 50.0, 50.0, "\nDelta: 0.0 N"},
                                           DeltaCase{"tiny_rise", 50.0, 50.04, "\nDelta: +0.0 N"},
                                           DeltaCase{"drop", 700.0, 512.25, "\nDelta: -187.8 N"}),
                         CaseLabel{});

TEST_F(ForceCurvePlotTest, ReplacesTheReadOutAndKeepsItWhenThePointerLeavesThePlotArea) {
    const ForceCurve current = straight(100, 0, 1000);
    plot.show_curves(&current, nullptr, "Fork Force Curve");
    move_to(20.0, 500.0);
    move_to(40.0, 500.0);
    // Two moves still leave two items: the second replaces the line and box of the first instead
    // of adding another pair.
    EXPECT_EQ(plot.itemCount(), 2);
    EXPECT_TRUE(readout().startsWith("Stroke (mm): 40.0 mm\n"));

    // Over the axis titles, outside the plot area: nothing changes.
    move_to_pixel(QPointF(plot.axisRect()->left() - 5, plot.axisRect()->center().y()));
    // Near the figure's top left corner, so outside the plot area in both directions.
    move_to_pixel(QPointF(2, 2));
    EXPECT_EQ(plot.itemCount(), 2);
    EXPECT_TRUE(readout().startsWith("Stroke (mm): 40.0 mm\n"));
}

TEST_F(ForceCurvePlotTest, ReadsTheCurvesOfTheLastDrawingAndForgetsTheReadOutOnTheNext) {
    const ForceCurve first = straight(100, 0, 1000);
    plot.show_curves(&first, nullptr, "Fork Force Curve");
    move_to(50.0, 500.0);
    ASSERT_NE(plot.cursor_line(), nullptr);

    const ForceCurve second = straight(100, 0, 2000);
    plot.show_curves(&second, nullptr, "Fork Force Curve");
    // A new drawing removes the line and the box, and the accessors return null again, so an item
    // pointer must not be kept across show_curves.
    EXPECT_EQ(plot.cursor_line(), nullptr);
    EXPECT_EQ(plot.cursor_text(), nullptr);
    EXPECT_EQ(plot.itemCount(), 0);
    move_to(50.0, 500.0);
    // Halfway along the second curve the force is 1000 N; the first curve would still give 500 N
    // here.
    EXPECT_EQ(readout(), "Stroke (mm): 50.0 mm\nCurrent Session: 1000.0 N\n");
}

TEST_F(ForceCurvePlotTest, PutsTheBoxLeftOfTheLineWhereItWouldRunOffTheFigure) {
    const ForceCurve current = straight(100, 0, 1000);
    const ForceCurve next = straight(100, 200, 1200);
    plot.show_curves(&current, &next, "Fork Force Curve");
    move_to(98.0, 500.0);
    QCPItemText* box = plot.cursor_text();
    // The axis ends at 105 mm, which leaves 7 mm right of the line, too little for the text. The
    // box moves to 98 - 1 = 97 mm, and its right edge is anchored there instead of its left.
    EXPECT_DOUBLE_EQ(box->position->coords().x(), 97.0);
    EXPECT_EQ(box->positionAlignment(), Qt::AlignRight | Qt::AlignVCenter);
}

// Wherever the pointer is over the plot area, on a roomy and on a small plot, the whole box
// lies inside the plot area: never over the axis labels or off the figure.
TEST_F(ForceCurvePlotTest, KeepsTheWholeBoxInsideThePlotArea) {
    const ForceCurve current = straight(100, 0, 1000);
    const ForceCurve next = straight(100, 200, 1200);
    for (const QSize size : {QSize(600, 400), QSize(300, 220)}) {
        plot.resize(size);
        // Drawn again after the resize, so the checks run on a drawing made for this size, and the
        // read-out of the previous size is gone.
        plot.show_curves(&current, &next, "Fork Force Curve");
        QApplication::processEvents();
        const QRectF area = plot.axisRect()->rect();
        for (const QPointF corner : {area.topLeft(), area.topRight(), area.bottomLeft(),
                                     area.bottomRight(), area.center()}) {
            // Just inside the corner, toward the centre.
            const QPointF pointer = corner + (area.center() - corner) * 0.02;
            // The pointer is two percent of the way in from each corner, where a box centred on it
            // would reach past the edges. For the centre the offset is zero.
            move_to_pixel(pointer);
            QCPItemText* box = plot.cursor_text();
            ASSERT_NE(box, nullptr);
            const QRectF shown(box->topLeft->pixelPosition(), box->bottomRight->pixelPosition());
            // One pixel of leeway on each side absorbs rounding between the box's fractional
            // position and the area's whole pixels.
            EXPECT_TRUE(area.adjusted(-1, -1, 1, 1).contains(shown))
                << size.width() << "x" << size.height() << " pointer " << pointer.x() << ","
                << pointer.y() << ": box " << shown.left() << "," << shown.top() << " "
                << shown.width() << "x" << shown.height() << " area " << area.left() << ","
                << area.top() << " " << area.width() << "x" << area.height();
        }
    }
}

TEST_F(ForceCurvePlotTest, AsksForAFourByThreeInchFigure) {
    // Four by three inches at 100 pixels to the inch.
    EXPECT_EQ(plot.sizeHint(), QSize(400, 300));
    EXPECT_TRUE(console.lines().empty());
}

}  // namespace
}  // namespace ombrivo::test
