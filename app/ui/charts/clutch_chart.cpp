/*
 * Turns one RampChart into a complete plot and keeps it readable when the widget is resized or the
 * pointer moves. draw_chart() empties the plot, adds curves, lines, markers and notes, sets the
 * axis ranges, and only then places the threshold texts and the legend, because both placements
 * work in pixels and need the final ranges. The plot owns its graphs and items; the members that
 * point to items are valid for one drawing only. plot_data_ keeps the drawn values for later:
 * resizeEvent() repeats the two placements from it, and hover_at() reads the forces under the
 * pointer from it.
 */
#include "ui/charts/clutch_chart.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "calc/numbers.h"
#include "ui/charts/chart_style.h"
#include "ui/common/appearance.h"
#include "ui/common/view_text.h"

namespace ombrivo {

namespace {

// The figure's resolution: a point of the plot component is 100/72 pixels.
constexpr double PX_PER_PT = 100.0 / 72.0;

// The chart's own colours, the same in both appearances.
constexpr Colour CURRENT_COLOUR = Colour::clutch_chart_current;
constexpr Colour NEXT_COLOUR = Colour::clutch_chart_next;
constexpr Colour DETECTED_EDGE = Colour::clutch_chart_detected;
constexpr Colour DETECTED_FACE = Colour::clutch_chart_marker;
constexpr Colour PREDICTED_COLOUR = Colour::clutch_chart_predicted;
constexpr Colour NOTE_FACE = Colour::clutch_chart_note_face;
constexpr Colour HOVER_EDGE = Colour::clutch_chart_hover_edge;
constexpr Colour HOVER_TEXT = Colour::clutch_chart_hover_text;
constexpr Colour HOVER_LINE = Colour::clutch_chart_marker;
constexpr Colour TITLE_COLOUR = Colour::clutch_chart_marker;

constexpr double THRESHOLD_TEXT_RPM = 100.0;  // rpm
constexpr double THRESHOLD_TEXT_RISE = 2.0;   // N above the threshold
constexpr double GAP_TEXT_RISE = 1.025;       // times the measured force
constexpr double GUIDE_FOOT = 0.95;           // times the lower threshold
constexpr double HOVER_OFFSET = 15.0;         // pt right of and above the hover point
constexpr double RANGE_MARGIN = 0.05;         // of the span, on each side

// The opacity replaces any alpha the appearance's colour carries, so the default of 1.0 gives an
// opaque colour.
QColor colour(Colour role, double opacity = 1.0) {
    QColor c = Appearance::instance().colour(role);
    c.setAlphaF(static_cast<float>(opacity));
    return c;
}

// Widths are given in points and converted here: 1.2 pt becomes about 1.67 px.
QPen pen(Colour role, double width_pt, Qt::PenStyle style = Qt::SolidLine, double opacity = 1.0) {
    return QPen(QBrush(colour(role, opacity)), width_pt * PX_PER_PT, style);
}

QFont chart_font(const QFont& base, double size_pt, bool bold = false) {
    QFont font = base;
    font.setPointSizeF(size_pt);
    font.setBold(bold);
    return font;
}

QString signed_text(double value, int decimals) {
    return to_qstring(format_signed(value, decimals));
}

QString fixed_text(double value, int decimals) {
    return to_qstring(format_fixed(value, decimals));
}

// A filled X of half-width 3, the unit a custom scatter shape is drawn in.
QPainterPath filled_cross() {
    constexpr double arm = 1.4;  // the width of an arm along an edge of the square
    QPainterPath path;
    // The two bands run round in the same direction, so the winding rule fills the centre where
    // they overlap. The odd-even rule would leave a hole there.
    path.setFillRule(Qt::WindingFill);
    path.addPolygon(QPolygonF{{-3.0 + arm, -3.0},
                              {3.0, 3.0 - arm},
                              {3.0 - arm, 3.0},
                              {-3.0, -3.0 + arm},
                              {-3.0 + arm, -3.0}});
    path.addPolygon(QPolygonF{{3.0 - arm, -3.0},
                              {3.0, -3.0 + arm},
                              {-3.0 + arm, 3.0},
                              {-3.0, 3.0 - arm},
                              {3.0 - arm, -3.0}});
    return path;
}

// A text item in a box with round corners; the plain text item draws square boxes only.
class RoundedTextItem : public QCPItemText {
  public:
    RoundedTextItem(QCustomPlot* plot, const QColor& face, const QColor& edge, double pad_pt)
        : QCPItemText(plot), face_(face), edge_(edge) {
        // Rounded to whole pixels, with 2 px more at the sides than above and below: a pad of 1.6
        // pt is 2.2 px and gives 2 px vertically and 4 px horizontally.
        const int pad = static_cast<int>(std::lround(pad_pt * PX_PER_PT));
        setPadding(QMargins(pad + 2, pad, pad + 2, pad));
    }

