/*
 * Edits the card's shock settings in two columns, current and next session, and plots a force
 * curve from what is typed. SHOCK_FIELDS drives building, filling and copying the fixed inputs,
 * while the bump rubbers are rows that grow at run time and live in one BumperColumn per session.
 * The constructor builds empty inputs; populate() then loads the card, falling back on the
 * previous card's planned values, and draws the plot. The curve reads the inputs rather than the
 * card, so edits can be plotted before copy_to_session() stores them.
 */
#include "ui/sheet/shock_tab.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <exception>
#include <string>

#include "calc/shock_curve.h"
#include "calc/stored_text.h"
#include "text/console.h"
#include "ui/charts/force_curve_plot.h"
#include "ui/common/appearance.h"
#include "ui/common/captioned_scroll_list.h"
#include "ui/common/view_lifetime.h"
#include "ui/common/view_text.h"
#include "ui/common/widget_text.h"

namespace ombrivo {

namespace {

constexpr const char* ERROR_PREFIX = "Plot Error: ";
constexpr int BUMPER_ENTRY_WIDTH = 75;  // px
constexpr int BUMPER_SPACING = 6;       // px

using ShockField = SuspensionField<ShockSettings>;

// Each column has its own shock length in the card's geometry.
constexpr ShockField SHOCK_LENGTH{"shock_values_section",
                                  "shock_length_mm",
                                  "shock_length",
                                  nullptr,
                                  &GeometrySettings::shock_length_current,
                                  &GeometrySettings::shock_length};

// The third string of a row is the key under which its input is found again: calculate_curve()
// asks for "spring_rate", "total_stroke" and others by that text, so a key changed here must
// change there too.
constexpr std::array SHOCK_FIELDS{
    ShockField{"hydraulics_section", "compression", "compression", &ShockSettings::compression},
    ShockField{"hydraulics_section", "rebound", "rebound", &ShockSettings::rebound},
    SHOCK_LENGTH,
    ShockField{"shock_values_section", "shock_stroke_mm", "total_stroke",
               &ShockSettings::total_stroke},
    ShockField{"spring_section", "spring_rate", "spring_rate", &ShockSettings::spring_rate},
    ShockField{"spring_section", "spring_free_length", "spring_length_free",
               &ShockSettings::spring_length_free},
    ShockField{"spring_section", "spring_installed_length", "spring_length_installed",
               &ShockSettings::spring_length_installed},
    ShockField{"spring_section", "preload_added", "preload_added", &ShockSettings::preload_added},
    ShockField{"counter_spring_section", "counter_spring_k", "counter_spring_k",
               &ShockSettings::counter_spring_k},
    ShockField{"counter_spring_section", "counter_spring_length", "counter_spring_length",
               &ShockSettings::counter_spring_length},
};

// False for null, for anything that is not an array and for an empty array; populate() then looks
// to the previous card.
bool has_rubbers(const nlohmann::ordered_json& rubbers) {
    return rubbers.is_array() && !rubbers.empty();
}

// A push button's width: `width`, or what its text needs inside the style's padding where a
// translation is longer.
int fitting_width(QPushButton* button, int width) {
    // The button has not been shown yet, so its final font and style must be applied before
    // anything is measured.
    button->ensurePolished();
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = QRect(0, 0, width, button->height());
    // The padding is what the style takes from the given width. With width 100 and a contents
    // rectangle of 84 it is 16: a text of 110 px gives 126, one of 60 px needs 76 and stays at
    // 100.
    const int padding =
        width -
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    return std::max(width, button->fontMetrics().horizontalAdvance(button->text()) + padding);
}

}  // namespace

ShockTab::ShockTab(const SheetEnvironment& environment, QWidget* parent)
    : SheetTab(environment, parent) {
    auto* inputs = new CaptionedScrollList(QString(), this);
    build_groups(SHOCK_FIELDS, false, *inputs, shock_prev_entries_, shock_entries_);
    QWidget* bumper_box = make_bumper_box();
    inputs->add_row(bumper_box);

    // The two bump-rubber columns stand side by side where the list is wide enough, one under
    // the other where it is not: the list's minimum is that of the stacked columns.
    side_by_side_width_ = inputs->content()->minimumSizeHint().width();
    // The width above had to be measured first, while the parts still ran left to right as
    // make_bumper_box() leaves them. Stacking them earlier would record the narrower width, and
    // eventFilter() would put them side by side too soon.
    bumper_parts_->setDirection(QBoxLayout::TopToBottom);
    // The box's layout has already set the box's minimum width to the side-by-side one.
    bumper_box->layout()->activate();
    canvas_ = new ForceCurvePlot(ERROR_PREFIX);
    lay_out_suspension_tab(this, inputs, canvas_, side_by_side_width_);
    inputs_viewport_ = inputs->scroll_area()->viewport();
    // Installed last, because the filter relies on bumper_parts_ and side_by_side_width_ being
    // set.
    inputs_viewport_->installEventFilter(this);
}

QWidget* ShockTab::make_bumper_box() {
    auto* box = new QFrame;
    set_surface(box, Colour::frame_inner, 6);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(10, 8, 10, 10);
    column->setSpacing(8);
    column->addWidget(sheet::section_title(ui_text("bump_rubbers_section")));
    bumper_parts_ = new QBoxLayout(QBoxLayout::LeftToRight);
    bumper_parts_->setSpacing(8);
    bumper_parts_->addWidget(make_bumper_part(current_bumpers_, true), 1, Qt::AlignTop);
    bumper_parts_->addWidget(make_bumper_part(next_bumpers_, false), 1, Qt::AlignTop);
    column->addLayout(bumper_parts_);

    // The buttons exist only after make_bumper_part() has run for both columns. The lambda copies
    // the pointer, not the loop variable, and it points to a member of the tab, so it stays valid
    // for as long as the connection.
    for (BumperColumn* part : {&current_bumpers_, &next_bumpers_}) {
        connect(part->add_button, &QPushButton::clicked, this, [part] {
            // Qt does not support exceptions that leave a slot, so a failure to add a row ends
            // here as a console line.
            try {
                add_bumper_row(*part, {}, {});
            } catch (const std::exception& e) {
                console_line(std::string(ERROR_PREFIX) + e.what());
            } catch (...) {
                console_line(std::string(ERROR_PREFIX) + "unknown error");
            }
        });
    }

    btn_update_ = update_chart_button();
    connect(btn_update_, &QPushButton::clicked, this, [this] { update_shock_plot(); });
    column->addWidget(btn_update_, 0, Qt::AlignHCenter);
    return box;
}

// Picks the direction of the rubber columns from the new viewport width. With a threshold of 420,
// a width of 420 gives side by side and 419 gives stacked.
bool ShockTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == inputs_viewport_) {
        const bool side_by_side =
            static_cast<QResizeEvent*>(event)->size().width() >= side_by_side_width_;
        const auto direction = side_by_side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        // Setting the direction only when it differs avoids a needless new layout on each resize
        // step.
        if (bumper_parts_->direction() != direction) {
            bumper_parts_->setDirection(direction);
        }
    }
    // The resize is observed, not consumed: the viewport still has to handle it itself.
    return SheetTab::eventFilter(watched, event);
}

