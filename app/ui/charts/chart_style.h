#pragma once

// The one dark style of the gear chart and the slipper-clutch chart, whatever the appearance:
// figure "#1a1a2e", axes "#16213e", a dashed grid "#2a2a4a", ticks and axis titles "#cccccc",
// the axes' frame "#333355". The suspension plots keep the plot component's own light style.

class QCustomPlot;

namespace ombrivo {

// Gives `plot` the shared dark chart style: backgrounds, frame, grid, tick and title colours.
void apply_dark_chart_style(QCustomPlot& plot);

}  // namespace ombrivo
