/*
 * Shows one open archive: a sidebar with its profile and sessions, beside a content area holding
 * the active session's sheet or a welcome text. The archive is loaded into config_ and sessions_,
 * and the widgets are built from these, so refresh_ui can rebuild them without reading the disk.
 * Cards are shared pointers that the sheet also receives. Saves go to the file manager first and
 * to sessions_ and the sidebar afterwards, and active_session_id_ decides which row is highlighted
 * and which sheet a rebuild reopens. Exceptions from user actions are turned into error boxes here
 * instead of travelling on into Qt.
 */
#include "ui/workspace/app_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "calc/session_preparation.h"
#include "storage/file_manager.h"
#include "text/console.h"
#include "ui/common/appearance.h"
#include "ui/common/elided_label.h"
#include "ui/common/guarded_action.h"
#include "ui/common/option_menu.h"
#include "ui/common/prompts.h"
#include "ui/common/segmented_button.h"
#include "ui/common/shell_controls.h"
#include "ui/common/single_slot.h"
#include "ui/common/view_lifetime.h"
#include "ui/common/view_text.h"
#include "ui/common/widget_text.h"
#include "ui/common/wrapped_label.h"
#include "ui/workspace/session_list.h"
#include "ui/workspace/session_wizard.h"
#include "version.h"

namespace ombrivo {

namespace {

constexpr int SIDEBAR_WIDTH = 190;  // px, at least
constexpr int INFO_WRAP = 170;      // px
constexpr int INFO_LINES = 11;      // lines of the profile block shown at once

// Stands in for an empty optional value, so that its line in the profile block is not left bare
// after the label.
QString or_dash(const std::string& value) {
    return value.empty() ? QStringLiteral("-") : to_qstring(value);
}

// Runs a user action; a failure it did not report itself becomes an error box, so nothing
// leaves the Qt slot that called it.
void run_action(QWidget* parent, const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        prompts().error(parent, ui_text("error"), to_qstring(e.what()));
    } catch (...) {
        // Something thrown that is not a std::exception carries no text to show, so the general
        // error text serves as the message too.
        prompts().error(parent, ui_text("error"), ui_text("error"));
    }
}

// Moves each session into a shared card, keeping the order. A sheet can thus hold on to its card
// even after sessions_ has been replaced by a reload.
std::vector<std::shared_ptr<SessionSetup>> shared_cards(std::vector<SessionSetup> sessions) {
    std::vector<std::shared_ptr<SessionSetup>> cards;
    cards.reserve(sessions.size());
    for (SessionSetup& session : sessions) {
        cards.push_back(std::make_shared<SessionSetup>(std::move(session)));
    }
    return cards;
}

}  // namespace

// Loads before building, because create_widgets reads config_ and sessions_. Nothing here catches
// a failed load: the exception leaves the constructor and no window comes into being. With
// sessions present, the last one loaded is opened.
AppWindow::AppWindow(QWidget* parent, std::string archive_path, FileManager& file_manager,
                     std::function<void()> on_close_archive_callback)
    : QFrame(parent),
      archive_path_(std::move(archive_path)),
      file_manager_(file_manager),
      on_close_archive_(std::move(on_close_archive_callback)) {
    LoadedArchive loaded = file_manager_.load_archive(archive_path_);
    config_ = std::move(loaded.config);
    sessions_ = shared_cards(std::move(loaded.sessions));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    create_widgets();
    if (!sessions_.empty()) {
        load_session_detail(sessions_.back()->session_id);
    } else {
        show_empty_state();
    }
}

