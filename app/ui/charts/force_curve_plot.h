#pragma once

// The force-over-stroke plot of the fork and shock tabs, with its read-out under the pointer.
//
// The plot keeps the plot component's own light look in both appearances: white figure, black
// axes, its grey dotted grid. The current column's curve is grey and dashed, the next column's
// orange and solid, in the same colours whatever the appearance. Axis ranges follow the curves
// with a 5% margin on each side (0 to 1 without curves) and the legend, shown only with a curve,
// takes the corner or edge where it hides the fewest samples.
//
// The plot keeps the curves of the last drawing: the read-out works on them, also after the
// inputs have changed, and interpolates their samples rather than recomputing a force. Moving the
// pointer over the plot area replaces the read-out's line and box; outside it nothing changes.
// The box starts just right of the line, or ends just left of it where it would otherwise run
// past the plot area, and always lies whole inside the plot area, opaque and edged. Every
// drawing clears the plot, the read-out included.

#include <qcustomplot.h>

#include <QString>
#include <optional>
#include <string>

#include "calc/force_curve.h"

namespace ombrivo {

class ForceCurvePlot : public QCustomPlot {
    Q_OBJECT

  public:
    // A plot whose read-out problems are written to the console after error_prefix.
    explicit ForceCurvePlot(std::string error_prefix, QWidget* parent = nullptr);

    // Clears the plot and its read-out and draws the curves given (null: none) under `title`,
    // with the stroke and force axis titles, the grid and, with a curve, the legend; redraws now.
    void show_curves(const ForceCurve* current, const ForceCurve* next, const QString& title);
    // Replaces the read-out with one for a pointer at (stroke mm, force N); redraws when idle.
    void show_readout(double stroke, double force);

    // The curves of the last drawing, absent where that column had none.
    const std::optional<ForceCurve>& current_curve() const { return current_; }
    const std::optional<ForceCurve>& next_curve() const { return next_; }
    // The drawn curves (null when absent), the title and the read-out's line and box (null
    // while none is drawn).
    QCPGraph* current_graph() const { return current_graph_; }
    QCPGraph* next_graph() const { return next_graph_; }
    QCPTextElement* title() const { return title_; }
    QCPItemStraightLine* cursor_line() const { return cursor_line_; }
    QCPItemText* cursor_text() const { return cursor_text_; }

    // A 4 by 3 inch figure at 100 dpi.
    QSize sizeHint() const override { return {400, 300}; }

  protected:
    // Asks for fewer ticks on a narrow or low plot, so that tick labels never run together.
    void resizeEvent(QResizeEvent* event) override;

  private:
    void on_mouse_move(QMouseEvent* event);
    void place_readout_box(double stroke, double force);
    QCPGraph* add_curve(const ForceCurve& curve, const QPen& pen, const QString& name);
    void fit_axes();
    void place_legend();

    std::string error_prefix_;
    std::optional<ForceCurve> current_;
    std::optional<ForceCurve> next_;
    QCPGraph* current_graph_ = nullptr;
    QCPGraph* next_graph_ = nullptr;
    QCPTextElement* title_ = nullptr;
    QCPItemStraightLine* cursor_line_ = nullptr;
    QCPItemText* cursor_text_ = nullptr;
};

}  // namespace ombrivo
