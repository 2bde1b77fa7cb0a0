#pragma once

// The slipper-clutch tool's chart: the ramp force of both columns against the delta rpm, with
// the force thresholds, the slip point detected in the session just run, the point predicted for
// the next session and a hover read-out of both curves under the pointer. A column the
// calculator could not compute has no curve, threshold or marker, and the read-out shows "-"
// for it.
//
// The chart keeps the shared dark style in both appearances. Each drawing starts from an empty
// plot, so nothing of an earlier drawing stays; the reference lines sit on a layer under the
// curves and markers, the hover read-out on a layer over everything. Sizes the plot component
// would give in points are drawn at 100 dots per inch, like the figure itself, and the axis
// ranges cover every drawn element with 5% to spare. The legend takes the corner of the axes
// where it hides the fewest curve points, markers and notes.

#include <qcustomplot.h>

#include <array>
#include <optional>

#include "calc/clutch_calc.h"

namespace ombrivo {

class ClutchChart : public QCustomPlot {
    Q_OBJECT

  public:
    explicit ClutchChart(QWidget* parent = nullptr);

    // Draws chart in place of the last drawing, forgets the hover read-out and asks for a
    // redraw when the toolkit is idle.
    void draw_chart(const RampChart& chart);
    // Shows the hover read-out for the pointer at pos (pixels), or hides it when pos lies
    // outside the axes or nothing is drawn yet.
    void hover_at(const QPointF& pos);

    // The plot data of the last drawing (nothing before the first).
    const std::optional<RampChart>& plot_data() const { return plot_data_; }
    // The hover line and box of the last drawing (null before the first).
    QCPItemStraightLine* hover_line() const { return hover_line_; }
    QCPItemText* hover_box() const { return hover_box_; }
    // The hover box's text.
    QString hover_text() const;
    // The texts of the drawn text items, in drawing order (thresholds, gap, but not the hover).
    QStringList annotation_texts() const;

    // The figure's 4.2 by 3.2 inches.
    QSize sizeHint() const override { return {420, 320}; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The steps of draw_chart, in drawing order: items drawn later lie over earlier ones.
    // Drops the last drawing and everything that points into it.
    void forget_drawing();
    // The ramp curve of each column that has one.
    void add_curves(const RampChart& chart);
    // Each column's threshold line with its text.
    void add_thresholds(const RampChart& chart);
    // The slip point detected in the session just run and the one predicted for the next.
    void add_markers(const RampChart& chart);
    // The arrow from the detected to the predicted point with its rpm gap, when the gap shows.
    void add_gap_note(const RampChart& chart);
    // The guides that rise from foot (just under the lower threshold) to the measured force.
    void add_guides(const RampChart& chart, const std::optional<double>& foot);
    // The axis labels, the title and the legend.
    void set_texts();
    // Axis ranges over every drawn element, with the margin.
    void set_ranges(const RampChart& chart, const std::optional<double>& foot);
    // The hover line, arrow and box, hidden until the pointer moves over the axes.
    void add_hover_read_out();
    void on_hover(QMouseEvent* event);
    // Puts the legend into the corner of the axes that hides the fewest drawn points.
    void place_legend();
    // Puts each threshold text where it covers neither the other, the markers nor the gap note.
    void place_threshold_texts();

    QCPTextElement* title_ = nullptr;
    QCPLayer* references_ = nullptr;
    QCPLayer* overlay_ = nullptr;
    std::optional<RampChart> plot_data_;
    QCPItemStraightLine* hover_line_ = nullptr;
    QCPItemText* hover_box_ = nullptr;
    QCPItemLine* hover_arrow_ = nullptr;
    std::array<QCPItemText*, 2> threshold_texts_{};  // current, next
    QCPItemText* gap_note_ = nullptr;
};

}  // namespace ombrivo
