/*
 * Builds the start screen's header and new-archive form, and turns the filled form into a stored
 * archive. The constructor lays out one root widget through create_widgets, then scans the
 * workspace at once or leaves the scan to paintEvent. The form's wheel size sets both tyre
 * selections, the tyre dialogs replace one of them, and create_archive reads the selections
 * together with the input widgets. A language change goes through refresh_ui, which swaps the root
 * for a new one, so widget pointers in w_ are valid for one build. The listener is disconnected
 * before the view goes away, so that no rebuild reaches a view waiting for deletion.
 */
#include "ui/start/start_screen.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "models/archive_config.h"
#include "models/json_access.h"
#include "models/session_setup.h"
#include "ui/common/appearance.h"
#include "ui/common/choice_box.h"
#include "ui/common/choice_menu.h"
#include "ui/common/fitted_button.h"
#include "ui/common/guarded_action.h"
#include "ui/common/option_menu.h"
#include "ui/common/prompts.h"
#include "ui/common/segmented_button.h"
#include "ui/common/shell_controls.h"
#include "ui/common/view_lifetime.h"
#include "ui/common/view_text.h"
#include "ui/common/widget_text.h"
#include "ui/dialogs/multi_select_dialog.h"
#include "version.h"

namespace ombrivo {
namespace {

constexpr const char* LOGO_FILE = "logo.png";
constexpr int LOGO_SIDE = 90;
constexpr int SELECT_BUTTON_WIDTH = 100;
// Serves both as the text the wheel box first shows and as the size of the first default tyre
// selections, so it has to stay one of the items given to that box.
constexpr const char* INITIAL_WHEEL_SIZE = "17";

QLabel* text_label(const QString& text, int pixel_size, FontStyle style = FontStyle::normal) {
    QLabel* label = plain_label(text);
    set_pixel_font(label, pixel_size, style);
    return label;
}

// The form's two columns share the width equally whatever their contents ask for.
void share_width(QWidget* widget) {
    // With the Ignored policy the layout disregards the widget's size hint, so two widgets in
    // columns of equal stretch get equal widths even if one holds a much longer text.
    QSizePolicy policy = widget->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    widget->setSizePolicy(policy);
}

}  // namespace

StartScreen::StartScreen(QWidget* parent, FileManager& file_manager,
                         ArchiveLoaded on_archive_loaded_callback)
    : QFrame(parent),
      file_manager_(file_manager),
      on_archive_loaded_(std::move(on_archive_loaded_callback)) {
    // This layout must exist before create_widgets runs, which adds the root to it through
    // layout().
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    create_widgets();
    // window() is the top-level widget this view sits in, so a view built into a window already on
    // screen scans straight away.
    if (window()->isVisible()) {
        refresh_archives_list();
    } else {
        first_scan_pending_ = true;
    }
}

// Several paints may come before the queued call runs, and each queues its own, so the flag is
// tested once more inside the call. Passing this as the timer's context drops the call if the view
// is deleted first.
void StartScreen::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (first_scan_pending_) {
        // Queued, so the scan runs once this first paint has reached the screen.
        QTimer::singleShot(0, this, [this] {
            if (first_scan_pending_) {
                refresh_archives_list();
            }
        });
    }
}

// Uses the same file and side length as create_header, so that the picture read ahead is the one
// the header asks for.
LogoReadAhead StartScreen::read_logo_ahead() {
    return preload_logo(LOGO_FILE, LOGO_SIDE);
}

// Covers a view deleted without destroy(), for instance by its parent; after destroy() this is a
// second disconnect.
StartScreen::~StartScreen() {
    listener_.disconnect();
}

void StartScreen::destroy() {
    // Comes before the deferred deletion: a language change in between would otherwise call
    // refresh_ui on a view that is on its way out.
    listener_.disconnect();
    dispose_later(this);
}

