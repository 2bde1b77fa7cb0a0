/*
 * Builds the whole plot in the constructor and afterwards moves, shows or hides what was built
 * there. The constructor sets the axis ranges and the legend, then adds the gear curves, the
 * reference marks and the hover items. Two paths run later: a finished layout leads to place_note,
 * which turns the measured point into pixels and sets the note and its arrow, and a mouse move
 * leads to on_mouse_move, which shifts the cursor and refills the read-out from hover_. Marks,
 * note and cursor share the plot's two axes, whose ranges come from the data.
 */
#include "ui/charts/gear_chart.h"

#include <QFontDatabase>
#include <QLineF>
#include <array>
#include <string>

#include "translations/translations.h"
#include "ui/charts/chart_style.h"
#include "ui/common/appearance.h"

namespace ombrivo {

namespace {

// Indexed by gear number less one, so gear 1 takes the first shade and gear 6 the last. Gear
// numbers must stay within 1 to 6 unless both tables grow.
constexpr std::array CURRENT_COLOURS{Colour::gear_chart_current_1, Colour::gear_chart_current_2,
                                     Colour::gear_chart_current_3, Colour::gear_chart_current_4,
                                     Colour::gear_chart_current_5, Colour::gear_chart_current_6};
constexpr std::array NEXT_COLOURS{Colour::gear_chart_next_1, Colour::gear_chart_next_2,
                                  Colour::gear_chart_next_3, Colour::gear_chart_next_4,
                                  Colour::gear_chart_next_5, Colour::gear_chart_next_6};

// The circle's diameter; place_note counts half of it as the distance from the point's centre to
// its edge.
constexpr double MARKER_SIZE = 7;      // px
constexpr double ARROW_GAP = 3;        // px between the arrow and the text or the point
constexpr int READOUT_PADDING = 5;     // px, half the read-out font's size
constexpr double READOUT_RADIUS = 5;   // px
constexpr int LEGEND_ICON_WIDTH = 22;  // px

// Looks the role up in the appearance at the time of the call, so an item keeps the colour it was
// built with. The opacity, 0 to 1, replaces whatever alpha the role's colour carries.
QColor colour(Colour role, double opacity = 1.0) {
    QColor c = Appearance::instance().colour(role);
    c.setAlphaF(static_cast<float>(opacity));
    return c;
}

// Starts from the application's font, so the family follows the rest of the program while size and
// weight are set here.
QFont chart_font(double points, bool bold = false) {
    QFont font = QApplication::font();
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QVector<double> to_vector(const std::vector<double>& values) {
    return QVector<double>(values.begin(), values.end());
}

// A text item on a box with rounded corners; QCPItemText draws a square one.
class RoundedTextItem : public QCPItemText {
  public:
    using QCPItemText::QCPItemText;

  protected:
    // Measures the text at the origin, grows it by the padding and lets the position alignment
    // choose the box's corner relative to the anchor. A 100 by 40 text with 5 px padding gives a
    // 110 by 50 box; aligned top right, its corner is (-110, 0) and the text starts at (-105, 5).
    // A rotation set on the item has no effect here.
    void draw(QCPPainter* painter) override {
        const QPointF pos = position->pixelPosition();
        QTransform transform = painter->transform();
        transform.translate(pos.x(), pos.y());
        painter->setFont(mainFont());
        QRect text_rect = painter->fontMetrics().boundingRect(
            0, 0, 0, 0, Qt::TextDontClip | mTextAlignment, mText);
        QRect box = text_rect.adjusted(-mPadding.left(), -mPadding.top(), mPadding.right(),
                                       mPadding.bottom());
        const QPointF corner = getTextDrawPoint(QPointF(0, 0), box, mPositionAlignment);
        text_rect.moveTopLeft(corner.toPoint() + QPoint(mPadding.left(), mPadding.top()));
        box.moveTopLeft(corner.toPoint());
        // The translation puts the painter's origin on the anchor, which is why box and text are
        // given in coordinates relative to it.
        painter->setTransform(transform);
        painter->setPen(mainPen());
        painter->setBrush(mainBrush());
        painter->drawRoundedRect(box, READOUT_RADIUS, READOUT_RADIUS);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(mainColor()));
        painter->drawText(text_rect, Qt::TextDontClip | mTextAlignment, mText);
    }
};

}  // namespace

// Copies the hover data, the point and the note's distance, as later events need them and the
// reference to data is not kept. The distance is stored as a difference so that it can be applied
// on either side: a note at 206 for a point at 200 gives 6.
GearChart::GearChart(const GearChartData& data, QWidget* parent)
    : QCustomPlot(parent),
      hover_(data.hover),
      measured_point_(data.gps_speed, data.max_rpm),
      note_offset_(data.note_x - data.gps_speed) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMouseTracking(true);
    apply_dark_chart_style(*this);

