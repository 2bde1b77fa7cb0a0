/*
 * Builds the maintenance inputs section by section, fills them from the card and keeps them in a
 * map from field name to input, which the copy, the readings and the lookup share. On a button
 * press the typed texts go to project_maintenance, and the projection that comes back is turned
 * into Italian result lines, pads first and fuel second. The helpers at the top only word results
 * or lay out widgets and hold no state. Setup has to run before anything else, because the
 * readings and the copy rely on the inputs, the race box and the result label it makes.
 */
#include "ui/sheet/maintenance_tab.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "calc/numbers.h"
#include "text/console.h"
#include "ui/common/appearance.h"
#include "ui/common/view_text.h"
#include "ui/common/widget_text.h"
#include "ui/dialogs/fuel_session_type_dialog.h"

namespace ombrivo {

namespace {

// Caps the width of the wrapped result label, so long fuel lines break instead of running across a
// wide window.
constexpr int RESULT_WRAP_WIDTH = 800;  // px
constexpr int ENTRY_MIN_WIDTH = 56;     // px

// The member that the input of field is bound to.
std::string MaintenanceSettings::*bound_member(std::string_view field) {
    // Because field is a string_view, the comparison goes by content and not by pointer. A linear
    // search is enough here, as it runs once per input while the tab is built.
    for (const MaintenanceTextField& text : MAINTENANCE_TEXT_FIELDS) {
        if (field == text.key) {
            return text.member;
        }
    }
    // An unknown name is a mistake in the section tables below, not bad user input. It surfaces
    // while the tab is being built, since add_entry is the caller.
    throw std::logic_error("no maintenance field " + std::string(field));
}

// A label at (row, column) with the entry of field just right of it.
struct LabelledEntry {
    // The position is the label's; the entry goes to column + 1, so two groups in one row must
    // start at least two columns apart, as at 0 and 2.
    int row;
    int column;
    const char* label_key;
    const char* field;
};

// The switch has no default, so a compiler can warn when a new position is added; the empty string
// after it only covers values outside the enum.
std::string_view pad_label(PadPosition position) {
    switch (position) {
        case PadPosition::front_left:
            return "Ant Sx";
        case PadPosition::front_right:
            return "Ant Dx";
        case PadPosition::rear:
            return "Post";
    }
    return "";
}

// The parse failure's message: the text as typed, and for the laps run, which take a point
// only, a reminder of that when the text holds a comma.
std::string failure_message(const UnreadableNumber& failure) {
    // For laps_run typed as "12,5" this gives "'12,5' non è un numero (usa il punto come
    // separatore decimale)". The same text in another field gets the first part only.
    std::string message = "'" + failure.text + "' non è un numero";
    if (failure.field == "laps_run" && failure.text.find(',') != std::string::npos) {
        message += " (usa il punto come separatore decimale)";
    }
    return message;
}

// What went beyond the range of a number, named as the result lines name it.
std::string beyond_range_message(FuelResult result) {
    switch (result) {
        case FuelResult::consumed:
            return "carburante consumato fuori scala";
        case FuelResult::effective_laps:
            return "giri effettivi fuori scala";
        case FuelResult::fuel_per_lap:
            return "consumo per giro fuori scala";
        case FuelResult::load:
            return "carico per la prossima sessione fuori scala";
        case FuelResult::laps_left:
        case FuelResult::none:
            break;
    }
    // The laps left share this return with none, so every path yields a message even when no
    // particular result is named.
    return "giri rimanenti fuori scala";
}

// An unreadable text takes precedence; beyond_range is consulted only when no parse failure is
// stored. The result area and the console both use this wording, so they agree.
std::string fuel_failure_message(const FuelProjection& fuel) {
    return fuel.failure ? failure_message(*fuel.failure) : beyond_range_message(fuel.beyond_range);
}

// Appends to lines and never clears it. A missing or unreadable minimum gives one line for all
// pads and ends there; otherwise each pad adds at most one line.
void pad_lines(const MaintenanceProjection& projection, QStringList& lines) {
    switch (projection.pads_status) {
        case PadsStatus::minimum_missing:
            lines << QStringLiteral(
                "PASTICCHE: Compila lo spessore minimo pasticche per calcolare i giri rimanenti.");
            return;
        case PadsStatus::minimum_invalid:
            // The failure is dereferenced unchecked, so minimum_invalid must always come with
            // pads_failure set.
            lines << to_qstring("PASTICCHE: Errore nei dati inseriti (" +
                                failure_message(*projection.pads_failure) + ").");
            return;
        case PadsStatus::ok:
            break;
    }
    for (const PadProjection& pad : projection.pads) {
        const std::string head = "PASTICCHE " + std::string(pad_label(pad.position));
        switch (pad.status) {
            // This pad is left out of the text without a note, while the others are still listed.
            case PadStatus::no_line:
                break;
            case PadStatus::no_wear:
                lines << to_qstring(head + ": Nessun consumo rilevato.");
                break;
            case PadStatus::wear:
                lines << to_qstring(head + ": Consumo: " + format_fixed(pad.wear_per_lap, 3) +
                                    " mm/giro. Rimanenti: " + format_whole_part(pad.laps_left) +
                                    " giri.");
                break;
        }
    }
}

// The first four states give one line and stop. The projected and failed states go on to the parts
// below, each with its own flag, so a calculation that failed late can still show what it had
// worked out, followed by the error.
void fuel_lines(const FuelProjection& fuel, QStringList& lines) {
    switch (fuel.status) {
        case FuelStatus::readings_missing:
            lines << QStringLiteral(
                "CARBURANTE: Compila i campi 'Kg Carburante Iniziale' e 'Kg Carburante Finale' per "
                "calcolare le proiezioni.");
            return;
        case FuelStatus::no_consumption:
            lines << QStringLiteral(
                "CARBURANTE: Nessun consumo carburante rilevato (carburante finale >= iniziale).");
            return;
        case FuelStatus::cancelled:
            lines << QStringLiteral("CARBURANTE: Calcolo annullato.");
            return;
        case FuelStatus::no_effective_laps:
            lines << QStringLiteral(
                "CARBURANTE: Giri effettivi calcolati <= 0 (controlla inlap/outlap).");
            return;
        case FuelStatus::projected:
        case FuelStatus::failed:
            break;
    }
    // The kind named here is that of the session just run; the load line below names the next one,
    // and the two may differ.
    if (fuel.has_consumption) {
        const std::string type = t(fuel.kinds.past_is_race ? "race" : "practice");
        lines << to_qstring("CARBURANTE (" + type + "): " + t("fuel_consumption") + ": " +
                            format_fixed(fuel.fuel_per_lap, 3) + " Kg/" + t("lap_abbr") + ". " +
                            t("remaining_laps_end_sess") + ": " +
                            format_whole_part(fuel.laps_left) + " " + t("laps_abbr") + ".");
    }
    if (fuel.has_load) {
        const std::string next_type = t(fuel.kinds.next_is_race ? "race" : "practice");
        // The bracket lists what is added to the planned laps: "+ in/out" for either kind, and "+
        // warmup" only when the next session is a race.
        lines << to_qstring("  -> " + t("fuel_load_next") + " (" + next_type + ", " +
                            format_whole_part(fuel.planned_laps) + " " + t("laps_abbr") +
                            " + in/out" + (fuel.kinds.next_is_race ? " + warmup): " : "): ") +
                            format_fixed(fuel.load, 2) + " Kg");
    }
    if (fuel.status == FuelStatus::failed) {
        lines << to_qstring("CARBURANTE: Errore nel calcolo del carburante (" +
                            fuel_failure_message(fuel) + ").");
    }
}

// The fuel projection's failure on the console, then its trace on standard error.
void report_fuel_failure(const FuelProjection& fuel) {
    const std::string message = fuel_failure_message(fuel);
    console_line("Fuel calc error: " + message);
    std::cerr << "Traceback of the fuel projection:\n";
    // A parse failure can name its field and text, while an out-of-range result has no single
    // input to blame, so the two traces differ.
    if (fuel.failure) {
        std::cerr << "  reading " << fuel.failure->field << ": '" << fuel.failure->text << "'\n"
                  << "InvalidNumber: " << message << '\n';
    } else {
        std::cerr << "  a result of the readings\n"
                  << "OutOfRange: " << message << '\n';
    }
    std::cerr.flush();
}

QLabel* bold_label(std::string_view key) {
    QLabel* label = plain_label(ui_text(key));
    set_pixel_font(label, 13, FontStyle::bold);
    return label;
}

QLabel* field_label(std::string_view key) {
    QLabel* label = plain_label(ui_text(key));
    set_pixel_font(label, 13);
    return label;
}

// A framed section with its bold title in row 0 across `columns` columns.
QGridLayout* add_section(QVBoxLayout* column, std::string_view title_key, int columns) {
    // The frame is made without a parent; adding it to the column's layout hands it to the content
    // widget, which then owns and deletes it.
    auto* section = new QFrame;
    set_surface(section, Colour::frame_inner, 6);
    auto* grid = new QGridLayout(section);
    grid->setContentsMargins(10, 8, 10, 10);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    QLabel* title = bold_label(title_key);
    // Replaces the 13 px font set by bold_label, so section titles stand out from the bold pad
    // headings.
    set_pixel_font(title, 14, FontStyle::bold);
    grid->addWidget(title, 0, 0, 1, columns, Qt::AlignLeft);
    column->addWidget(section);
    return grid;
}

// Lets Tab run through a grid row by row, left to right, whatever order its widgets were made
// in (the pad readings are made column by column, the race box after the row below it).
void tab_row_by_row(const QGridLayout* grid) {
    struct Cell {
        int row;
        int column;
        QWidget* widget;
    };
    std::vector<Cell> cells;
    for (int i = 0; i < grid->count(); ++i) {
        // Spacers and nested layouts have no widget, and widgets that Tab cannot reach would only
        // break the chain, so both are skipped.
        QWidget* widget = grid->itemAt(i)->widget();
        if (widget == nullptr || (widget->focusPolicy() & Qt::TabFocus) == 0) {
            continue;
        }
        int row = 0;
        int column = 0;
        int rows = 0;
        int columns = 0;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        cells.push_back({row, column, widget});
    }
    // Pairs compare by row first and then by column, so the race box at (2, 2) comes before the
    // entry at (3, 1) although it was added later.
    std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
        return std::pair(a.row, a.column) < std::pair(b.row, b.column);
    });
    // Links each widget to the one before it. Starting at 1 means a grid with no or one focusable
    // widget needs no special case.
    for (std::size_t i = 1; i < cells.size(); ++i) {
        QWidget::setTabOrder(cells[i - 1].widget, cells[i].widget);
    }
}

}  // namespace

