/*
 * Ties one table of fork fields to two columns of text entries and a force-curve plot. The table
 * drives building the inputs, filling them from the card and copying them back, so the three steps
 * stay in agreement on which field belongs to which entry. The curves are worked out from the text
 * in the entries, not from the card, so an edit can be plotted before it is saved. The fork height
 * is the one field kept in the card's geometry, which is why geometry travels along with the fork
 * settings.
 */
#include "ui/sheet/fork_tab.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <string>

#include "calc/fork_curve.h"
#include "ui/charts/force_curve_plot.h"
#include "ui/common/captioned_scroll_list.h"
#include "ui/common/view_text.h"

namespace ombrivo {

namespace {

constexpr const char* ERROR_PREFIX = "Fork Plot Error: ";

using ForkField = SuspensionField<ForkSettings>;

// The card's one fork height serves both columns.
constexpr ForkField FORK_HEIGHT{"fork_values_section",
                                "fork_height_mm",
                                "fork_height",
                                nullptr,
                                &GeometrySettings::fork_height,
                                &GeometrySettings::fork_height};

// The third text of a row is the name the curve code looks entries up by: "stroke", not
// "fork_stroke_mm". Rename it here and in calculate_curve together, since the compiler can't
// notice a mismatch between the two. Rows of one section stand next to each other.
constexpr std::array FORK_FIELDS{
    ForkField{"hydraulics_section", "compression_click", "compression", &ForkSettings::compression},
    ForkField{"hydraulics_section", "rebound_click", "rebound", &ForkSettings::rebound},
    FORK_HEIGHT,
    ForkField{"fork_values_section", "fork_stroke_mm", "stroke", &ForkSettings::stroke},
    ForkField{"fork_values_section", "fork_total_length_mm", "total_length",
              &ForkSettings::total_length},
    ForkField{"spring_left_section", "spring_rate_left", "spring_rate_left",
              &ForkSettings::spring_rate_left},
    ForkField{"spring_left_section", "preload_left", "preload_left", &ForkSettings::preload_left},
    ForkField{"spring_right_section", "spring_rate_right", "spring_rate_right",
              &ForkSettings::spring_rate_right},
    ForkField{"spring_right_section", "preload_right", "preload_right",
              &ForkSettings::preload_right},
    ForkField{"oil_air_section", "oil_density", "oil_density", &ForkSettings::oil_density},
    ForkField{"oil_air_section", "air_chamber_level", "air_chamber", &ForkSettings::air_chamber},
    ForkField{"counter_spring_section", "counter_spring_k", "counter_spring_k",
              &ForkSettings::counter_spring_k},
    ForkField{"counter_spring_section", "counter_spring_length", "counter_spring_length",
              &ForkSettings::counter_spring_length},
};

}  // namespace

ForkTab::ForkTab(const SheetEnvironment& environment, QWidget* parent)
    : SheetTab(environment, parent) {
    auto* inputs = new CaptionedScrollList(QString(), this);
    build_groups(FORK_FIELDS, true, *inputs, fork_prev_entries_, fork_entries_);

    btn_update_ = update_chart_button();
    connect(btn_update_, &QPushButton::clicked, this, [this] { update_fork_plot(); });
    // The button gets a row widget of its own so that it can be centred at its natural width
    // instead of being stretched across the list.
    auto* button_row = new QWidget;
    auto* button_layout = new QHBoxLayout(button_row);
    button_layout->setContentsMargins(0, 6, 0, 6);
    button_layout->addWidget(btn_update_, 0, Qt::AlignHCenter);
    inputs->add_row(button_row);

    canvas_fork_ = new ForceCurvePlot(ERROR_PREFIX);
    lay_out_suspension_tab(this, inputs, canvas_fork_);
}

QLineEdit* ForkTab::fork_prev_entry(std::string_view field) const {
    return find_entry(fork_prev_entries_, field);
}

QLineEdit* ForkTab::fork_entry(std::string_view field) const {
    return find_entry(fork_entries_, field);
}

// Points into the previous session rather than at a copy, and takes its fork, not its
// fork_current. Null when there is no previous session.
const ForkSettings* ForkTab::prev_fork() const {
    return prev_session() == nullptr ? nullptr : &prev_session()->suspension.fork;
}

const GeometrySettings* ForkTab::prev_geom() const {
    return prev_session() == nullptr ? nullptr : &prev_session()->geometry;
}

void ForkTab::populate() {
    const SessionSetup& card = session();
    show_columns(FORK_FIELDS, fork_prev_entries_, fork_entries_, card.suspension.fork_current,
                 card.suspension.fork, card.geometry, prev_fork(), prev_geom());
    // Must come after the fill: the curves read the entries, so an earlier redraw would plot the
    // text that stood there before.
    update_fork_plot();
}

void ForkTab::copy_to_session() {
    SessionSetup& card = session();
    copy_columns(FORK_FIELDS, fork_prev_entries_, fork_entries_, card.suspension.fork_current,
                 card.suspension.fork, card.geometry);
}

// With current true it reads the fork_prev_entries_ column, otherwise fork_entries_. The texts are
// passed on unparsed. Compression, rebound, fork height and oil density are not among the inputs,
// so changing them leaves the curve as it is.
CurveResult ForkTab::calculate_curve(bool current) const {
    const ColumnEntries& entries = current ? fork_prev_entries_ : fork_entries_;
    ForkCurveInputs inputs;
    inputs.stroke = typed_text(entries, "stroke");
    inputs.total_length = typed_text(entries, "total_length");
    inputs.spring_rate_left = typed_text(entries, "spring_rate_left");
    inputs.preload_left = typed_text(entries, "preload_left");
    inputs.spring_rate_right = typed_text(entries, "spring_rate_right");
    inputs.preload_right = typed_text(entries, "preload_right");
    inputs.air_chamber = typed_text(entries, "air_chamber");
    inputs.counter_spring_k = typed_text(entries, "counter_spring_k");
    inputs.counter_spring_length = typed_text(entries, "counter_spring_length");
    return fork_force_curve(inputs);
}

// Hands over a callback instead of finished curves, so each column's entries are read when the
// helper asks for that column.
void ForkTab::update_fork_plot() {
    redraw_force_curves(
        *canvas_fork_, [this](bool current) { return calculate_curve(current); },
        ui_text("fork_force_curve_title"), ERROR_PREFIX);
}

}  // namespace ombrivo