// Fills in the column's add_button and list_frame. It must run before add_bumper_row() is called
// for that column, which casts the frame's layout to the grid made here.
QWidget* ShockTab::make_bumper_part(BumperColumn& column, bool current) {
    auto* part = new QWidget;
    auto* layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    QLabel* caption = plain_label(ui_text(current ? "current_session" : "next_session"));
    set_pixel_font(caption, 11, FontStyle::bold);
    set_text_colour(caption, current ? Colour::muted_text : Colour::accent_fixed_text);
    layout->addWidget(caption);

    column.add_button = new QPushButton(ui_text("add_bumper_btn"));
    set_fixed_button_size(column.add_button, QSize(fitting_width(column.add_button, 100), 26));
    column.add_button->setAutoDefault(false);
    layout->addWidget(column.add_button);

    column.list_frame = new QWidget;
    auto* rows = new QGridLayout(column.list_frame);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setHorizontalSpacing(BUMPER_SPACING);
    rows->setVerticalSpacing(4);
    // Rows use grid columns 0 to 2 for label, height and rate; the empty column 3 takes the spare
    // width and keeps them packed to the left.
    rows->setColumnStretch(3, 1);
    // Wide enough for a row with a two-digit number, so that rows added later fit.
    const QLabel probe(ui_text("bumper_label", {{"n", 10}}));
    // Label, two entries and the two gaps between them: a 60 px label gives 60 + 150 + 12 = 222.
    // This minimum also enters the side-by-side width that the constructor measures.
    column.list_frame->setMinimumWidth(probe.sizeHint().width() + 2 * BUMPER_ENTRY_WIDTH +
                                       2 * BUMPER_SPACING);
    layout->addWidget(column.list_frame);
    return part;
}