// The default asker opens the real dialog and can be replaced later through set_asker. The base is
// constructed first, which setup needs, as it reads the session to fill the inputs.
MaintenanceTab::MaintenanceTab(const SheetEnvironment& environment, QWidget* parent)
    : SheetTab(environment, parent),
      asker_([](QWidget* window) { return FuelSessionTypeDialog::ask(window); }) {
    setup_maintenance_tab();
}

// The entry has no parent until the caller puts it in a layout, and the map never owns it. A field
// name used twice would leave only the later entry reachable, so each name must be used once.
QLineEdit* MaintenanceTab::make_var(const std::string& field, const std::string& value) {
    auto* entry = new QLineEdit(to_qstring(value));
    entry->setMinimumWidth(ENTRY_MIN_WIDTH);
    set_pixel_font(entry, 13);
    maint_vars_[field] = entry;
    return entry;
}

QLineEdit* MaintenanceTab::add_entry(QGridLayout* grid, int row, int column,
                                     const std::string& field, const QString& hint) {
    // The card's text is looked up before the entry is made, so an unknown field throws without
    // leaving a stray widget behind.
    QLineEdit* entry = make_var(field, session().maintenance.*bound_member(field));
    entry->setPlaceholderText(hint);
    grid->addWidget(entry, row, column);
    return entry;
}