  protected:
    // Works out the box as the base class does for an unrotated text: the text's bounds, widened
    // by the padding and hung from the item's position by its alignment. The base class then draws
    // the text over the box, so the two calculations have to agree or the text slips out of its
    // box.
    void draw(QCPPainter* painter) override {
        painter->setFont(mainFont());
        const QRect text = painter->fontMetrics().boundingRect(
            0, 0, 0, 0, Qt::TextDontClip | mTextAlignment, mText);
        QRectF box = QRectF(text).adjusted(-mPadding.left(), -mPadding.top(), mPadding.right(),
                                           mPadding.bottom());
        box.moveTopLeft(getTextDrawPoint(position->pixelPosition(), box, mPositionAlignment));
        painter->setPen(QPen(edge_, 1.0));
        painter->setBrush(face_);
        const double radius = 0.3 * QFontMetricsF(mainFont()).height();
        painter->drawRoundedRect(box, radius, radius);
        QCPItemText::draw(painter);
    }

  private:
    QColor face_;
    QColor edge_;
};

// The smallest and largest of the finite values.
struct Span {
    // The inverted start makes the first finite value set both ends. While nothing has been added,
    // low stays above high, which with_margin() takes as the sign of an empty span.
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();

    void add(double value) {
        if (std::isfinite(value)) {
            low = std::min(low, value);
            high = std::max(high, value);
        }
    }
    void add(const std::optional<double>& value) {
        if (value) {
            add(*value);
        }
    }
    void add(const std::vector<double>& values) {
        for (const double value : values) {
            add(value);
        }
    }
    // A span of 0 to 8000 becomes -400 to 8400. An empty span gives 0 to 1, so the axis has a
    // usable range even when the chart holds no finite value.
    QCPRange with_margin() const {
        if (!(low <= high)) {
            return {0.0, 1.0};
        }
        double margin = (high - low) * RANGE_MARGIN;
        // All values are equal here, and an axis needs a range with some width. A lone 1500 gets a
        // margin of 75 and spans 1425 to 1575; a lone 0 gets the least margin of 1 and spans -1 to
        // 1.
        if (margin == 0.0) {
            margin = std::max(std::fabs(low) * RANGE_MARGIN, 1.0);
        }
        return {low - margin, high + margin};
    }
};

// Where the guides start: just under the lower threshold (none without a threshold).
std::optional<double> guide_foot(const RampChart& chart) {
    std::optional<double> foot;
    for (const std::optional<double>& threshold : {chart.threshold_current, chart.threshold_next}) {
        if (threshold) {
            // value_or() lets the first threshold found stand as its own minimum. Thresholds of
            // 400 and 360 N give 360, and the foot ends up at 342 N.
            foot = std::min(foot.value_or(*threshold), *threshold);
        }
    }
    if (foot) {
        *foot *= GUIDE_FOOT;
    }
    return foot;
}

}  // namespace

ClutchChart::ClutchChart(QWidget* parent) : QCustomPlot(parent) {
    // Without tracking, Qt sends move events only while a button is held down, and the read-out
    // has to follow a free pointer.
    setMouseTracking(true);
    setMinimumSize(260, 200);
    apply_dark_chart_style(*this);
    // The new row pushes the axes down to row 1 and leaves row 0 for the title.
    plotLayout()->insertRow(0);
    title_ = new QCPTextElement(this, QString(), chart_font(font(), 11, true));
    title_->setTextColor(colour(TITLE_COLOUR));
    plotLayout()->addElement(0, 0, title_);

    // Layers survive clearItems() and clearGraphs(), so they are made once here and each drawing
    // reuses them. Items that are not moved to one of these two layers stay on the plot's current
    // layer.
    addLayer(QStringLiteral("references"), layer(QStringLiteral("main")), limBelow);
    references_ = layer(QStringLiteral("references"));
    addLayer(QStringLiteral("read_out"), layer(QStringLiteral("legend")), limAbove);
    overlay_ = layer(QStringLiteral("read_out"));

    legend->setFont(chart_font(font(), 8));
    // Element 0 of the inset layout is the legend. This corner holds until place_legend() can
    // measure the axes and choose one.
    axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignLeft);
    connect(this, &QCustomPlot::mouseMove, this, &ClutchChart::on_hover);
}