    // Moves the axis rect down a row, which frees cell (0, 0) for the title.
    plotLayout()->insertRow(0);
    auto* title = new QCPTextElement(this, QString::fromStdString(t("gear_chart_title")),
                                     chart_font(11, true));
    title->setTextColor(colour(Colour::gear_chart_highlight));
    plotLayout()->addElement(0, 0, title);
    xAxis->setLabel(QString::fromStdString(t("speed_kmh")));
    yAxis->setLabel(QStringLiteral("RPM"));
    xAxis->setRange(data.road_speed_range.lower, data.road_speed_range.upper);
    yAxis->setRange(data.rpm_range.lower, data.rpm_range.upper);

    // Legend entries follow the drawing order, down the first of two columns, then the second.
    legend->setVisible(true);
    legend->setFont(chart_font(7.5));
    legend->setBrush(colour(Colour::chart_figure, 0.85));
    legend->setIconSize(LEGEND_ICON_WIDTH, 10);
    legend->setRowSpacing(0);
    // The 3 stands for the two reference lines and the marker that add_reference_marks adds;
    // change it along with them. Rounding the half up keeps the legend to two columns: 12 gear
    // curves make 15 entries, wrapped after 8, so the columns hold 8 and 7.
    const int entries = static_cast<int>(data.curves.size()) + 3;
    legend->setFillOrder(QCPLayoutGrid::foRowsFirst, false);
    legend->setWrap((entries + 1) / 2);
    axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignLeft);

    for (const GearCurve& curve : data.curves) {
        const auto index = static_cast<std::size_t>(curve.gear - 1);
        const bool current = curve.column == GearColumn::current;
        QPen pen = current ? QPen(colour(CURRENT_COLOURS[index], 0.75), 1.8, Qt::DashLine)
                           : QPen(colour(NEXT_COLOURS[index], 0.95), 2.2);
        const std::string suffix = t(current ? "gear_current_suffix" : "gear_next_suffix");
        // The gears share one list of engine speeds, so road_speed must pair with data.rpm entry
        // by entry.
        add_curve(curve.road_speed, data.rpm,
                  QString::fromStdString("M" + std::to_string(curve.gear) + " " + suffix), pen);
    }
    add_reference_marks(data);
    add_hover_items();
    // Pixel positions are right once the layout has sized the axis rect. The signal comes before
    // drawing, so the note is in place in that same redraw.
    connect(this, &QCustomPlot::afterLayout, this, &GearChart::place_note);
    connect(this, &QCustomPlot::mouseMove, this,
            [this](QMouseEvent* event) { on_mouse_move(event->position()); });
}

// Uses QCPCurve, which joins points in the order given, where a graph would sort them by x; the
// vertical reference line has both its points at one x. The plot owns the new curve and gives it a
// legend entry.
void GearChart::add_curve(const std::vector<double>& x, const std::vector<double>& y,
                          const QString& name, const QPen& pen) {
    auto* line = new QCPCurve(xAxis, yAxis);
    line->setData(to_vector(x), to_vector(y));
    line->setPen(pen);
    line->setName(name);
}

void GearChart::add_reference_marks(const GearChartData& data) {
    const QPen max_rpm_pen(colour(Colour::gear_chart_max_rpm, 0.9), 1.6, Qt::DotLine);
    const QPen gps_pen(colour(Colour::gear_chart_gps, 0.9), 1.6, Qt::DotLine);
    // Reference lines span the axes; the ranges are fixed, so their ends are the ranges' ends.
    const AxisRange& x = data.road_speed_range;
    const AxisRange& y = data.rpm_range;
    add_curve({x.lower, x.upper}, {data.max_rpm, data.max_rpm},
              QString::fromStdString(data.max_rpm_label), max_rpm_pen);
    add_curve({data.gps_speed, data.gps_speed}, {y.lower, y.upper},
              QString::fromStdString(data.gps_label), gps_pen);

    // A curve of one point without a line: as a plottable, the marker gets a legend entry as the
    // lines do.
    auto* marker = new QCPCurve(xAxis, yAxis);
    marker->setData({data.gps_speed}, {data.max_rpm});
    marker->setLineStyle(QCPCurve::lsNone);
    marker->setScatterStyle(
        QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(colour(Colour::gear_chart_max_rpm), 1.5),
                        QBrush(colour(Colour::gear_chart_highlight)), MARKER_SIZE));
    marker->setName(QString::fromStdString(data.marker_label));
    marker_ = marker;

    // The note stands on the maximum engine-speed line, so the dotted line does not run through
    // its text; place_note puts it beside the point after each layout pass.
    note_ = new QCPItemText(this);
    note_->setTextAlignment(Qt::AlignLeft);
    note_->setText(QString::fromStdString(data.note_text));
    note_->setColor(colour(Colour::gear_chart_highlight));
    note_->setFont(chart_font(8));
    note_->setClipToAxisRect(false);
    // Its upper line reaches past the axes' frame (the line is the highest engine speed, 5% under
    // the top), so it stands on a patch of the figure's colour that keeps the ticks off its text.
    note_->setBrush(colour(Colour::chart_figure, 0.85));
    // This layer is drawn after the axes, so the patch covers the ticks instead of lying under
    // them.
    note_->setLayer(QStringLiteral("legend"));
    note_->setPadding(QMargins(2, 1, 2, 1));
    arrow_ = new QCPItemLine(this);
    arrow_->setPen(QPen(colour(Colour::gear_chart_arrow), 1));
    arrow_->setHead(QCPLineEnding(QCPLineEnding::esLineArrow, 7, 9));
    // Both ends are held in pixels, so they do not follow the axes by themselves; place_note has
    // to set them again after a layout.
    arrow_->start->setType(QCPItemPosition::ptAbsolute);
    arrow_->end->setType(QCPItemPosition::ptAbsolute);
    arrow_->setClipToAxisRect(false);
    arrow_->setLayer(QStringLiteral("legend"));
}

