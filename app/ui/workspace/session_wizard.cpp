#include "ui/workspace/session_wizard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "calc/session_preparation.h"
#include "text/text.h"
#include "translations/translations.h"
#include "ui/common/appearance.h"
#include "ui/common/choice_box.h"
#include "ui/common/prompts.h"
#include "ui/common/shell_controls.h"
#include "ui/common/view_text.h"
#include "ui/common/widget_text.h"

namespace ombrivo {

namespace {

constexpr int MIN_WIDTH = 580;   // px
constexpr int MIN_HEIGHT = 450;  // px
constexpr const char* WEATHER_KEYS[] = {"weather_sunny", "weather_cloudy", "weather_rain"};
constexpr const char* CONDITION_KEYS[] = {"track_dry_fast", "track_dry_slow",  "track_damp_patchy",
                                          "track_damp",     "track_wet_light", "track_wet_med",
                                          "track_wet_heavy"};

template <std::size_t N>
QStringList texts_of(const char* const (&keys)[N]) {
    QStringList texts;
    for (const char* key : keys) {
        texts << ui_text(key);
    }
    return texts;
}

std::string trimmed(const QLineEdit* entry) {
    return trimmed_text(entry->text());
}

}  // namespace

SessionWizard::SessionWizard(QWidget* parent,
                             std::vector<std::shared_ptr<SessionSetup>> all_sessions,
                             std::int64_t next_id, SaveCallback on_save_callback)
    : QDialog(parent),
      all_sessions_(std::move(all_sessions)),
      on_save_(std::move(on_save_callback)) {
    const SessionSetup* last = all_sessions_.empty() ? nullptr : all_sessions_.back().get();
    temp_setup_ = start_new_session(last, next_id);

    setWindowTitle(ui_text("wiz_dialog_title"));
    resize(620, 520);
    setSizeGripEnabled(true);
    if (const auto icon = load_logo("logo.ico", 64, "Error setting wizard window icon:")) {
        setWindowIcon(QIcon(*icon));
    }
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(build_header());
    form_ = new QWidget;
    column->addWidget(form_, 1);
    column->addWidget(build_footer());

    load_general_specs();
    // At least 580 x 450, and high enough at that width for every row and the whole note, whose
    // lines depend on the language.
    ensurePolished();
    setMinimumSize(MIN_WIDTH, std::max(MIN_HEIGHT, column->totalMinimumHeightForWidth(MIN_WIDTH)));
    show();
}

QWidget* SessionWizard::build_header() {
    auto* band = new QFrame;
    set_surface(band, Colour::band);
    band->setFixedHeight(90);
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(20, 15, 20, 15);
    row->setSpacing(15);
    if (const auto logo = load_logo("logo.png", 60, "Error loading logo in header:")) {
        auto* image = new QLabel;
        image->setPixmap(*logo);
        image->setFixedSize(60, 60);
        row->addWidget(image);
    }
    QLabel* title = plain_label(ui_text("wiz_title_general"));
    set_pixel_font(title, 18, FontStyle::bold);
    // The band is dark in both looks, so its title takes the light text of the buttons on it.
    set_text_colour(title, Colour::button_text);
    row->addWidget(title, 1, Qt::AlignLeft | Qt::AlignVCenter);
    return band;
}

QWidget* SessionWizard::build_footer() {
    auto* band = new QFrame;
    set_surface(band, Colour::band);
    band->setFixedHeight(60);
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(20, 12, 20, 12);

    cancel_button_ = new QPushButton(ui_text("cancel_btn"));
    set_button_style(cancel_button_, ButtonStyle::muted);
    cancel_button_->setAutoDefault(false);
    connect(cancel_button_, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(cancel_button_);
    row->addStretch(1);

    save_button_ = new QPushButton(ui_text("wiz_save_close"));
    set_button_style(save_button_, ButtonStyle::confirm);
    set_pixel_font(save_button_, 13, FontStyle::bold);
    // Return anywhere in the form saves, as the button does (cancel never takes it, since it
    // is no auto-default); Escape cancels.
    save_button_->setAutoDefault(false);
    save_button_->setDefault(true);
    connect(save_button_, &QPushButton::clicked, this, [this] { save_and_exit(); });
    row->addWidget(save_button_);
    return band;
}

void SessionWizard::load_general_specs() {
    auto* grid = new QGridLayout(form_);
    grid->setContentsMargins(30, 20, 30, 20);
    grid->setHorizontalSpacing(15);
    grid->setVerticalSpacing(10);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 2);
    int row = 0;
    const auto add_row = [&](std::string_view label_key, QWidget* input) {
        grid->addWidget(plain_label(ui_text(label_key)), row, 0);
        grid->addWidget(input, row, 1);
        ++row;
    };
    const auto add_entry = [&](std::string_view label_key, const std::string& value,
                               const char* placeholder) {
        auto* entry = new QLineEdit;
        entry->setPlaceholderText(QString::fromUtf8(placeholder));
        entry->setText(QString::fromStdString(value));
        add_row(label_key, entry);
        return entry;
    };

    if (!all_sessions_.empty()) {
        source_box_ = new ChoiceBox;
        source_box_->set_editable(false);
        QStringList names;
        for (const auto& session : all_sessions_) {
            names << QString::fromStdString(session->session_name);
        }
        source_box_->set_items(names);
        const int last = static_cast<int>(all_sessions_.size()) - 1;
        source_box_->set_current_index(last);
        change_setup_source(last);
        connect(source_box_, &ChoiceBox::picked_index, this,
                [this](int index) { change_setup_source(index); });
        add_row("wiz_copy_from", source_box_);
    }

    name_entry_ =
        add_entry("wiz_session_name", temp_setup_.session_name, "es. Qualifiche 1, Gara 1");

    weather_box_ = new ChoiceBox(texts_of(WEATHER_KEYS));
    weather_box_->set_text(temp_setup_.weather.empty()
                               ? ui_text("weather_sunny")
                               : QString::fromStdString(temp_setup_.weather));
    add_row("wiz_weather", weather_box_);

    air_temp_entry_ = add_entry("wiz_air_temp", temp_setup_.air_temp, "es. 25");
    track_temp_entry_ = add_entry("wiz_track_temp", temp_setup_.track_temp, "es. 38");
    barometric_entry_ =
        add_entry("wiz_barometric", temp_setup_.barometric_pressure, "es. 1013 hPa");

    condition_box_ = new ChoiceBox(texts_of(CONDITION_KEYS));
    condition_box_->set_text(QString::fromStdString(temp_setup_.track_condition));
    add_row("wiz_track_cond", condition_box_);

    QLabel* note = plain_label(ui_text("wiz_note_step1"));
    set_pixel_font(note, 12, FontStyle::italic);
    set_text_colour(note, Colour::muted_text);
    note->setWordWrap(true);
    note->setMaximumWidth(550);
    grid->addWidget(note, row, 0, 1, 2);
    grid->setRowStretch(row + 1, 1);
}

void SessionWizard::change_setup_source(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= all_sessions_.size()) {
        return;
    }
    seed_from_source(temp_setup_, *all_sessions_[static_cast<std::size_t>(index)]);
}

void SessionWizard::save_step_1_data() {
    apply_general_specs(temp_setup_, GeneralSpecs{
                                         trimmed(name_entry_),
                                         weather_box_->text().toStdString(),
                                         trimmed(air_temp_entry_),
                                         trimmed(track_temp_entry_),
                                         trimmed(barometric_entry_),
                                         condition_box_->text().toStdString(),
                                     });
}

void SessionWizard::save_and_exit() {
    try {
        save_step_1_data();
        if (on_save_ && on_save_(temp_setup_)) {
            close();
        }
    } catch (const std::exception& e) {
        prompts().error(this, ui_text("error"), ui_text("error_save_session", {{"err", e.what()}}));
    } catch (...) {
        prompts().error(this, ui_text("error"),
                        ui_text("error_save_session", {{"err", "unknown error"}}));
    }
}

}  // namespace ombrivo
