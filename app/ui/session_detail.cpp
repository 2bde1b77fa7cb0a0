/*
 * Shows one card as a small form and copies the edits back into that same shared object. The
 * constructor builds the widgets first and then fills them from the card. Typed text stays in the
 * inputs until update_session_from_inputs copies it over. A save does that copy first, so the
 * callback receives a card that already holds the new values.
 */
#include "ui/session_detail.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>
#include <utility>

#include "storage/text.h"
#include "translations/translations.h"
#include "ui/common/appearance.h"
#include "ui/common/prompts.h"
#include "ui/common/widget_text.h"

namespace ombrivo {

namespace {

QString text_of(std::string_view key) {
    return QString::fromStdString(t(key));
}

QString qt_text(const std::string& text) {
    return QString::fromStdString(text);
}

std::string input_text(const QLineEdit* entry) {
    return trim_text(entry->text().toStdString());
}

QLineEdit* add_entry_row(QGridLayout* grid, int row, std::string_view label_key,
                         const QString& placeholder = {}) {
    // The grid is already installed on its frame, so addWidget gives the label and the entry to
    // that frame, which deletes them with itself.
    QLabel* label = plain_label(text_of(label_key));
    grid->addWidget(label, row, 0);
    auto* entry = new QLineEdit;
    entry->setPlaceholderText(placeholder);
    grid->addWidget(entry, row, 1);
    return entry;
}

}  // namespace

SessionDetail::SessionDetail(QWidget* parent, std::shared_ptr<SessionSetup> session,
                             SaveCallback on_save_callback, bool has_slipper,
                             const SessionContext* context)
    : QFrame(parent),
      session_(std::move(session)),
      on_save_(std::move(on_save_callback)),
      has_slipper_(has_slipper),
      context_(context) {
    // A null session is replaced with a blank card before any widget is built, because the methods
    // below dereference session_ without a check.
    if (!session_) {
        session_ = std::make_shared<SessionSetup>();
    }
    create_widgets();
    populate_fields();
}

void SessionDetail::create_widgets() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(10);

    lbl_title_ = plain_label(text_of("session_header") + ": " + qt_text(session_->session_name));
    set_pixel_font(lbl_title_, 20, FontStyle::bold);
    column->addWidget(lbl_title_);
    lbl_meta_ = plain_label({});
    set_pixel_font(lbl_meta_, 12);
    set_text_colour(lbl_meta_, Colour::meta_text);
    column->addWidget(lbl_meta_);

    auto* body = new QFrame;
    set_surface(body, Colour::frame, 6);
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 2);
    ent_cond_date_ = add_entry_row(grid, 0, "date_label");
    ent_cond_time_ = add_entry_row(grid, 1, "time_label");
    ent_best_lap_ = add_entry_row(grid, 2, "best_lap_time", "es. 1:56.230");
    grid->setRowStretch(3, 1);
    column->addWidget(body, 1);

    btn_save_ = new QPushButton(text_of("save_setup_btn"));
    btn_save_->setFixedHeight(40);
    set_pixel_font(btn_save_, 14, FontStyle::bold);
    set_button_style(btn_save_, ButtonStyle::accent);
    btn_save_->setAutoDefault(false);
    connect(btn_save_, &QPushButton::clicked, this, [this] { save_modifications(); });
    column->addWidget(btn_save_);
}

void SessionDetail::populate_fields() {
    // The date is the text before the first blank, the time everything after it, so a date or
    // time typed with blanks inside comes back whole at the next save.
    const std::string& date_time = session_->date_time;
    // "A B C" splits into date "A" and time "B C". With no blank, find gives npos, substr(0, npos)
    // takes the whole text as the date, and the time input stays empty.
    const auto blank = date_time.find(' ');
    ent_cond_date_->setText(qt_text(date_time.substr(0, blank)));
    ent_cond_time_->setText(blank == std::string::npos ? QString()
                                                       : qt_text(date_time.substr(blank + 1)));
    ent_best_lap_->setText(qt_text(session_->best_lap_time));
    refresh_meta();
}

void SessionDetail::update_session_from_inputs() {
    // The outer trim drops the joining blank when one side is empty: date "A" with no time is
    // stored as "A", and two empty inputs store an empty text instead of a lone blank.
    session_->date_time = trim_text(input_text(ent_cond_date_) + " " + input_text(ent_cond_time_));
    session_->best_lap_time = input_text(ent_best_lap_);
}

void SessionDetail::save_modifications() {
    // Qt does not support exceptions leaving a slot, so both handlers end here in an error box.
    // The card keeps whatever was copied into it before the throw.
    try {
        update_session_from_inputs();
        // An empty callback counts as not saved: the card still takes the inputs, but no
        // confirmation appears.
        const bool saved = on_save_ && on_save_(session_);
        // Runs whether or not the write succeeded, since the card has changed either way and the
        // meta line shows the card.
        refresh_meta();
        if (saved) {
            prompts().information(this, text_of("success"), text_of("setup_saved_msg"));
        }
    } catch (const std::exception& e) {
        prompts().error(this, text_of("save_error_title"),
                        qt_text(t("save_error_msg", {{"err", e.what()}})));
    } catch (...) {
        prompts().error(this, text_of("save_error_title"),
                        qt_text(t("save_error_msg", {{"err", "unknown error"}})));
    }
}

void SessionDetail::refresh_meta() {
    const QString weather =
        session_->weather.empty() ? QStringLiteral("-") : qt_text(session_->weather);
    set_plain_text(lbl_meta_, text_of("detail_date_label") + ": " + qt_text(session_->date_time) +
                                  " | " + text_of("detail_weather_label") + ": " + weather);
}

}  // namespace ombrivo
