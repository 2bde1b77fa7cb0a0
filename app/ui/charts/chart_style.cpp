/*
 * Applies fixed chart colours from the appearance to a plot. The figure and axes backgrounds come
 * first, then the axes are completed to a full box and styled one by one, and the legend follows.
 */
#include "ui/charts/chart_style.h"

#include <qcustomplot.h>

#include "ui/common/appearance.h"

namespace ombrivo {

namespace {

void style_axis(QCPAxis& axis, const QColor& text, const QColor& frame, const QColor& grid) {
    axis.setBasePen(QPen(frame, 1));
    axis.setTickPen(QPen(text, 1));
    axis.setSubTickPen(QPen(text, 1));
    axis.setTickLabelColor(text);
    axis.setLabelColor(text);
    // The axis's font is copied and only its size changed, so family and weight stay as they were.
    QFont ticks = axis.tickLabelFont();
    ticks.setPointSizeF(9);
    axis.setTickLabelFont(ticks);
    QFont title = axis.labelFont();
    title.setPointSizeF(10);
    axis.setLabelFont(title);
    // The copy leaves the caller's colour opaque while the grid lines are drawn at 60 percent.
    QColor grid_colour = grid;
    grid_colour.setAlphaF(0.6);
    axis.grid()->setPen(QPen(grid_colour, 0.8, Qt::DashLine));
    axis.grid()->setZeroLinePen(Qt::NoPen);
    axis.grid()->setSubGridVisible(false);
}

}  // namespace

void apply_dark_chart_style(QCustomPlot& plot) {
    const Appearance& look = Appearance::instance();
    const QColor figure = look.colour(Colour::chart_figure);
    const QColor axes = look.colour(Colour::chart_axes);
    const QColor grid = look.colour(Colour::chart_grid);
    const QColor text = look.colour(Colour::chart_text);
    const QColor frame = look.colour(Colour::chart_frame);

    plot.setBackground(figure);
    plot.axisRect()->setBackground(axes);
    // Frame all four sides of the axes, as the style's "axes frame".
    plot.axisRect()->setupFullAxesBox(true);
    // The loop must follow setupFullAxesBox(), so that the top and right axes get the same pens.
    for (QCPAxis* axis : plot.axisRect()->axes()) {
        style_axis(*axis, text, frame, grid);
    }
    // The top and right axes serve as frame only: labels and grid lines there would double those
    // of the bottom and left axes.
    plot.xAxis2->setTickLabels(false);
    plot.yAxis2->setTickLabels(false);
    plot.xAxis2->grid()->setVisible(false);
    plot.yAxis2->grid()->setVisible(false);
    plot.legend->setBrush(figure);
    plot.legend->setBorderPen(QPen(look.colour(Colour::chart_legend_edge)));
    plot.legend->setTextColor(text);
}

}  // namespace ombrivo