AppWindow::~AppWindow() {
    // Disconnected first, so that no notification arrives while the view is being taken apart.
    // Left to the base class destructor, the children would be deleted only after this class's
    // members were already gone.
    listener_.disconnect();
    // The sheet and the wizard read this view's members: they go first.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

// Called by the constructor and again by refresh_ui. Everything visible hangs below body_, so
// disposing of that one widget removes the whole interface. The window's own layout must already
// exist, as body_ is added to it.
void AppWindow::create_widgets() {
    body_ = new QWidget(this);
    layout()->addWidget(body_);
    auto* grid = new QGridLayout(body_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(build_sidebar(), 0, 0);
    content_container_ = new SingleSlot;
    grid->addWidget(content_container_, 0, 1);
    grid->setColumnMinimumWidth(0, SIDEBAR_WIDTH);
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);
    // Comes last because it fills session_list_, which build_sidebar creates.
    populate_session_list();
}

QWidget* AppWindow::build_sidebar() {
    auto* sidebar = new QFrame;
    set_surface(sidebar, Colour::sidebar);
    sidebar->setMinimumWidth(SIDEBAR_WIDTH);
    // Keeps the sidebar at its own width, never below the minimum, while the content column takes
    // all the remaining space.
    sidebar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(sidebar);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(10);

    column->addWidget(build_header());
    column->addWidget(build_info_card());

    new_session_button_ = new QPushButton(ui_text("new_session"));
    set_button_style(new_session_button_, ButtonStyle::accent);
    set_pixel_font(new_session_button_, 13, FontStyle::bold);
    new_session_button_->setMinimumHeight(36);
    connect(new_session_button_, &QPushButton::clicked, this, [this] { open_wizard(); });
    column->addWidget(new_session_button_);

    session_list_ = new SessionList(ui_text("sessions_available"), ui_text("no_sessions"));
    // The id is captured by value, and run_action catches whatever opening the sheet throws.
    connect(session_list_, &SessionList::picked, this,
            [this](std::int64_t id) { run_action(this, [this, id] { load_session_detail(id); }); });
    column->addWidget(session_list_, 1);

    column->addWidget(build_footer());
    return sidebar;
}

QWidget* AppWindow::build_header() {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    // The logo is optional: without it the titles have the row to themselves. The stretches above
    // and below keep them centred vertically beside the picture.
    if (const auto logo = load_logo("logo.png", 100, "Error loading logo in app window sidebar:")) {
        auto* image = new QLabel;
        image->setPixmap(*logo);
        image->setFixedSize(100, 100);
        row->addWidget(image);
    }
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addStretch(1);
    QLabel* name = plain_label(ui_text("app_name"));
    set_pixel_font(name, 20, FontStyle::bold);
    titles->addWidget(name);
    QLabel* version = plain_label(QStringLiteral("v") + QString::fromUtf8(VERSION));
    set_pixel_font(version, 11, FontStyle::bold);
    set_text_colour(version, Colour::accent_fixed_text);
    titles->addWidget(version);
    titles->addStretch(1);
    row->addLayout(titles, 1);
    return header;
}

// Builds the track name and the scrolling profile block from config_. The texts are read once, so
// a changed profile shows up only after the sidebar is built again.
QWidget* AppWindow::build_info_card() {
    auto* card = new QFrame;
    info_card_ = card;
    set_surface(card, Colour::card, 8);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(6);

    // The card stays compact so that the session list keeps its room: the track name takes one
    // line, the block below at most INFO_LINES; the whole of both is the card's tooltip, and the
    // block scrolls inside the card. Its width is the same whatever the profile holds: the track
    // name is cut with an ellipsis, a word too long for a line of the block breaks inside, and
    // the room of the block's scroll bar is kept whether it shows or not.
    auto* track = new ElidedLabel(to_qstring(config_.track.name).toUpper());
    track_label_ = track;
    set_pixel_font(track_label_, 14, FontStyle::bold);
    track_label_->setFixedWidth(INFO_WRAP);
    column->addWidget(track_label_);

    const QString summary = profile_summary();
    info_label_ = new WrappedLabel(summary);
    set_pixel_font(info_label_, 11);
    set_text_colour(info_label_, Colour::detail_text);
    info_label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    info_label_->setFixedWidth(INFO_WRAP);
    // A wrapped label does not tell its layout how tall it gets: it asks for its height.
    const int natural = info_label_->heightForWidth(INFO_WRAP);
    info_label_->setMinimumHeight(natural);

    auto* info_scroll = new QScrollArea;
    info_scroll->setFrameShape(QFrame::NoFrame);
    info_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    info_scroll->setWidgetResizable(true);
    info_scroll->setWidget(info_label_);
    // setWidget turns the label's fill on; the card's surface shows through instead.
    info_scroll->viewport()->setAutoFillBackground(false);
    info_label_->setAutoFillBackground(false);
    // The block is as tall as its text, up to the cap. At 14 px a line the cap is 154 px: ten
    // unwrapped lines need 140 px and fit exactly, while thirteen lines after wrapping need 182 px
    // and scroll within 154.
    const int cap = INFO_LINES * QFontMetrics(info_label_->font()).lineSpacing();
    info_scroll->setFixedHeight(std::min(natural, cap));
    info_scroll->setFixedWidth(INFO_WRAP + info_scroll->verticalScrollBar()->sizeHint().width());
    column->addWidget(info_scroll);

    set_plain_tooltip(card, track->text() + QLatin1Char('\n') + summary);
    // The name gets the same tooltip as the card, so pointing at the cut text also shows the whole
    // profile.
    track->setToolTip(card->toolTip());
    return card;
}

// Gives one "label: value" line per entry, in the order of the table. A wheel size gets an inch
// mark, so 17 reads 17", but an empty one becomes a plain dash without the mark.
QString AppWindow::profile_summary() const {
    const Rider& rider = config_.rider;
    const Bike& bike = config_.bike;
    const std::pair<const char*, QString> lines[] = {
        {"sidebar_rider", to_qstring(rider.name + " " + rider.surname)},
        {"sidebar_bike", to_qstring(bike.brand + " " + bike.model)},
        {"sidebar_chassis", or_dash(bike.chassis_number)},
        {"sidebar_slipper", ui_text(bike.has_slipper_clutch ? "sidebar_yes" : "sidebar_no")},
        {"sidebar_fuel", or_dash(bike.fuel_system)},
        {"sidebar_wheels", bike.wheel_size.empty()
                               ? QStringLiteral("-")
                               : to_qstring(bike.wheel_size) + QLatin1Char('"')},
        {"sidebar_tyres_front", or_dash(bike.allowed_tyres_front)},
        {"sidebar_tyres_rear", or_dash(bike.allowed_tyres_rear)},
        {"sidebar_date", to_qstring(config_.date_created)},
        {"sidebar_organizer", or_dash(config_.organizer)},
    };
    QStringList texts;
    for (const auto& [key, value] : lines) {
        texts << ui_text(key) + QStringLiteral(": ") + value;
    }
    return texts.join(QLatin1Char('\n'));
}

QWidget* AppWindow::build_footer() {
    auto* footer = new QWidget;
    auto* column = new QVBoxLayout(footer);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    language_menu_ = make_language_menu(footer, [this](const QString& value) {
        run_action(this, [this, value] { change_language(value); });
    });
    column->addWidget(language_menu_);
    theme_switch_ = make_theme_switch(footer, [this](const QString& value) {
        run_action(this, [this, value] { change_theme(value); });
    });
    column->addWidget(theme_switch_);
    close_button_ = new QPushButton(ui_text("close_archive"));
    set_button_style(close_button_, ButtonStyle::neutral_strong);
    connect(close_button_, &QPushButton::clicked, this, [this] {
        run_action(this, [this] {
            // The callback may be empty, and calling an empty std::function would throw.
            if (on_close_archive_) {
                on_close_archive_();
            }
        });
    });
    column->addWidget(close_button_);
    return footer;
}

// Rebuilds all rows from sessions_ in its order, with a substitute text for a session without a
// best lap. The highlight is set again afterwards because the new rows carry no mark of the active
// session.
void AppWindow::populate_session_list() {
    std::vector<SessionList::Row> rows;
    rows.reserve(sessions_.size());
    for (const auto& session : sessions_) {
        rows.push_back({session->session_id, to_qstring(session->session_name),
                        session->best_lap_time.empty() ? ui_text("no_session_no_time")
                                                       : to_qstring(session->best_lap_time)});
    }
    session_list_->set_rows(std::move(rows));
    update_active_session_highlight();
}

void AppWindow::update_active_session_highlight() {
    session_list_->set_active(active_session_id_);
}

// Both callers come here only when no sheet is shown, so detail_widget_ needs no reset.
void AppWindow::show_empty_state() {
    QLabel* welcome = plain_label(ui_text("welcome_archive"));
    set_pixel_font(welcome, 14, FontStyle::italic);
    welcome->setAlignment(Qt::AlignCenter);
    welcome->setWordWrap(true);
    content_container_->replace(welcome);
}

// Makes the session active and puts its sheet in the content area. With an unknown id the content
// stays as it was and detail_widget_ is unchanged, which is why refresh_ui checks that pointer
// after calling this.
void AppWindow::load_session_detail(std::int64_t session_id) {
    active_session_id_ = session_id;
    update_active_session_highlight();
    const auto found =
        std::find_if(sessions_.begin(), sessions_.end(),
                     [session_id](const auto& s) { return s->session_id == session_id; });
    if (found == sessions_.end()) {
        return;
    }
    // The sheet receives the shared card itself, not a copy of the session. It saves through the
    // callback, so the files, sessions_ and the sidebar are all updated in save_existing_session.
    auto* detail = new SessionDetail(
        content_container_, *found,
        [this](const std::shared_ptr<SessionSetup>& card,
               const std::vector<std::shared_ptr<SessionSetup>>& other_cards) {
            return save_existing_session(card, other_cards);
        },
        config_.bike.has_slipper_clutch, this);
    content_container_->replace(detail);
    detail_widget_ = detail;
}

// Reads the archive from disk each time and leaves sessions_ alone. A failed read comes out as an
// exception, not as an empty optional.
std::optional<std::vector<SessionSetup>> AppWindow::stored_sessions() const {
    return file_manager_.load_archive(archive_path_).sessions;
}

// Saves the edited card and then the others, and returns true only if every one was written. If
// the edited card and one of two others succeed but the second other fails, the result is false
// and a single box names the failed card.
bool AppWindow::save_existing_session(
    const std::shared_ptr<SessionSetup>& updated_session,
    const std::vector<std::shared_ptr<SessionSetup>>& other_cards) {
    bool written = false;
    const std::optional<std::string> failure = failure_of([&] {
        // Thrown inside failure_of so that a missing session is reported in the same box as a
        // failed write.
        if (!updated_session) {
            throw std::invalid_argument("no session to save");
        }
        file_manager_.save_session(archive_path_, *updated_session);
        // Set directly after the write: if updating the sidebar fails later, the box appears but
        // the session still counts as saved.
        written = true;
        const auto found = std::find_if(sessions_.begin(), sessions_.end(), [&](const auto& s) {
            return s->session_id == updated_session->session_id;
        });
        // An id that sessions_ does not hold is written to disk but adds no row to the list.
        if (found != sessions_.end()) {
            *found = updated_session;
        }
        populate_session_list();
    });
    if (failure) {
        show_save_error(*failure);
    }
    // The other cards are written whatever became of the edited one; the box tells of the first
    // failure only.
    bool reported = failure.has_value();
    for (const std::shared_ptr<SessionSetup>& card : other_cards) {
        // Each card has its own failure_of, so one failed write does not keep the following cards
        // from being saved.
        const std::optional<std::string> other_failure =
            failure_of([&] { file_manager_.save_session(archive_path_, *card); });
        if (other_failure) {
            written = false;
            if (!reported) {
                show_other_card_error(*card, *other_failure);
                reported = true;
            }
        }
    }
    return written;
}

// Finds a free id for the new session before opening the wizard. When there is none the user is
// told and no wizard opens.
void AppWindow::open_wizard() {
    const std::optional<std::string> failure = failure_of([this] {
        std::vector<std::int64_t> ids;
        for (const auto& session : sessions_) {
            ids.push_back(session->session_id);
        }
        // An id is also taken if its file exists in the archive folder although no loaded session
        // has it; otherwise saving the new session could overwrite that file. symlink_status looks
        // at the entry itself, so a link whose target is gone counts as well.
        const auto next_id = next_session_id(ids, [this](std::int64_t id) {
            std::error_code ec;
            const std::filesystem::path file =
                std::filesystem::path(archive_path_) / session_file_name(id);
            return std::filesystem::exists(std::filesystem::symlink_status(file, ec));
        });
        if (!next_id) {
            prompts().error(this, ui_text("error"), ui_text("error_no_session_id"));
            return;
        }
        new SessionWizard(this, sessions_, *next_id, [this](const SessionSetup& new_session) {
            return add_new_session_from_wizard(new_session);
        });
    });
    if (failure) {
        show_save_error(*failure);
    }
}

// Writes the new session, then reloads the archive so that the view shows what is really stored,
// and opens the new sheet. The result tells whether the file was written: it stays true when a
// later step fails and an error box is shown.
bool AppWindow::add_new_session_from_wizard(const SessionSetup& new_session) {
    bool written = false;
    const std::optional<std::string> failure = failure_of([&] {
        file_manager_.save_session(archive_path_, new_session);
        written = true;
        // Loaded into a local first, so a failed read leaves config_ and sessions_ as they were.
        LoadedArchive loaded = file_manager_.load_archive(archive_path_);
        config_ = std::move(loaded.config);
        sessions_ = shared_cards(std::move(loaded.sessions));
        populate_session_list();
        load_session_detail(new_session.session_id);
        prompts().information(this, ui_text("save_ok"),
                              to_qstring(t("save_ok_msg", {{"name", new_session.session_name}})));
    });
    if (failure) {
        show_save_error(*failure);
    }
    return written;
}

void AppWindow::change_theme(const QString& value) {
    apply_theme_choice(value);
}

void AppWindow::change_language(const QString& value) {
    apply_language_choice(value);
}

// Rebuilds every widget from the state in memory, keeping the active session and the page shown.
// The inputs are captured from the old sheet before it is dropped, since the new one is built from
// the cards in sessions_.
void AppWindow::refresh_ui() {
    std::optional<SheetPage> shown_page;
    if (detail_widget_) {
        shown_page = detail_widget_->shown_page();
        try {
            detail_widget_->update_session_from_inputs();
        } catch (const std::exception& e) {
            // Failed capture is only logged, so the rebuild still goes ahead.
            console_line(std::string("Error capturing detail widget state for language switch: ") +
                         e.what());
        }
    }
    // Cleared before the rebuild, so that a non-null pointer further down can only mean a newly
    // built sheet.
    detail_widget_ = nullptr;
    dispose_later(body_);
    create_widgets();

    // Falls back to the last session, the same choice the constructor makes.
    if (!active_session_id_ && !sessions_.empty()) {
        active_session_id_ = sessions_.back()->session_id;
    }
    if (active_session_id_) {
        load_session_detail(*active_session_id_);
    }
    // Covers both an archive without sessions and an active id that matches no card. The earlier
    // page is restored only if a sheet was open before.
    if (!detail_widget_) {
        show_empty_state();
    } else if (shown_page) {
        detail_widget_->show_page(*shown_page);
    }
}

void AppWindow::destroy() {
    // The connection doubles as the sign that the view is still in use, so a second call does
    // nothing.
    if (!listener_.connected()) {
        return;
    }
    listener_.disconnect();
    hide();
    // The deletion waits for the event loop, which lets a slot of this view that is still running
    // finish first.
    deleteLater();
}

void AppWindow::show_save_error(const std::string& cause) {
    prompts().error(this, ui_text("error"), to_qstring(t("error_save_session", {{"err", cause}})));
}

void AppWindow::show_other_card_error(const SessionSetup& card, const std::string& cause) {
    // The inner text names the card and the cause, because the failed session is not the one being
    // edited; it then fills the "err" field of the box's message.
    const std::string err =
        t("save_previous_session_error",
          {{"name", card.session_name}, {"id", card.session_id}, {"err", cause}});
    prompts().error(this, ui_text("save_error_title"), ui_text("save_error_msg", {{"err", err}}));
}

}  // namespace ombrivo