// Creates the widgets and layouts once, from the constructor. The order matters in places: the
// rows must exist before maint_laps_run_var_ is looked up, and the tab order is set last, when
// every grid is complete.
void MaintenanceTab::setup_maintenance_tab() {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    set_surface(content, Colour::transparent);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(5, 5, 5, 5);
    column->setSpacing(5);
    // The scroll area takes ownership of content, which must already have its layout at this point
    // or it would not show up properly.
    scroll_->setWidget(content);
    page->addWidget(scroll_);

    // Labels keep their natural width; the entries share what is left.
    const auto add_rows = [this](QGridLayout* grid, std::initializer_list<LabelledEntry> rows) {
        for (const LabelledEntry& row : rows) {
            grid->addWidget(field_label(row.label_key), row.row, row.column);
            add_entry(grid, row.row, row.column + 1, row.field);
        }
    };
    const auto stretch_entries = [](QGridLayout* grid, std::initializer_list<int> columns) {
        for (int c : columns) {
            grid->setColumnStretch(c, 1);
        }
    };

    QGridLayout* discs = add_section(column, "maint_discs_title", 4);
    add_rows(discs, {{1, 0, "set_number", "brake_discs_sets"},
                     {1, 2, "min_thickness", "brake_discs_min"},
                     {2, 0, "new_thickness", "brake_discs_new"},
                     {2, 2, "rem_thickness", "brake_discs_rem"}});
    stretch_entries(discs, {1, 3});

    QGridLayout* pads = add_section(column, "maint_pads_title", 6);
    add_rows(pads, {{1, 0, "set_number", "brake_pads_sets"},
                    {1, 2, "min_thickness", "brake_pads_min"},
                    {1, 4, "new_thickness", "brake_pads_new"}});
    // The three arrays run in parallel: one index picks a pad's heading and its before and after
    // fields, so they must keep the same order.
    const std::array<const char*, 3> sides{"front_left", "front_right", "rear"};
    const std::array<const char*, 3> before{"pads_rem_before_fl", "pads_rem_before_fr",
                                            "pads_rem_before_r"};
    const std::array<const char*, 3> after{"pads_rem_after_fl", "pads_rem_after_fr",
                                           "pads_rem_after_r"};
    pads->addWidget(field_label("pads_rem_before"), 3, 0);
    pads->addWidget(field_label("pads_rem_after"), 4, 0);
    // Pad i sits in column i + 1, because column 0 holds the row labels. For i = 1 the heading
    // goes to row 2, column 2, with pads_rem_before_fr and pads_rem_after_fr below it in rows 3
    // and 4.
    for (int i = 0; i < 3; ++i) {
        pads->addWidget(bold_label(sides[i]), 2, i + 1);
        add_entry(pads, 3, i + 1, before[i], ui_text(sides[i]));
        add_entry(pads, 4, i + 1, after[i], ui_text(sides[i]));
    }
    // The three pad columns share the width, so the readings line up as a table.
    stretch_entries(pads, {1, 2, 3, 5});

    QGridLayout* chain = add_section(column, "maint_chain_title", 4);
    add_rows(chain, {{1, 0, "set_number", "chain_sets"},
                     {1, 2, "chain_pitch", "chain_pitch"},
                     {2, 0, "chain_links", "chain_links"},
                     {2, 2, "swingarm_length", "swingarm_length"},
                     {3, 0, "chain_slack", "chain_slack"}});
    stretch_entries(chain, {1, 3});

    QGridLayout* fuel = add_section(column, "maint_fuel_title", 4);
    add_rows(fuel, {{1, 0, "fuel_before", "fuel_before"}, {1, 2, "fuel_after", "fuel_after"}});
    stretch_entries(fuel, {1, 3});

    QGridLayout* predict = add_section(column, "maint_predict_title", 4);
    add_rows(predict, {{1, 0, "maint_laps_run", "laps_run"},
                       {2, 0, "inlap_outlap", "inlap_outlap"},
                       {3, 0, "target_fuel_rem", "target_fuel_rem"},
                       {3, 2, "target_laps_next", "target_laps_next"}});
    // A shortcut to an entry the map already holds; at() throws if the row above no longer creates
    // it.
    maint_laps_run_var_ = maint_vars_.at("laps_run");
    maint_is_race_var_ = new QCheckBox(ui_text("is_race_session"));
    set_pixel_font(maint_is_race_var_, 13);
    maint_is_race_var_->setChecked(session().maintenance.is_race);
    // Takes columns 2 and 3 of row 2, which the inlap_outlap row leaves free.
    predict->addWidget(maint_is_race_var_, 2, 2, 1, 2);
    stretch_entries(predict, {1, 3});

    maint_btn_calc_ = new QPushButton(ui_text("maint_btn_calc"));
    set_pixel_font(maint_btn_calc_, 13);
    set_button_style(maint_btn_calc_, ButtonStyle::theme);
    // Inside a dialog a push button is auto-default, and Enter in an input could press it;
    // switching this off leaves the projection to a deliberate press.
    maint_btn_calc_->setAutoDefault(false);
    maint_btn_calc_->setMinimumSize(200, 30);
    connect(maint_btn_calc_, &QPushButton::clicked, this,
            [this] { calculate_maintenance_projections(); });
    // Gives the button's row 50 px: its 30 px minimum height plus 10 px above and below.
    predict->setRowMinimumHeight(4, 30 + 2 * 10);
    predict->addWidget(maint_btn_calc_, 4, 0, 1, 4, Qt::AlignHCenter | Qt::AlignVCenter);

    maint_result_lbl_ = plain_label({});
    set_pixel_font(maint_result_lbl_, 13);
    maint_result_lbl_->setWordWrap(true);
    maint_result_lbl_->setMaximumWidth(RESULT_WRAP_WIDTH);
    maint_result_lbl_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Lets the user select and copy the result text with the mouse.
    maint_result_lbl_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    predict->addWidget(maint_result_lbl_, 5, 0, 1, 4);

    // The stretch takes up spare height at the bottom, so the sections stay together at the top of
    // a tall window.
    column->addStretch(1);
    for (const QGridLayout* grid : {discs, pads, chain, fuel, predict}) {
        tab_row_by_row(grid);
    }
}

