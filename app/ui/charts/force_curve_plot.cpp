#include "ui/charts/force_curve_plot.h"

#include <QFontMetrics>
#include <QStyle>
#include <QVector>
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>
#include <vector>

#include "calc/numbers.h"
#include "text/console.h"
#include "ui/common/appearance.h"
#include "ui/common/view_text.h"

namespace ombrivo {

namespace {

constexpr double MARGIN = 0.05;         // share of the data span added on each side
constexpr double TITLE_POINTS = 12.0;   // pt
constexpr double READOUT_POINTS = 9.0;  // pt
constexpr double CURRENT_WIDTH = 1.5;   // px
constexpr double NEXT_WIDTH = 2.0;      // px
constexpr double CURSOR_WIDTH = 1.5;    // px
constexpr double CURSOR_OPACITY = 0.7;
constexpr double READOUT_EDGE_WIDTH = 1.0;  // px
constexpr double READOUT_INSET = 2.0;       // px between the box and the plot area's edge
constexpr int READOUT_PADDING = 3;          // px
constexpr int TICK_COUNT = 5;               // the plot component's own choice
constexpr int TICK_SPACING_X = 60;          // px a stroke tick label needs at least
constexpr int TICK_SPACING_Y = 40;          // px a force tick label needs at least
constexpr int AXES_ALLOWANCE = 90;          // px of the figure outside the plot area

// Where the legend may go, in the order of preference when two hide as many samples.
constexpr std::array<Qt::Alignment::Int, 9> LEGEND_PLACES{
    Qt::AlignTop | Qt::AlignRight,
    Qt::AlignTop | Qt::AlignLeft,
    Qt::AlignBottom | Qt::AlignLeft,
    Qt::AlignBottom | Qt::AlignRight,
    Qt::AlignVCenter | Qt::AlignRight,
    Qt::AlignVCenter | Qt::AlignLeft,
    Qt::AlignBottom | Qt::AlignHCenter,
    Qt::AlignTop | Qt::AlignHCenter,
    Qt::AlignCenter,
};

QString fixed(double value) {
    return to_qstring(format_fixed(value, 1));
}

QColor role_colour(Colour role, double opacity = 1.0) {
    QColor colour = Appearance::instance().colour(role);
    colour.setAlphaF(static_cast<float>(opacity));
    return colour;
}

// The range that shows `values` with the margin on each side; a single value gets a span of
// a tenth of itself (of 0.1 around 0) before the margin.
QCPRange fitted_range(const std::vector<double>& values) {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    for (const double v : values) {
        if (std::isfinite(v)) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    if (!(low <= high)) {
        return QCPRange(0.0, 1.0);
    }
    if (high - low <= std::max(std::abs(low), std::abs(high)) * 1e-15) {
        if (low == 0.0 && high == 0.0) {
            low = -MARGIN;
            high = MARGIN;
        } else {
            low -= MARGIN * std::abs(low);
            high += MARGIN * std::abs(high);
        }
    }
    const double pad = (high - low) * MARGIN;
    return QCPRange(low - pad, high + pad);
}

// The read-out's text: the stroke, each existing curve's force and their difference.
QString readout_text(const CurveReading& reading) {
    QString text = ui_text("stroke_mm_cursor") + ": " + fixed(reading.stroke) + " mm\n";
    if (reading.current_force) {
        text += ui_text("current_session") + ": " + fixed(*reading.current_force) + " N\n";
    }
    if (reading.next_force) {
        text += ui_text("next_session") + ": " + fixed(*reading.next_force) + " N\n";
    }
    if (reading.delta) {
        text += QStringLiteral("Delta: ") + (*reading.delta > 0.0 ? "+" : "") +
                fixed(*reading.delta) + " N";
    }
    return text;
}

}  // namespace

ForceCurvePlot::ForceCurvePlot(std::string error_prefix, QWidget* parent)
    : QCustomPlot(parent), error_prefix_(std::move(error_prefix)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMouseTracking(true);
    QFont title_font = font();
    title_font.setPointSizeF(TITLE_POINTS);
    plotLayout()->insertRow(0);
    title_ = new QCPTextElement(this, QString(), title_font);
    plotLayout()->addElement(0, 0, title_);
    xAxis->setRange(0.0, 1.0);
    yAxis->setRange(0.0, 1.0);
    legend->setVisible(false);
    connect(this, &QCustomPlot::mouseMove, this, &ForceCurvePlot::on_mouse_move);
}

void ForceCurvePlot::show_curves(const ForceCurve* current, const ForceCurve* next,
                                 const QString& title) {
    clearItems();
    cursor_line_ = nullptr;
    cursor_text_ = nullptr;
    clearGraphs();
    current_graph_ = nullptr;
    next_graph_ = nullptr;
    current_ = current ? std::optional<ForceCurve>(*current) : std::nullopt;
    next_ = next ? std::optional<ForceCurve>(*next) : std::nullopt;

    if (current_) {
        current_graph_ = add_curve(
            *current_, QPen(role_colour(Colour::curve_current), CURRENT_WIDTH, Qt::DashLine),
            ui_text("current_session"));
    }
    if (next_) {
        next_graph_ = add_curve(*next_, QPen(role_colour(Colour::curve_next), NEXT_WIDTH),
                                ui_text("next_session"));
    }
    title_->setText(title);
    xAxis->setLabel(ui_text("stroke_mm"));
    yAxis->setLabel(ui_text("force_n"));
    xAxis->grid()->setVisible(true);
    yAxis->grid()->setVisible(true);
    fit_axes();
    legend->setVisible(graphCount() > 0);
    replot();
    if (legend->visible()) {
        // The legend's size is known only once it has been laid out.
        place_legend();
        replot();
    }
}

void ForceCurvePlot::show_readout(double stroke, double force) {
    if (cursor_line_ != nullptr) {
        removeItem(cursor_line_);
        cursor_line_ = nullptr;
    }
    if (cursor_text_ != nullptr) {
        removeItem(cursor_text_);
        cursor_text_ = nullptr;
    }
    const CurveReading reading =
        read_curves_at(stroke, current_ ? &*current_ : nullptr, next_ ? &*next_ : nullptr);

    cursor_line_ = new QCPItemStraightLine(this);
    cursor_line_->point1->setCoords(reading.stroke, 0.0);
    cursor_line_->point2->setCoords(reading.stroke, 1.0);
    cursor_line_->setPen(
        QPen(role_colour(Colour::curve_cursor, CURSOR_OPACITY), CURSOR_WIDTH, Qt::DotLine));

    const QString text = readout_text(reading);
    QFont readout_font = font();
    readout_font.setPointSizeF(READOUT_POINTS);
    cursor_text_ = new QCPItemText(this);
    cursor_text_->setFont(readout_font);
    cursor_text_->setText(text);
    cursor_text_->setTextAlignment(Qt::AlignLeft);
    // Opaque and edged, so that it reads over the curves and the grid and shows on the white
    // figure.
    cursor_text_->setBrush(QBrush(role_colour(Colour::curve_readout)));
    cursor_text_->setPen(QPen(role_colour(Colour::curve_readout_edge), READOUT_EDGE_WIDTH));
    cursor_text_->setPadding(
        QMargins(READOUT_PADDING, READOUT_PADDING, READOUT_PADDING, READOUT_PADDING));
    cursor_text_->setClipToAxisRect(true);
    place_readout_box(reading.stroke, force);
    replot(rpQueuedReplot);
}

void ForceCurvePlot::place_readout_box(double stroke, double force) {
    // The box starts 1 mm right of the line, centred on the pointer's force; where it would run
    // past the plot area's right edge it ends 1 mm left of the line instead. Either way it is
    // then pushed inside the plot area, clear of the axis labels and titles.
    const QRect text_rect = QFontMetrics(cursor_text_->font())
                                .boundingRect(QRect(), Qt::AlignLeft, cursor_text_->text());
    const QSizeF box(text_rect.width() + 2 * READOUT_PADDING + READOUT_EDGE_WIDTH,
                     text_rect.height() + 2 * READOUT_PADDING + READOUT_EDGE_WIDTH);
    // Kept off the axis lines by a little, so the box's edge shows whole.
    const QRectF area = QRectF(axisRect()->rect())
                            .adjusted(READOUT_INSET, READOUT_INSET, -READOUT_INSET, -READOUT_INSET);
    const double right_anchor = xAxis->coordToPixel(stroke + 1.0);
    const bool fits_right = right_anchor + box.width() <= area.right();
    const double anchor_stroke = stroke + (fits_right ? 1.0 : -1.0);
    const double anchor_x = xAxis->coordToPixel(anchor_stroke);
    const double anchor_y = yAxis->coordToPixel(force);
    const double left = fits_right ? anchor_x : anchor_x - box.width();
    const double top = anchor_y - box.height() / 2.0;
    // Pushed in from the right and bottom first, so that on a plot too small for the box its
    // top-left corner stays in view.
    const double shown_left = std::max(area.left(), std::min(left, area.right() - box.width()));
    const double shown_top = std::max(area.top(), std::min(top, area.bottom() - box.height()));

    cursor_text_->setPositionAlignment((fits_right ? Qt::AlignLeft : Qt::AlignRight) |
                                       Qt::AlignVCenter);
    double x = anchor_stroke;
    double y = force;
    if (shown_left != left) {
        x = xAxis->pixelToCoord(fits_right ? shown_left : shown_left + box.width());
    }
    if (shown_top != top) {
        y = yAxis->pixelToCoord(shown_top + box.height() / 2.0);
    }
    cursor_text_->position->setCoords(x, y);
}

void ForceCurvePlot::resizeEvent(QResizeEvent* event) {
    const auto ticks = [](int length, int spacing) {
        return std::clamp((length - AXES_ALLOWANCE) / spacing, 2, TICK_COUNT);
    };
    xAxis->ticker()->setTickCount(ticks(width(), TICK_SPACING_X));
    yAxis->ticker()->setTickCount(ticks(height(), TICK_SPACING_Y));
    QCustomPlot::resizeEvent(event);
}

void ForceCurvePlot::on_mouse_move(QMouseEvent* event) {
    try {
        const QPointF pos = event->position();
        if (!axisRect()->rect().contains(pos.toPoint())) {
            return;
        }
        show_readout(xAxis->pixelToCoord(pos.x()), yAxis->pixelToCoord(pos.y()));
    } catch (const std::exception& e) {
        console_line(error_prefix_ + e.what());
    } catch (...) {
        console_line(error_prefix_ + "unknown error");
    }
}

QCPGraph* ForceCurvePlot::add_curve(const ForceCurve& curve, const QPen& pen, const QString& name) {
    QCPGraph* graph = addGraph();
    graph->setData(QVector<double>(curve.stroke.begin(), curve.stroke.end()),
                   QVector<double>(curve.force.begin(), curve.force.end()), true);
    graph->setPen(pen);
    graph->setName(name);
    return graph;
}

void ForceCurvePlot::fit_axes() {
    std::vector<double> strokes;
    std::vector<double> forces;
    for (const auto* curve : {&current_, &next_}) {
        if (*curve) {
            strokes.insert(strokes.end(), (*curve)->stroke.begin(), (*curve)->stroke.end());
            forces.insert(forces.end(), (*curve)->force.begin(), (*curve)->force.end());
        }
    }
    xAxis->setRange(fitted_range(strokes));
    yAxis->setRange(fitted_range(forces));
}

void ForceCurvePlot::place_legend() {
    const QRect area = axisRect()->rect();
    const QSize size = legend->outerRect().size();
    std::vector<QPointF> samples;
    for (const auto* curve : {&current_, &next_}) {
        if (*curve) {
            for (std::size_t i = 0; i < (*curve)->stroke.size(); ++i) {
                samples.emplace_back(xAxis->coordToPixel((*curve)->stroke[i]),
                                     yAxis->coordToPixel((*curve)->force[i]));
            }
        }
    }
    Qt::Alignment best(LEGEND_PLACES.front());
    std::ptrdiff_t fewest = std::numeric_limits<std::ptrdiff_t>::max();
    for (const Qt::Alignment::Int place : LEGEND_PLACES) {
        const Qt::Alignment alignment(place);
        const QRectF box = QStyle::alignedRect(Qt::LeftToRight, alignment, size, area);
        const auto hidden = std::count_if(samples.begin(), samples.end(),
                                          [&box](const QPointF& p) { return box.contains(p); });
        if (hidden < fewest) {
            fewest = hidden;
            best = alignment;
        }
    }
    axisRect()->insetLayout()->setInsetAlignment(0, best);
}

}  // namespace ombrivo