void ClutchChart::draw_chart(const RampChart& chart) {
    forget_drawing();
    add_curves(chart);
    add_thresholds(chart);
    add_markers(chart);
    add_gap_note(chart);
    // Worked out once and handed to both the guides and the y range, so that the axis reaches down
    // to where the guides start.
    const std::optional<double> foot = guide_foot(chart);
    add_guides(chart, foot);
    set_texts();
    set_ranges(chart, foot);
    // Has to be set before the two placements, which return at once while it is empty.
    plot_data_ = chart;
    place_threshold_texts();
    place_legend();
    add_hover_read_out();
    replot(rpQueuedReplot);
}

void ClutchChart::forget_drawing() {
    clearItems();
    clearGraphs();
    // clearItems() has deleted the items, so these pointers would dangle. The title and the layers
    // are not items and stay as they are.
    hover_line_ = nullptr;
    hover_box_ = nullptr;
    hover_arrow_ = nullptr;
    threshold_texts_ = {};
    gap_note_ = nullptr;
    plot_data_.reset();
}

void ClutchChart::add_curves(const RampChart& chart) {
    const QVector<double> rpm(chart.rpm.begin(), chart.rpm.end());
    const auto add_curve = [&](const std::vector<double>& force, const QPen& line,
                               const char* name) {
        QCPGraph* graph = addGraph();
        // The final true promises that the rpm values already ascend, so the plot skips its own
        // sort. Unsorted values would break the drawing of the curve.
        graph->setData(rpm, QVector<double>(force.begin(), force.end()), true);
        graph->setPen(line);
        // addGraph() also enters the graph in the legend, so this name is what the legend shows.
        graph->setName(to_qstring(name));
    };
    // A column that cannot be computed has no curve, no threshold and no marker.
    if (!chart.force_current.empty()) {
        add_curve(chart.force_current, pen(CURRENT_COLOUR, 2.0, Qt::DashLine), "Attuale (Rampa)");
    }
    if (!chart.force_next.empty()) {
        add_curve(chart.force_next, pen(NEXT_COLOUR, 2.5), "Prossima (Rampa)");
    }
}

void ClutchChart::add_thresholds(const RampChart& chart) {
    const QFont note_font = chart_font(font(), 8);
    std::size_t threshold_index = 0;
    for (const auto& [shown, name] : {std::pair{chart.threshold_current, CURRENT_COLOUR},
                                      std::pair{chart.threshold_next, NEXT_COLOUR}}) {
        // The index advances before the skip below, so slot 0 stays with the current column and
        // slot 1 with the next one even when the first has no threshold. place_threshold_texts()
        // pairs texts and thresholds by this index.
        QCPItemText*& placed = threshold_texts_[threshold_index++];
        if (!shown) {
            continue;
        }
        const double threshold = *shown;
        auto* line = new QCPItemStraightLine(this);
        line->setLayer(references_);
        line->setPen(pen(name, 1.2, Qt::DotLine, 0.5));
        // A straight line item runs on without end through its two points, so x = 0 and x = 1 only
        // make it horizontal; it crosses the whole width whatever the x range is.
        line->point1->setCoords(0.0, threshold);
        line->point2->setCoords(1.0, threshold);
        auto* text = new QCPItemText(this);
        text->setPositionAlignment(Qt::AlignLeft | Qt::AlignBottom);
        // A first position only: place_threshold_texts() may move the text. It stays here as long
        // as the axes are too small to be measured.
        text->position->setCoords(THRESHOLD_TEXT_RPM, threshold + THRESHOLD_TEXT_RISE);
        text->setFont(note_font);
        text->setColor(colour(name));
        text->setText(QStringLiteral("Soglia: ") + fixed_text(threshold, 1) + QStringLiteral(" N"));
        placed = text;
    }
}