// Needs the old root to be handed to dispose_later first, as refresh_ui does, because the pointer
// to it is overwritten here. The tyre selections are reset too, through create_form_panel.
void StartScreen::create_widgets() {
    archives_data_.clear();
    selected_archive_path_.reset();
    // These entries point at cards owned by the previous list, so they are dropped before that
    // list can be deleted.
    archive_buttons_.clear();
    updating_filters_ = false;

    // Clears the pointers without deleting anything; the old widgets still belong to the old root.
    // A widget that is not built this time, such as the logo, stays null.
    w_ = Widgets{};
    // Built from the top down, each part inside its final parent: under the application's
    // stylesheet every move of a finished subtree to a new parent restyles all of it again.
    w_.root = new QWidget(this);
    layout()->addWidget(w_.root);
    auto* grid = new QGridLayout(w_.root);
    grid->setContentsMargins(20, 10, 20, 14);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(10);
    grid->addWidget(create_header(w_.root), 0, 0, 1, 2);
    QWidget* form = create_form_panel(w_.root);
    QWidget* list = create_list_panel(w_.root);
    share_width(form);
    share_width(list);
    grid->addWidget(form, 1, 0);
    grid->addWidget(list, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // Spare height goes to the row of the two panels, so the header keeps its own height.
    grid->setRowStretch(1, 1);
}

QWidget* StartScreen::create_header(QWidget* parent) {
    auto* header = new QWidget(parent);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);

    // When no picture comes back, the header is built without a logo label and w_.logo remains
    // null, so users of that pointer have to check it.
    logo_img_ = load_logo(LOGO_FILE, LOGO_SIDE, "Error loading logo on start screen:");
    if (logo_img_) {
        w_.logo = new QLabel;
        w_.logo->setPixmap(*logo_img_);
        w_.logo->setFixedSize(LOGO_SIDE, LOGO_SIDE);
        row->addWidget(w_.logo);
    }
    w_.app_name = text_label(ui_text("app_name"), 28, FontStyle::bold);
    row->addWidget(w_.app_name);
    w_.version = text_label(QStringLiteral("v") + QLatin1String(VERSION), 13, FontStyle::bold);
    set_text_colour(w_.version, Colour::accent_fixed_text);
    row->addWidget(w_.version);
    row->addStretch(1);
    w_.language_menu =
        make_language_menu(header, [this](const QString& code) { change_language(code); });
    row->addWidget(w_.language_menu);
    return header;
}

// Hands back the panel and, through column, the layout that its caller fills.
QFrame* StartScreen::create_panel(QWidget* parent, QVBoxLayout*& column) {
    auto* panel = new QFrame(parent);
    set_surface(panel, Colour::panel, 12);
    column = new QVBoxLayout(panel);
    column->setContentsMargins(20, 12, 20, 14);
    column->setSpacing(6);
    return panel;
}