void MaintenanceTab::copy_to_session() {
    MaintenanceSettings& card = session().maintenance;
    // Every text field but warmup_laps has an input; the card keeps what it holds there.
    for (const MaintenanceTextField& text : MAINTENANCE_TEXT_FIELDS) {
        if (const QLineEdit* entry = maint_var(text.key)) {
            card.*text.member = trimmed_text(entry->text());
        }
    }
    // The race flag is a bool and not one of the text fields, so the loop above does not reach it.
    card.is_race = maint_is_race_var_->isChecked();
}

void MaintenanceTab::set_asker(Asker asker) {
    asker_ = std::move(asker);
}

QLineEdit* MaintenanceTab::maint_var(std::string_view field) const {
    // The map's std::less<> comparator lets a string_view be looked up without building a
    // std::string. Using find instead of operator[] also keeps unknown names from being added as
    // null entries.
    const auto found = maint_vars_.find(field);
    return found == maint_vars_.end() ? nullptr : found->second;
}

// Passes the texts on exactly as typed, without the trimming done by the copy, so error messages
// can quote what the user sees in the input.
MaintenanceReadings MaintenanceTab::readings() const {
    const auto raw = [this](std::string_view field) {
        // The lookup is not checked, so every name used below must have been given an entry during
        // setup; removing an input there means removing its reading here too.
        return maint_vars_.find(field)->second->text().toStdString();
    };
    MaintenanceReadings r;
    r.laps_run = maint_laps_run_var_->text().toStdString();
    r.brake_pads_min = raw("brake_pads_min");
    r.pads_rem_before_fl = raw("pads_rem_before_fl");
    r.pads_rem_before_fr = raw("pads_rem_before_fr");
    r.pads_rem_before_r = raw("pads_rem_before_r");
    r.pads_rem_after_fl = raw("pads_rem_after_fl");
    r.pads_rem_after_fr = raw("pads_rem_after_fr");
    r.pads_rem_after_r = raw("pads_rem_after_r");
    r.fuel_before = raw("fuel_before");
    r.fuel_after = raw("fuel_after");
    r.inlap_outlap = raw("inlap_outlap");
    r.target_laps_next = raw("target_laps_next");
    r.target_fuel_rem = raw("target_fuel_rem");
    return r;
}