void ClutchChart::add_markers(const RampChart& chart) {
    const auto add_marker = [&](double x, const QCPScatterStyle& style, const char* name) {
        // A graph with a single point rather than an item, because graphs get an entry in the
        // legend.
        QCPGraph* graph = addGraph();
        // measured_force is read without a test here, so the callers below have to check it first.
        graph->setData(QVector<double>{x}, QVector<double>{*chart.measured_force});
        graph->setLineStyle(QCPGraph::lsNone);
        graph->setScatterStyle(style);
        graph->setName(to_qstring(name));
    };
    if (chart.measured_force) {
        add_marker(chart.detected_rpm,
                   QCPScatterStyle(QCPScatterStyle::ssCircle, pen(DETECTED_EDGE, 2.0),
                                   QBrush(colour(DETECTED_FACE)), 9.0 * PX_PER_PT),
                   "Rilevato Attuale");
    }
    if (chart.measured_force && chart.predicted_rpm) {
        // The custom path is 6 units wide and is scaled to the given size, so the cross comes out
        // at 10 pt, about 13.9 px across.
        add_marker(*chart.predicted_rpm,
                   QCPScatterStyle(filled_cross(), QPen(colour(PREDICTED_COLOUR), 0.5),
                                   QBrush(colour(PREDICTED_COLOUR)), 10.0 * PX_PER_PT),
                   "Previsto Prossimo");
    }
}

void ClutchChart::add_gap_note(const RampChart& chart) {
    // The gap counts in both directions: -1.5 gets a note, while exactly 1.0 does not. Around that
    // size the two points practically coincide and the arrow between them would have no visible
    // length.
    if (chart.measured_force && chart.predicted_rpm && chart.gap && std::fabs(*chart.gap) > 1.0) {
        const double measured_force = *chart.measured_force;
        const double predicted_rpm = *chart.predicted_rpm;
        auto* arrow = new QCPItemLine(this);
        arrow->setPen(pen(PREDICTED_COLOUR, 1.8));
        arrow->start->setCoords(chart.detected_rpm, measured_force);
        arrow->end->setCoords(predicted_rpm, measured_force);
        arrow->setHead(QCPLineEnding(QCPLineEnding::esSpikeArrow, 10, 8));
        arrow->setTail(QCPLineEnding(QCPLineEnding::esSpikeArrow, 10, 8));
        auto* gap = new RoundedTextItem(this, colour(NOTE_FACE, 0.85),
                                        colour(PREDICTED_COLOUR, 0.85), 0.2 * 8);
        gap->setPositionAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        // Just above the arrow: 1.025 times a positive force, 0.975 times a negative one (the
        // plain factor would put the box over both points it names).
        const double rise = measured_force < 0.0 ? 2.0 - GAP_TEXT_RISE : GAP_TEXT_RISE;
        // Centred between the two points. A force of 400 N puts the foot of the box at 410 N, and
        // -400 N puts it at -390 N, above the arrow in both cases.
        gap->position->setCoords((chart.detected_rpm + predicted_rpm) / 2.0, measured_force * rise);
        gap->setFont(chart_font(font(), 8, true));
        gap->setColor(colour(PREDICTED_COLOUR));
        gap->setText(to_qstring("Δ ") + signed_text(*chart.gap, 0) + QStringLiteral(" giri/min"));
        // Stays null when no note is drawn; place_threshold_texts() tests for that before it keeps
        // clear of the note.
        gap_note_ = gap;
    }
}

void ClutchChart::add_guides(const RampChart& chart, const std::optional<double>& foot) {
    for (const auto& [x, name] :
         {std::pair{std::optional<double>(chart.detected_rpm), CURRENT_COLOUR},
          std::pair{chart.predicted_rpm, NEXT_COLOUR}}) {
        if (!x || !foot || !chart.measured_force) {
            continue;
        }
        auto* guide = new QCPItemLine(this);
        guide->setLayer(references_);
        guide->setPen(pen(name, 1.2, Qt::DotLine, 0.7));
        guide->start->setCoords(*x, *foot);
        guide->end->setCoords(*x, *chart.measured_force);
    }
}

