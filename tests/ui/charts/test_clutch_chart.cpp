/*
 * Checks that ClutchChart moves its labels apart when the data crowds them together. It draws the
 * same chart at two sizes, collects the pixel rectangles of the text items and sorts them into
 * threshold texts and the rest. The point markers join the rest as hand-made squares, and then no
 * threshold text may touch another rectangle or leave the plot area.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QRectF>
#include <vector>

#include "calc/clutch_calc.h"
#include "ui/charts/clutch_chart.h"

namespace ombrivo::test {
namespace {

// Both curves start at the same force and the slip sits just after the start: as drawn first,
// both threshold texts would lie on top of each other and under the markers.
RampChart crowded_chart() {
    RampChart chart;
    for (int i = 0; i <= 100; ++i) {
        const double rpm = 25.0 * i;
        chart.rpm.push_back(rpm);
        chart.lift.push_back(0.0008 * rpm);
        chart.force_current.push_back(2000.0 + 0.5 * rpm);
        chart.force_next.push_back(2000.0 + 0.4 * rpm);
    }
    chart.threshold_current = 2000.0;
    chart.threshold_next = 2000.0;
    // At 100 rpm the current curve reads 2000 + 0.5 * 100 = 2050 N, and at 125 rpm the next one
    // reads 2000 + 0.4 * 125 = 2050 N. Both markers thus sit at one height, 25 rpm apart.
    chart.detected_rpm = 100.0;
    chart.measured_force = 2050.0;
    chart.predicted_rpm = 125.0;
    chart.gap = 25.0;
    return chart;
}

QRectF rect_of(const QCPItemText* text) {
    return QRectF(text->topLeft->pixelPosition(), text->bottomRight->pixelPosition()).normalized();
}

TEST(ClutchChartTest, ThresholdTextsStayClearOfEachOtherTheMarkersAndTheGapNote) {
    const RampChart data = crowded_chart();
    for (const QSize size : {QSize(420, 320), QSize(300, 220)}) {
        ClutchChart chart;
        chart.resize(size);
        chart.show();
        chart.draw_chart(data);
        // Lets the resize and show take effect before the replot, so the labels are placed for the
        // final size.
        QApplication::processEvents();
        chart.replot();

        std::vector<QRectF> thresholds;
        std::vector<QRectF> others;
        for (int i = 0; i < chart.itemCount(); ++i) {
            const auto* text = qobject_cast<QCPItemText*>(chart.item(i));
            // Lines and other items fail the cast, and the hover box is not one of the labels
            // under test.
            if (text == nullptr || text == chart.hover_box()) {
                continue;
            }
            (text->text().startsWith("Soglia") ? thresholds : others).push_back(rect_of(text));
        }
        // Threshold texts are recognised by their first Italian word, so this count also depends
        // on Italian being the current language. It must hold before the two are indexed below.
        ASSERT_EQ(thresholds.size(), 2u);
        ASSERT_EQ(others.size(), 1u) << "the gap note";
        for (const double rpm : {data.detected_rpm, *data.predicted_rpm}) {
            const QPointF at(chart.xAxis->coordToPixel(rpm),
                             chart.yAxis->coordToPixel(*data.measured_force));
            // A square of 10 pixels centred on the point stands for its marker.
            others.emplace_back(at - QPointF(5, 5), QSizeF(10, 10));
        }
        const QRectF area = chart.axisRect()->rect();
        EXPECT_FALSE(thresholds[0].intersects(thresholds[1])) << size.width();
        for (const QRectF& text : thresholds) {
            EXPECT_TRUE(area.contains(text)) << size.width();
            for (const QRectF& other : others) {
                EXPECT_FALSE(text.intersects(other))
                    << size.width() << ": text at " << text.left() << "," << text.top() << " meets "
                    << other.left() << "," << other.top();
            }
        }
    }
}

}  // namespace
}  // namespace ombrivo::test