QString MaintenanceTab::projection_text(const MaintenanceProjection& projection) const {
    QStringList lines;
    pad_lines(projection, lines);
    fuel_lines(projection.fuel, lines);
    return lines.join('\n');
}

// Works in three steps: project, leave early with an error when the laps run cannot be used, then
// format and show the rest. Each path ends in show_result, so an older result never stays on
// screen after a press.
void MaintenanceTab::calculate_maintenance_projections() {
    try {
        // The question is passed as a callback, so whether and when to ask is decided inside the
        // projection. With no asker set it returns nothing, the same answer as a prompt that was
        // not confirmed.
        const MaintenanceProjection projection = project_maintenance(readings(), [this] {
            return asker_ ? asker_(window()) : std::optional<SessionKinds>();
        });
        switch (projection.laps_status) {
            case LapsRunStatus::empty:
                return show_result(ui_text("err_enter_laps"), true);
            case LapsRunStatus::not_a_number:
                // Only this state reads laps_failure, which must be set along with it.
                return show_result(
                    to_qstring("Errore: " + failure_message(*projection.laps_failure)), true);
            case LapsRunStatus::not_positive:
                return show_result(ui_text("err_laps_gt_zero"), true);
            case LapsRunStatus::ok:
                break;
        }
        const QString text = projection_text(projection);
        // A fuel failure does not discard the pad lines: the text already carries the error, and
        // the details go to the console as well.
        if (projection.fuel.status == FuelStatus::failed) {
            report_fuel_failure(projection.fuel);
        }
        show_result(text, false);
    } catch (const std::exception& e) {
        show_result(to_qstring(std::string("Errore: ") + e.what()), true);
    } catch (...) {
        show_result(QStringLiteral("Errore: errore sconosciuto"), true);
    }
}

// Sets the colour on each call, so a good result after an error does not keep the error colour.
void MaintenanceTab::show_result(const QString& text, bool failed) {
    set_text_colour(maint_result_lbl_, failed ? Colour::error_text : Colour::positive_text);
    set_plain_text(maint_result_lbl_, text);
}

}  // namespace ombrivo