void ClutchChart::set_texts() {
    xAxis->setLabel(QStringLiteral("Delta RPM (giri/min)"));
    yAxis->setLabel(QStringLiteral("Forza Rampa (N)"));
    title_->setText(QStringLiteral("Analisi Rampe Frizione e Carico Molle"));
    // Counts the graphs, so this step has to follow add_curves() and add_markers(). Without any
    // graph the legend would be an empty box.
    legend->setVisible(graphCount() > 0);
}

void ClutchChart::set_ranges(const RampChart& chart, const std::optional<double>& foot) {
    Span x_span;
    x_span.add(chart.rpm);
    // detected_rpm always holds a value, but its marker is drawn only with a measured force.
    // Without one it must not stretch the axis.
    if (chart.measured_force) {
        x_span.add(chart.detected_rpm);
    }
    x_span.add(chart.predicted_rpm);
    Span y_span;
    y_span.add(chart.force_current);
    y_span.add(chart.force_next);
    y_span.add(chart.threshold_current);
    y_span.add(chart.threshold_next);
    y_span.add(foot);
    y_span.add(chart.measured_force);
    xAxis->setRange(x_span.with_margin());
    yAxis->setRange(y_span.with_margin());
}

void ClutchChart::add_hover_read_out() {
    hover_line_ = new QCPItemStraightLine(this);
    hover_line_->setLayer(overlay_);
    hover_line_->setPen(pen(HOVER_LINE, 1.0, Qt::DashLine, 0.5));
    // Vertical, because both points share one x; hover_at() moves them together.
    hover_line_->point1->setCoords(0.0, 0.0);
    hover_line_->point2->setCoords(0.0, 1.0);
    hover_line_->setVisible(false);

    hover_arrow_ = new QCPItemLine(this);
    hover_arrow_->setLayer(overlay_);
    hover_arrow_->setPen(pen(HOVER_EDGE, 1.0));
    hover_arrow_->setHead(QCPLineEnding(QCPLineEnding::esSpikeArrow, 8, 6));
    hover_arrow_->end->setCoords(0.0, 0.0);
    // An absolute position with a parent anchor is a pixel offset from that anchor. The arrow thus
    // keeps its length whatever the axis ranges are, and only its end is tied to a point of the
    // plot.
    hover_arrow_->start->setType(QCPItemPosition::ptAbsolute);
    hover_arrow_->start->setParentAnchor(hover_arrow_->end);
    // The coordinates come last because changing the type or the anchor rewrites them. 15 pt are
    // about 20.8 px, and y is negative because pixels count downwards.
    hover_arrow_->start->setCoords(HOVER_OFFSET * PX_PER_PT, -HOVER_OFFSET * PX_PER_PT);
    hover_arrow_->setVisible(false);

    hover_box_ =
        new RoundedTextItem(this, colour(NOTE_FACE, 0.92), colour(HOVER_EDGE, 0.92), 0.4 * 8);
    hover_box_->setLayer(overlay_);
    // The box may reach over the edge of the axes; hover_at() chooses its side by the edges of the
    // whole figure instead.
    hover_box_->setClipToAxisRect(false);
    hover_box_->position->setType(QCPItemPosition::ptAbsolute);
    // The box hangs on the arrow's start, which hangs on its end, so moving that end carries all
    // of them along.
    hover_box_->position->setParentAnchor(hover_arrow_->start);
    hover_box_->position->setCoords(0.0, 0.0);
    hover_box_->setPositionAlignment(Qt::AlignLeft | Qt::AlignBottom);
    hover_box_->setTextAlignment(Qt::AlignLeft);
    hover_box_->setFont(chart_font(font(), 8));
    hover_box_->setColor(colour(HOVER_TEXT));
    hover_box_->setVisible(false);
}