QWidget* StartScreen::create_form_panel(QWidget* parent) {
    QVBoxLayout* column = nullptr;
    QFrame* panel = create_panel(parent, column);
    column->addWidget(text_label(ui_text("create_new_sheet"), 18, FontStyle::bold));

    // The form scrolls when the window is too low for it (the smallest window is).
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // No sideways scrolling is needed, since the labels and inputs take whatever width their
    // column has and long labels wrap.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    auto* form = new QWidget;
    scroll->setWidget(form);
    form->setAutoFillBackground(false);  // setWidget turns it on: let the panel show through
    auto* grid = new QGridLayout(form);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // The next free grid row, shared by the two helpers below: a heading takes a row across both
    // columns, a field takes one row for label and input. The rider heading is row 0 and its three
    // fields are rows 1 to 3, so the bike heading lands in row 4.
    int row = 0;
    const auto heading = [&](const char* key) {
        QLabel* label = text_label(ui_text(key), 14, FontStyle::bold);
        // The first heading sits flush with the top; later ones get 6 px above them to set their
        // group apart.
        label->setContentsMargins(0, row == 0 ? 0 : 6, 0, 0);
        grid->addWidget(label, row++, 0, 1, 2);
    };
    // Returns the input with its own type, so a call can create the widget, place it and store it
    // in w_ in one statement.
    const auto field = [&](const char* key, auto* input) {
        QLabel* label = plain_label(ui_text(key));
        // A long label takes a second line rather than losing its end in a narrow window.
        label->setWordWrap(true);
        share_width(label);
        share_width(input);
        grid->addWidget(label, row, 0);
        grid->addWidget(input, row++, 1);
        return input;
    };
    const auto choice_box = [](const QStringList& items, const QString& shown) {
        auto* box = new ChoiceBox(items);
        box->set_text(shown);
        return box;
    };
    // Sets button and summary in the caller's variables by reference, then places the pair as one
    // field, so both share the right column.
    const auto tyre_row = [&](const char* key, QPushButton*& button, QLabel*& summary) {
        auto* cell = new QWidget(form);
        auto* line = new QHBoxLayout(cell);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        button = new FittedButton(ui_text("select_btn"), 13, FontStyle::normal);
        button->setFixedWidth(SELECT_BUTTON_WIDTH);
        line->addWidget(button);
        summary = plain_label(ui_text("none_selected"));
        summary->setWordWrap(true);
        set_pixel_font(summary, 11);
        share_width(summary);
        line->addWidget(summary, 1);
        field(key, cell);
    };

    heading("rider_info");
    w_.entry_rider_name = field("rider_name", new QLineEdit);
    w_.entry_rider_surname = field("rider_surname", new QLineEdit);
    w_.cmb_rider_cat = field(
        "rider_level",
        choice_box({ui_text("level_amateur"), ui_text("level_pro")}, ui_text("level_amateur")));

    heading("bike_info");
    // Brand and model start without suggestions; the workspace scan supplies them later.
    w_.entry_bike_brand = field("bike_brand", choice_box({}, {}));
    w_.entry_bike_model = field("bike_model", choice_box({}, {}));
    w_.entry_bike_year = field("bike_year", new QLineEdit);
    w_.entry_bike_chassis = field("bike_chassis", new QLineEdit);
    w_.cmb_bike_fuel =
        field("bike_fuel", choice_box({ui_text("fuel_injection"), ui_text("fuel_carburetor")},
                                      ui_text("fuel_injection")));
    w_.cb_bike_slipper =
        field("bike_slipper", new QCheckBox(literal_button_text(ui_text("bike_slipper_yes"))));
    w_.cmb_bike_wheels = field("bike_wheels", choice_box({"10", "12", "17"}, INITIAL_WHEEL_SIZE));
    // Picking a wheel size replaces both tyre selections with that size's defaults, including
    // choices saved from a dialog.
    connect(w_.cmb_bike_wheels, &ChoiceBox::picked, this,
            [this](const QString& size) { update_allowed_tyres_options(size); });
    tyre_row("tyre_front_reg", w_.btn_select_front_tyres, w_.lbl_selected_front_tyres);
    tyre_row("tyre_rear_reg", w_.btn_select_rear_tyres, w_.lbl_selected_rear_tyres);
    connect(w_.btn_select_front_tyres, &QPushButton::clicked, this,
            [this] { open_front_tyres_dialog(); });
    connect(w_.btn_select_rear_tyres, &QPushButton::clicked, this,
            [this] { open_rear_tyres_dialog(); });
    // Gives the selections their first values. It has to follow both tyre_row calls, because it
    // writes to the summary labels they create.
    update_allowed_tyres_options(INITIAL_WHEEL_SIZE);

    heading("track_info");
    w_.entry_track_name = field("track_name", new QLineEdit);
    w_.entry_organizer = field("track_organizer", new QLineEdit);
    // After the last field row is 17, an empty row that takes the spare height and keeps the
    // fields together at the top.
    grid->setRowStretch(row, 1);

    w_.btn_create = new FittedButton(ui_text("init_sheet"), 14, FontStyle::bold);
    set_button_style(w_.btn_create, ButtonStyle::accent);
    w_.btn_create->setMinimumHeight(36);
    connect(w_.btn_create, &QPushButton::clicked, this, [this] { create_archive(); });
    column->addWidget(w_.btn_create);
    return panel;
}