void ShockTab::add_current_bumper_row(const QString& height_val, const QString& k_val) {
    add_bumper_row(current_bumpers_, height_val, k_val);
}

void ShockTab::add_next_bumper_row(const QString& height_val, const QString& k_val) {
    add_bumper_row(next_bumpers_, height_val, k_val);
}

void ShockTab::add_bumper_row(BumperColumn& column, const QString& height_val,
                              const QString& k_val) {
    // Numbers start at 1 and double as the grid row, so row 0 stays empty; with two rows present
    // the new one is number 3.
    const int n = static_cast<int>(column.entries.size()) + 1;
    auto* grid = static_cast<QGridLayout*>(column.list_frame->layout());
    QLabel* label = plain_label(ui_text("bumper_label", {{"n", n}}));
    grid->addWidget(label, n, 0);
    auto* height = new QLineEdit;
    height->setPlaceholderText(QStringLiteral("H (mm)"));
    auto* rate = new QLineEdit;
    rate->setPlaceholderText(QStringLiteral("K (N/mm)"));
    int place = 1;
    // The order of the pairs sets the grid columns: height in 1, rate in 2.
    for (auto [entry, text] : {std::pair{height, height_val}, std::pair{rate, k_val}}) {
        entry->setFixedWidth(BUMPER_ENTRY_WIDTH);
        sheet::tighten_padding(entry);
        entry->setText(text);
        grid->addWidget(entry, n, place++);
    }
    // Entries and labels grow together, since rebuild_bumper_rows() walks both with one index.
    column.entries.emplace_back(height, rate);
    column.labels.push_back(label);
}

// Replaces the column's rows with those of the stored list. Clearing the vectors restarts the
// numbering at 1, and a value that is not an array leaves the column without rows.
void ShockTab::rebuild_bumper_rows(BumperColumn& column, const nlohmann::ordered_json& rubbers) {
    for (std::size_t i = 0; i < column.entries.size(); ++i) {
        dispose_later(column.labels[i]);
        dispose_later(column.entries[i].first);
        dispose_later(column.entries[i].second);
    }
    column.entries.clear();
    column.labels.clear();
    if (!rubbers.is_array()) {
        return;
    }
    for (const nlohmann::ordered_json& rubber : rubbers) {
        // Only maps make rows; anything else is dropped at the next save.
        if (rubber.is_object()) {
            add_bumper_row(column, to_qstring(stored_text_under(rubber, "height")),
                           to_qstring(stored_text_under(rubber, "k")));
        }
    }
}