void ClutchChart::hover_at(const QPointF& pos) {
    const bool inside = axisRect()->rect().contains(pos.toPoint());
    if (!inside || !plot_data_) {
        for (QCPAbstractItem* item :
             std::initializer_list<QCPAbstractItem*>{hover_line_, hover_arrow_, hover_box_}) {
            // The items are null until the first drawing, and the pointer can move over the empty
            // chart before that.
            if (item != nullptr) {
                item->setVisible(false);
            }
        }
        replot(rpQueuedReplot);
        return;
    }
    const double x = xAxis->pixelToCoord(pos.x());
    if (!std::isfinite(x)) {
        return;
    }
    // A column without a curve reads "-".
    const auto force_at = [&](const std::vector<double>& curve) -> std::optional<double> {
        if (curve.empty()) {
            return std::nullopt;
        }
        return interpolate(x, plot_data_->rpm, curve);
    };
    const std::optional<double> fc = force_at(plot_data_->force_current);
    const std::optional<double> fn = force_at(plot_data_->force_next);
    const auto force_text = [](const std::optional<double>& force, bool with_sign) {
        if (!force) {
            return QStringLiteral("-");
        }
        return (with_sign ? signed_text(*force, 1) : fixed_text(*force, 1)) + QStringLiteral(" N");
    };
    const std::optional<double> delta =
        fc && fn ? std::optional<double>(*fn - *fc) : std::optional<double>();
    // The arrow points midway between the curves: 400 and 420 N give 410 N. With one curve it
    // points at that curve, and with none at the middle of the y axis.
    double point_force = yAxis->range().center();
    if (fc && fn) {
        point_force = (*fc + *fn) / 2.0;
    } else if (fc || fn) {
        point_force = fc ? *fc : *fn;
    }
    hover_line_->point1->setCoords(x, 0.0);
    hover_line_->point2->setCoords(x, 1.0);
    hover_line_->setVisible(true);
    hover_arrow_->end->setCoords(x, point_force);
    hover_arrow_->setVisible(true);
    hover_box_->setText(fixed_text(x, 0) + QStringLiteral(" ") + ui_text("graph_rpm") +
                        QStringLiteral("\n") + ui_text("graph_current") + QStringLiteral(":  ") +
                        force_text(fc, false) + QStringLiteral("\n") + ui_text("graph_next") +
                        QStringLiteral(": ") + force_text(fn, false) + QStringLiteral("\n") +
                        ui_text("graph_delta_force") + QStringLiteral(":  ") +
                        force_text(delta, true));
    // The box goes right of and above its point, or to the other side where the figure ends.
    const QPointF point(xAxis->coordToPixel(x), yAxis->coordToPixel(point_force));
    // Measured with the same text bounds and padding that RoundedTextItem::draw() uses, so the
    // size matches the box as drawn. The new text has to be set before this, since its length
    // decides the width.
    const QMargins pad = hover_box_->padding();
    const QRect text =
        QFontMetrics(hover_box_->font())
            .boundingRect(0, 0, 0, 0, Qt::TextDontClip | Qt::AlignLeft, hover_box_->text());
    const double offset = HOVER_OFFSET * PX_PER_PT;
    const double width = text.width() + pad.left() + pad.right();
    const double height = text.height() + pad.top() + pad.bottom();
    // For a point at x = 300 and a box 120 px wide, the right edge would be at about 441 px. In a
    // figure 420 px wide that does not fit, so the box goes to the left.
    const bool right = point.x() + offset + width <= viewport().right();
    const bool above = point.y() - offset - height >= viewport().top();
    hover_arrow_->start->setCoords(right ? offset : -offset, above ? -offset : offset);
    // The alignment names the corner of the box that touches the arrow's start: right of and above
    // the point, that is the bottom left corner.
    hover_box_->setPositionAlignment((right ? Qt::AlignLeft : Qt::AlignRight) |
                                     (above ? Qt::AlignBottom : Qt::AlignTop));
    hover_box_->setVisible(true);
    // Queued, so several mouse moves handled before the next redraw share one redraw.
    replot(rpQueuedReplot);
}

