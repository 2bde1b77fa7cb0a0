#pragma once

// The gear chart: engine speed against road speed for each gear of the current column (dashed,
// blue shades) and the next column (solid, orange shades), with the straight-line measurement
// as reference lines, a marked point and a note, in the shared dark chart style.
//
// The chart draws data worked out once, when it is built (gear_chart_data); it never reads the
// tab's inputs again, so later edits leave it as drawn. Moving the pointer over the axes shows a
// vertical cursor and a read-out of each gear's engine speed at the road speed under it; the
// read-out asks for a redraw when the event loop is next idle, so a burst of mouse moves costs
// one redraw.
//
// The note on the measured point stands to its right, 3% of the horizontal span away; the point
// is mostly the fastest of the current column (the top gear at its highest engine speed), where
// a note on the right would run off the chart, so there it moves to the point's left, the same
// distance away. Note and arrow are placed after every layout pass, so the arrow stops just
// short of the point at any size of the chart.

#include <qcustomplot.h>

#include <QString>

#include "calc/gear_chart_data.h"

namespace ombrivo {

class GearChart : public QCustomPlot {
    Q_OBJECT

  public:
    // Draws data, whose status must be drawn; texts in the current language.
    explicit GearChart(const GearChartData& data, QWidget* parent = nullptr);

    // Shows the cursor and the read-out at a pixel of the chart, or hides both when the pixel
    // is off the axes; asks for a redraw.
    void on_mouse_move(const QPointF& pixel);

    // 9 x 4.2 inches at 100 dpi.
    QSize sizeHint() const override { return {900, 420}; }

    // For tests and renders.
    QCPItemStraightLine* cursor_line() const { return cursor_; }
    QCPItemText* info_box() const { return info_box_; }
    QCPItemText* note() const { return note_; }
    QCPItemLine* note_arrow() const { return arrow_; }
    QCPAbstractPlottable* marker() const { return marker_; }
    // The read-out text last shown.
    QString readout_text() const;

  protected:
    void leaveEvent(QEvent* event) override;

  private:
    void add_curve(const std::vector<double>& x, const std::vector<double>& y, const QString& name,
                   const QPen& pen);
    void add_reference_marks(const GearChartData& data);
    void add_hover_items();
    void place_note();
    void hide_readout();

    GearHoverData hover_;
    QPointF measured_point_;  // (km/h, rpm)
    double note_offset_;      // km/h between the point and the note
    QCPItemStraightLine* cursor_ = nullptr;
    QCPItemText* info_box_ = nullptr;
    QCPItemText* note_ = nullptr;
    QCPItemLine* arrow_ = nullptr;
    QCPAbstractPlottable* marker_ = nullptr;
};

}  // namespace ombrivo
