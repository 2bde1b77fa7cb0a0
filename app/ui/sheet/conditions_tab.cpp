/*
 * Lays out two panels of labelled inputs, weather and track, and moves their values between the
 * inputs and the card. populate splits the card's single date_time text over two inputs and
 * copy_to_session joins them again, so the two methods must agree on the blank between them.
 * Values travel as text: nothing here parses a number or checks a date.
 */
#include "ui/sheet/conditions_tab.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <array>
#include <string_view>

#include "ui/common/choice_box.h"
#include "ui/common/view_text.h"
#include "ui/common/widget_text.h"

namespace ombrivo {

namespace {

constexpr std::array WEATHER_KEYS{"weather_sunny", "weather_cloudy", "weather_rain"};
constexpr std::array TRACK_CONDITION_KEYS{
    "track_cond_dry_fast",  "track_cond_dry_slow",   "track_cond_damp_patchy", "track_cond_damp",
    "track_cond_wet_light", "track_cond_wet_medium", "track_cond_wet_heavy"};

// The choices are translated labels, and the chosen label itself, not its key, is what the copy
// stores in the card.
template <std::size_t N>
QStringList labels_of(const std::array<const char*, N>& keys) {
    QStringList labels;
    for (const char* key : keys) {
        labels << ui_text(key);
    }
    return labels;
}

// A panel with its section title over rows of a label (one part of the width) and an input
// (two parts); the rows share the panel's height.
class ConditionsPanel {
  public:
    // The panel object is only a builder: it can go out of scope once its frame is in the tab's
    // layout, because the widgets belong to Qt parents. frame_ must stay declared before grid_,
    // which is constructed on it.
    explicit ConditionsPanel(std::string_view title_key)
        : frame_(sheet::panel()), grid_(new QGridLayout(frame_)) {
        grid_->setContentsMargins(14, 12, 14, 12);
        grid_->setHorizontalSpacing(10);
        grid_->setColumnStretch(0, 1);
        grid_->setColumnStretch(1, 2);
        grid_->addWidget(sheet::section_title(ui_text(title_key)), 0, 0, 1, 2);
    }

    template <typename Input>
    Input* add_row(std::string_view label_key, Input* input) {
        // Counted up before use, because grid row 0 holds the section title and the first input
        // belongs in row 1.
        ++rows_;
        QLabel* label = plain_label(ui_text(label_key));
        label->setWordWrap(true);
        // Centred in its row, so the rows, not the inputs, take the panel's spare height.
        grid_->addWidget(label, rows_, 0, Qt::AlignVCenter);
        grid_->addWidget(input, rows_, 1, Qt::AlignVCenter);
        grid_->setRowStretch(rows_, 1);
        return input;
    }

    QFrame* frame() const { return frame_; }

  private:
    QFrame* frame_;
    QGridLayout* grid_;
    int rows_ = 0;
};

QLineEdit* entry(const QString& placeholder = {}) {
    auto* input = new QLineEdit;
    input->setPlaceholderText(placeholder);
    return input;
}

}  // namespace

ConditionsTab::ConditionsTab(const SheetEnvironment& environment, QWidget* parent)
    : SheetTab(environment, parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(10);

    ConditionsPanel weather("env_weather_section");
    ent_cond_date_ = weather.add_row("date_label", entry());
    ent_cond_time_ = weather.add_row("time_label", entry());
    cmb_cond_weather_ = weather.add_row("weather_label", new ChoiceBox(labels_of(WEATHER_KEYS)));
    ent_cond_baro_ = weather.add_row("barometric_pressure", entry(QStringLiteral("es. 1013 hPa")));
    row->addWidget(weather.frame(), 1);

    ConditionsPanel track("temps_track_section");
    ent_cond_air_t_ = track.add_row("air_temp_label", entry());
    ent_cond_track_t_ = track.add_row("track_temp_label", entry());
    ent_cond_track_c_ =
        track.add_row("track_conditions_label", new ChoiceBox(labels_of(TRACK_CONDITION_KEYS)));
    row->addWidget(track.frame(), 1);
}

void ConditionsTab::populate() {
    const SessionSetup& card = session();
    // Splits at the first blank: "12/05 14:30" gives "12/05" and "14:30". Without a blank, find
    // gives npos, so substr takes the whole text as the date and the time stays empty.
    const auto blank = card.date_time.find(' ');
    ent_cond_date_->setText(to_qstring(card.date_time.substr(0, blank)));
    ent_cond_time_->setText(
        blank == std::string::npos ? QString() : to_qstring(card.date_time.substr(blank + 1)));
    // A card without weather shows the sunny label, while an empty track condition is handed to
    // its box as it is.
    cmb_cond_weather_->set_text(card.weather.empty() ? ui_text("weather_sunny")
                                                     : to_qstring(card.weather));
    ent_cond_baro_->setText(to_qstring(card.barometric_pressure));
    ent_cond_air_t_->setText(to_qstring(card.air_temp));
    ent_cond_track_t_->setText(to_qstring(card.track_temp));
    ent_cond_track_c_->set_text(to_qstring(card.track_condition));
}

void ConditionsTab::copy_to_session() {
    SessionSetup& card = session();
    // Each part is trimmed before joining, so one blank separates them; the outer trim removes
    // that blank when a part is empty, so "12/05" with no time is stored as "12/05", and two empty
    // inputs give an empty text.
    card.date_time = trim_text(trimmed_text(ent_cond_date_->text()) + " " +
                               trimmed_text(ent_cond_time_->text()));
    card.weather = trimmed_text(cmb_cond_weather_->text());
    card.barometric_pressure = trimmed_text(ent_cond_baro_->text());
    card.air_temp = trimmed_text(ent_cond_air_t_->text());
    card.track_temp = trimmed_text(ent_cond_track_t_->text());
    card.track_condition = trimmed_text(ent_cond_track_c_->text());
}

}  // namespace ombrivo