void ClutchChart::place_threshold_texts() {
    if (!plot_data_) {
        return;
    }
    // Brings the axis rectangle up to date with the widget's size and the axis labels before any
    // coordinate is turned into pixels.
    updateLayout();
    const QRectF area = axisRect()->rect();
    if (area.width() < 2 || area.height() < 2) {
        return;  // not laid out yet: the next resize places them
    }
    const RampChart& chart = *plot_data_;
    std::vector<QRectF> taken;
    if (chart.measured_force) {
        std::vector<double> marked{chart.detected_rpm};
        if (chart.predicted_rpm) {
            marked.push_back(*chart.predicted_rpm);
        }
        for (const double x : marked) {
            const QPointF at(xAxis->coordToPixel(x), yAxis->coordToPixel(*chart.measured_force));
            // A square of 16 px centred on the marker, a little larger than the 12.5 px circle.
            taken.emplace_back(at - QPointF(8, 8), QSizeF(16, 16));
        }
    }
    // The corner anchors are computed from the text's present position, so this gives the new
    // rectangle right after put(), without a redraw.
    const auto rect_of = [](const QCPItemText* text) {
        return QRectF(text->topLeft->pixelPosition(), text->bottomRight->pixelPosition())
            .normalized();
    };
    if (gap_note_ != nullptr) {
        taken.push_back(rect_of(gap_note_));
    }
    // Near the start of the line and above it as drawn; else below it, then at the line's
    // other end above and below; where every place is taken, the first.
    const double far_end = (chart.rpm.empty() ? 0.0 : chart.rpm.back()) - THRESHOLD_TEXT_RPM;
    const std::array<std::optional<double>, 2> thresholds{chart.threshold_current,
                                                          chart.threshold_next};
    for (std::size_t i = 0; i < threshold_texts_.size(); ++i) {
        QCPItemText* text = threshold_texts_[i];
        if (text == nullptr || !thresholds[i]) {
            continue;  // a column without a curve has no threshold
        }
        const double threshold = *thresholds[i];
        struct Place {
            double rpm;
            double force;
            Qt::Alignment alignment;
        };
        // For a threshold of 400 N and rpm values ending at 8000, the places are (100, 402), (100,
        // 398), (7900, 402) and (7900, 398). The alignments make the text grow away from the line
        // and inwards from the end it stands at.
        const std::array<Place, 4> places{
            Place{THRESHOLD_TEXT_RPM, threshold + THRESHOLD_TEXT_RISE,
                  Qt::AlignLeft | Qt::AlignBottom},
            Place{THRESHOLD_TEXT_RPM, threshold - THRESHOLD_TEXT_RISE,
                  Qt::AlignLeft | Qt::AlignTop},
            Place{far_end, threshold + THRESHOLD_TEXT_RISE, Qt::AlignRight | Qt::AlignBottom},
            Place{far_end, threshold - THRESHOLD_TEXT_RISE, Qt::AlignRight | Qt::AlignTop}};
        const auto put = [text](const Place& place) {
            text->position->setCoords(place.rpm, place.force);
            text->setPositionAlignment(place.alignment);
        };
        // A place is free when the text lies wholly inside the axes and meets none of the
        // rectangles taken so far.
        const auto free = [&](const QRectF& rect) {
            return area.contains(rect) &&
                   std::none_of(taken.begin(), taken.end(),
                                [&rect](const QRectF& other) { return other.intersects(rect); });
        };
        const Place* chosen = &places.front();
        for (const Place& place : places) {
            put(place);
            if (free(rect_of(text))) {
                chosen = &place;
                break;
            }
        }
        // Needed again because the search leaves the text at the last place it tried, which is the
        // fourth and not the first when none was free.
        put(*chosen);
        // The current column's text chooses first, and the next column's text then has to avoid
        // it.
        taken.push_back(rect_of(text));
    }
}