void GearChart::add_hover_items() {
    cursor_ = new QCPItemStraightLine(this);
    cursor_->setLayer(QStringLiteral("overlay"));
    cursor_->setPen(QPen(colour(Colour::gear_chart_highlight, 0.5), 1));
    // The item extends endlessly through its two points, so two different heights at one speed are
    // enough for a full vertical line.
    cursor_->point1->setCoords(0, 0);
    cursor_->point2->setCoords(0, 1);
    cursor_->setVisible(false);

    info_box_ = new RoundedTextItem(this);
    info_box_->setLayer(QStringLiteral("overlay"));
    // Fractions of the axis rect keep the box's top right corner 2% in from the right edge and 3%
    // below the top at any chart size.
    info_box_->position->setType(QCPItemPosition::ptAxisRectRatio);
    info_box_->position->setCoords(0.98, 0.03);
    info_box_->setPositionAlignment(Qt::AlignTop | Qt::AlignRight);
    info_box_->setTextAlignment(Qt::AlignLeft);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The first family is preferred, the system's fixed font stands in where it is absent, and the
    // style hint guides any further substitution.
    mono.setFamilies({QStringLiteral("DejaVu Sans Mono"), mono.family()});
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSizeF(7.5);
    info_box_->setFont(mono);
    info_box_->setColor(colour(Colour::gear_chart_highlight));
    info_box_->setBrush(colour(Colour::chart_figure, 0.92));
    info_box_->setPen(QPen(colour(Colour::gear_chart_box_edge), 1));
    info_box_->setPadding(
        QMargins(READOUT_PADDING, READOUT_PADDING, READOUT_PADDING, READOUT_PADDING));
    info_box_->setVisible(false);
}

// Starts from the right-hand placement on each call, so a note that had moved left returns once
// there is room.
void GearChart::place_note() {
    const double speed = measured_point_.x();
    const double rpm = measured_point_.y();
    note_->setPositionAlignment(Qt::AlignLeft | Qt::AlignBottom);
    note_->position->setCoords(speed + note_offset_, rpm);
    // The anchor's pixel position reflects the text, font and alignment just set, so this test
    // must follow the placement above.
    const bool on_the_left = note_->right->pixelPosition().x() > axisRect()->right();
    if (on_the_left) {
        note_->setPositionAlignment(Qt::AlignRight | Qt::AlignBottom);
        note_->position->setCoords(speed - note_offset_, rpm);
    }
    // The arrow runs from the text's side to just short of the point, so its head stays clear.
    const QPointF tip(xAxis->coordToPixel(speed), yAxis->coordToPixel(rpm));
    const QPointF tail = on_the_left ? note_->right->pixelPosition() + QPointF(ARROW_GAP, 0)
                                     : note_->left->pixelPosition() - QPointF(ARROW_GAP, 0);
    const double length = QLineF(tip, tail).length();
    const double shrink = MARKER_SIZE / 2 + ARROW_GAP;
    arrow_->start->setPixelPosition(tail);
    // The head stops 6.5 px from the point's centre, the radius 3.5 plus the gap 3. With a tail 26
    // px away, that is a quarter of the way from point to tail. At 6.5 px or less the end goes to
    // the point itself, which also avoids dividing by zero.
    arrow_->end->setPixelPosition(length > shrink ? tip + (tail - tip) * (shrink / length) : tip);
}

void GearChart::on_mouse_move(const QPointF& pixel) {
    if (!axisRect()->rect().contains(pixel.toPoint())) {
        hide_readout();
        return;
    }
    const double speed = xAxis->pixelToCoord(pixel.x());
    cursor_->point1->setCoords(speed, 0);
    cursor_->point2->setCoords(speed, 1);
    cursor_->setVisible(true);
    info_box_->setText(QString::fromStdString(gear_readout(hover_, speed)));
    info_box_->setVisible(true);
    replot(rpQueuedReplot);
}

// Hiding the box leaves its text alone, so this still returns the last read-out after the pointer
// has left.
QString GearChart::readout_text() const {
    return info_box_->text();
}

// No mouse move arrives once the pointer is outside the widget, so without this the last read-out
// would stay on the chart.
void GearChart::leaveEvent(QEvent* event) {
    QCustomPlot::leaveEvent(event);
    hide_readout();
}

void GearChart::hide_readout() {
    cursor_->setVisible(false);
    info_box_->setVisible(false);
    replot(rpQueuedReplot);
}

}  // namespace ombrivo