void StartScreen::create_archive() {
    const std::string rider_name = trimmed_text(w_.entry_rider_name->text());
    const std::string rider_surname = trimmed_text(w_.entry_rider_surname->text());
    const std::string rider_level = trimmed_text(w_.cmb_rider_cat->text());
    const std::string bike_brand = trimmed_text(w_.entry_bike_brand->text());
    const std::string bike_model = trimmed_text(w_.entry_bike_model->text());
    const std::string bike_year = trimmed_text(w_.entry_bike_year->text());
    const std::string chassis_number = trimmed_text(w_.entry_bike_chassis->text());
    const std::string track_name = trimmed_text(w_.entry_track_name->text());
    const std::string organizer = trimmed_text(w_.entry_organizer->text());
    const std::string fuel_system = w_.cmb_bike_fuel->text().toStdString();
    const std::string wheel_size = w_.cmb_bike_wheels->text().toStdString();
    const bool has_slipper_clutch = w_.cb_bike_slipper->isChecked();
    // Taken from the selections themselves, not from the summary labels, whose text is made for
    // display.
    const std::string front_summary = stored_summary(front_selection_);
    const std::string rear_summary = stored_summary(rear_selection_);

    // Rider name, bike model and track name are required; the other fields may be stored empty.
    // The check comes before any storage call, so a refused form leaves nothing on disk.
    if (rider_name.empty() || bike_model.empty() || track_name.empty()) {
        prompts().error(this, ui_text("err_missing_required_fields"),
                        ui_text("err_missing_fields_msg"));
        return;
    }
    // The action captures the locals by reference, so it has to finish before create_archive
    // returns.
    run_guarded(this, "error_create_sheet_title", "error_create_sheet_msg", [&] {
        ArchiveConfig values;
        values.rider.name = rider_name;
        values.rider.surname = rider_surname;
        values.rider.category = rider_level;
        Bike& bike = values.bike;
        bike.brand = bike_brand;
        bike.model = bike_model;
        bike.year = bike_year;
        bike.chassis_number = chassis_number;
        bike.has_slipper_clutch = has_slipper_clutch;
        bike.fuel_system = fuel_system;
        bike.wheel_size = wheel_size;
        bike.allowed_tyres_front = front_summary;
        bike.allowed_tyres_rear = rear_summary;
        bike.allowed_front_brands = text_list(front_selection_.brands);
        bike.allowed_front_sizes = text_list(front_selection_.sizes);
        bike.allowed_front_compounds = text_list(front_selection_.compounds);
        bike.allowed_rear_brands = text_list(rear_selection_.brands);
        bike.allowed_rear_sizes = text_list(rear_selection_.sizes);
        bike.allowed_rear_compounds = text_list(rear_selection_.compounds);
        values.track.name = track_name;
        values.organizer = organizer;
        const ArchiveConfig config = ArchiveConfig::make(std::move(values));

        const std::string archive_dir = file_manager_.create_new_archive(config);
        // The new archive gets session 1 before it is opened. The session is saved into the folder
        // that create_new_archive returned, so that call must come first.
        const SessionSetup first = SessionSetup::make(1, t("default_session_name"));
        file_manager_.save_session(archive_dir, first);
        // On success the main window takes this view down; nothing of it runs afterwards.
        on_archive_loaded_(archive_dir);
    });
}

void StartScreen::change_theme(const QString& value) {
    apply_theme_choice(value);
}

void StartScreen::change_language(const QString& value) {
    apply_language_choice(value);
}

void StartScreen::refresh_ui() {
    // The old root may hold the language menu whose pick is running: delete it later.
    dispose_later(w_.root);
    create_widgets();
    // Scans directly, without waiting for a paint, because create_widgets has just emptied the
    // archive data and the new list.
    refresh_archives_list();
}

void StartScreen::update_allowed_tyres_options(const QString& wheel_size) {
    const std::string size = wheel_size.toStdString();
    front_selection_ = default_selection(DEFAULT_FRONT_SELECTION, size);
    update_front_tyres_label();
    rear_selection_ = default_selection(DEFAULT_REAR_SELECTION, size);
    update_rear_tyres_label();
}

void StartScreen::open_front_tyres_dialog() {
    open_tyres_dialog(true);
}

void StartScreen::open_rear_tyres_dialog() {
    open_tyres_dialog(false);
}

// The wheel size is read when the dialog opens and decides which tyres it offers; the axle's
// current selection is passed in as its starting state.
void StartScreen::open_tyres_dialog(bool front) {
    const std::string wheel_size = w_.cmb_bike_wheels->text().toStdString();
    const auto structure =
        tyre_structure_for(front ? TYRE_STRUCTURE_FRONT : TYRE_STRUCTURE_REAR, wheel_size);
    // The dialog reports back later, when this view may already be deleted. The guarded pointer
    // then reads as null and the result is dropped.
    QPointer<StartScreen> self(this);
    const auto on_save = [self, front](const TyreSelection& result) {
        if (self.isNull()) {
            return;
        }
        front ? self->on_front_tyres_saved(result) : self->on_rear_tyres_saved(result);
    };
    // The titles are fixed texts of the rules dialog, in Italian in every language.
    new MultiSelectDialog(this,
                          front ? QStringLiteral("Regolamento Gomme Anteriore")
                                : QStringLiteral("Regolamento Gomme Posteriore"),
                          structure, front ? front_selection_ : rear_selection_, on_save);
}

// Changes the form's state but writes nothing to storage; the selection reaches an archive when
// create_archive runs.
void StartScreen::on_front_tyres_saved(const TyreSelection& result) {
    front_selection_ = result;
    update_front_tyres_label();
}

void StartScreen::on_rear_tyres_saved(const TyreSelection& result) {
    rear_selection_ = result;
    update_rear_tyres_label();
}

void StartScreen::update_front_tyres_label() {
    set_plain_text(w_.lbl_selected_front_tyres, to_qstring(selection_label(front_selection_)));
}

void StartScreen::update_rear_tyres_label() {
    set_plain_text(w_.lbl_selected_rear_tyres, to_qstring(selection_label(rear_selection_)));
}

}  // namespace ombrivo