void ClutchChart::place_legend() {
    if (!plot_data_) {
        return;
    }
    updateLayout();
    const QRectF area = axisRect()->rect();
    const QSizeF size = legend->minimumOuterSizeHint();
    if (area.width() < size.width() || area.height() < size.height()) {
        return;  // not laid out yet: the next resize places it
    }
    const RampChart& chart = *plot_data_;
    std::vector<QPointF> curve_points;
    for (const std::vector<double>* curve : {&chart.force_current, &chart.force_next}) {
        // Every fifth point is enough to judge a corner: a curve of 100 points costs 20 tests. The
        // second condition stops at the end of a curve shorter than the rpm values, including an
        // empty one.
        for (std::size_t i = 0; i < chart.rpm.size() && i < curve->size(); i += 5) {
            curve_points.emplace_back(xAxis->coordToPixel(chart.rpm[i]),
                                      yAxis->coordToPixel((*curve)[i]));
        }
    }
    // The markers and the notes count for more than a stretch of curve.
    std::vector<QRectF> marks;
    if (chart.measured_force) {
        for (const std::optional<double>& x :
             {std::optional<double>(chart.detected_rpm), chart.predicted_rpm}) {
            if (x) {
                const QPointF at(xAxis->coordToPixel(*x),
                                 yAxis->coordToPixel(*chart.measured_force));
                marks.emplace_back(at - QPointF(8, 8), QSizeF(16, 16));
            }
        }
    }
    for (int i = 0; i < itemCount(); ++i) {
        const auto* text = qobject_cast<QCPItemText*>(item(i));
        // The cast also finds the hover box, which comes and goes with the pointer and must not
        // influence the corner. The threshold texts and the gap note do count, so the texts have
        // to be in place before the legend is.
        if (text != nullptr && text != hover_box_) {
            marks.emplace_back(text->topLeft->pixelPosition(), text->bottomRight->pixelPosition());
        }
    }
    // One covered mark weighs as much as 20 sampled curve points, so a corner that hides 19 points
    // still wins over one that hides a single note.
    constexpr double MARK_WEIGHT = 20.0;
    constexpr std::array corners{Qt::AlignTop | Qt::AlignLeft, Qt::AlignTop | Qt::AlignRight,
                                 Qt::AlignBottom | Qt::AlignRight, Qt::AlignBottom | Qt::AlignLeft};
    Qt::Alignment best = corners.front();
    double fewest = std::numeric_limits<double>::infinity();
    for (const Qt::Alignment corner : corners) {
        const QPointF origin(corner & Qt::AlignRight ? area.right() - size.width() : area.left(),
                             corner & Qt::AlignBottom ? area.bottom() - size.height() : area.top());
        // With room around it: the inset layout keeps the legend off the axes' edges.
        const QRectF place = QRectF(origin, size).adjusted(-12, -12, 12, 12);
        double hidden = 0.0;
        for (const QPointF& point : curve_points) {
            hidden += place.contains(point) ? 1.0 : 0.0;
        }
        for (const QRectF& mark : marks) {
            hidden += place.intersects(mark.normalized()) ? MARK_WEIGHT : 0.0;
        }
        // Strictly less, so on a tie the corner listed first wins; when nothing is hidden
        // anywhere, the legend goes to the top left.
        if (hidden < fewest) {
            fewest = hidden;
            best = corner;
        }
    }
    axisRect()->insetLayout()->setInsetAlignment(0, best);
}

void ClutchChart::resizeEvent(QResizeEvent* event) {
    // The base class has to take over the new size first, because both placements measure in
    // pixels.
    QCustomPlot::resizeEvent(event);
    try {
        place_threshold_texts();
        place_legend();
    } catch (...) {
        // The legend then stays in the corner it had.
    }
}

QString ClutchChart::hover_text() const {
    // Leaving the axes only hides the box, so its last text can still be read here until the next
    // drawing.
    return hover_box_ != nullptr ? hover_box_->text() : QString();
}

QStringList ClutchChart::annotation_texts() const {
    QStringList texts;
    // The plot keeps its items in the order they were made, which puts the threshold texts before
    // the gap note. A column without a threshold adds no entry.
    for (int i = 0; i < itemCount(); ++i) {
        const auto* text = qobject_cast<QCPItemText*>(item(i));
        if (text != nullptr && text != hover_box_) {
            texts << text->text();
        }
    }
    return texts;
}

void ClutchChart::on_hover(QMouseEvent* event) {
    // Qt calls this from its event handling, which exceptions must not pass through, so they end
    // here.
    try {
        hover_at(event->position());
    } catch (...) {
        // The read-out is a convenience: a failure leaves the chart as it was drawn.
    }
}

}  // namespace ombrivo