// Keeps the rows that have both a height and a rate after trimming. Of three rows whose second
// lacks a rate, two are saved, and the next fill numbers them 1 and 2. Without complete rows the
// result is an empty array, not null.
nlohmann::ordered_json ShockTab::saved_bumpers(const BumperColumn& column) {
    nlohmann::ordered_json rubbers = nlohmann::ordered_json::array();
    for (const auto& [height_entry, rate_entry] : column.entries) {
        const std::string height = trimmed_text(height_entry->text());
        const std::string rate = trimmed_text(rate_entry->text());
        if (!height.empty() && !rate.empty()) {
            rubbers.push_back(bump_rubber(height, rate));
        }
    }
    return rubbers;
}

QLineEdit* ShockTab::shock_prev_entry(std::string_view field) const {
    return find_entry(shock_prev_entries_, field);
}

QLineEdit* ShockTab::shock_entry(std::string_view field) const {
    return find_entry(shock_entries_, field);
}

// Points into the previous card, which the environment keeps alive; null when there is none.
const ShockSettings* ShockTab::prev_shock() const {
    return prev_session() == nullptr ? nullptr : &prev_session()->suspension.shock;
}

const GeometrySettings* ShockTab::prev_geom() const {
    return prev_session() == nullptr ? nullptr : &prev_session()->geometry;
}

void ShockTab::populate() {
    const SessionSetup& card = session();
    const ShockSettings* planned = prev_shock();
    show_columns(SHOCK_FIELDS, shock_prev_entries_, shock_entries_, card.suspension.shock_current,
                 card.suspension.shock, card.geometry, planned, prev_geom());
    const nlohmann::ordered_json& own = card.suspension.shock_current.bumpers;
    // The card's own rubbers win; without them the column shows what the previous card planned for
    // its next session. An empty list counts as none. The next column has no such fallback.
    rebuild_bumper_rows(current_bumpers_,
                        has_rubbers(own) || planned == nullptr ? own : planned->bumpers);
    rebuild_bumper_rows(next_bumpers_, card.suspension.shock.bumpers);
    // Must follow the filling of both columns, because the curves are computed from the inputs.
    update_shock_plot();
}

void ShockTab::copy_to_session() {
    SessionSetup& card = session();
    copy_columns(SHOCK_FIELDS, shock_prev_entries_, shock_entries_, card.suspension.shock_current,
                 card.suspension.shock, card.geometry);
    // Replaces the whole list, so rubbers carried over from the previous card become this card's
    // own once copied.
    card.suspension.shock_current.bumpers = saved_bumpers(current_bumpers_);
    card.suspension.shock.bumpers = saved_bumpers(next_bumpers_);
}

CurveResult ShockTab::calculate_curve(bool current) const {
    // The "prev" entries are the current-session column: they are filled from shock_current and
    // copied back to it.
    const ColumnEntries& entries = current ? shock_prev_entries_ : shock_entries_;
    ShockCurveInputs inputs;
    inputs.spring_rate = typed_text(entries, "spring_rate");
    inputs.spring_length_free = typed_text(entries, "spring_length_free");
    inputs.spring_length_installed = typed_text(entries, "spring_length_installed");
    inputs.preload_added = typed_text(entries, "preload_added");
    inputs.total_stroke = typed_text(entries, "total_stroke");
    inputs.counter_spring_k = typed_text(entries, "counter_spring_k");
    inputs.counter_spring_length = typed_text(entries, "counter_spring_length");
    // Rubber rows go in as typed, untrimmed and including half-filled ones, which saved_bumpers()
    // would skip.
    for (const auto& [height, rate] : (current ? current_bumpers_ : next_bumpers_).entries) {
        inputs.bump_rubbers.push_back({height->text().toStdString(), rate->text().toStdString()});
    }
    return shock_force_curve(inputs);
}

// Runs at the end of each fill and on the update button; adding a rubber row does not call it.
void ShockTab::update_shock_plot() {
    redraw_force_curves(
        *canvas_, [this](bool current) { return calculate_curve(current); },
        ui_text("shock_force_curve_title"), ERROR_PREFIX);
}

}  // namespace ombrivo
