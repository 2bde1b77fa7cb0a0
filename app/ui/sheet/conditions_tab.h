#pragma once

// The conditions tab of the setup sheet: the date and time of the session, the weather, the
// barometric pressure, the air and track temperatures and the track condition.
//
// The card keeps date and time in one text, "date time"; the tab edits the text before the
// first blank as the date and all of the rest as the time, so a date or a time typed with blanks
// inside comes back whole at the next save. The weather and the track condition are choice
// boxes that also take typed text; the card stores whatever the box shows, and a text stored in
// another language is shown unchanged. An empty weather shows the sunny label, so the next save
// stores it.

#include "ui/sheet/sheet_tab.h"

class QLineEdit;

namespace ombrivo {

class ChoiceBox;

class ConditionsTab : public SheetTab {
    Q_OBJECT

  public:
    // Builds the two panels (weather, temperatures and track) on parent.
    ConditionsTab(const SheetEnvironment& environment, QWidget* parent);

    // Shows date, time, weather (the sunny label when empty), pressure, temperatures and track
    // condition.
    void populate() override;
    // Writes date_time, weather, barometric_pressure, air_temp, track_temp and track_condition,
    // each trimmed.
    void copy_to_session() override;

    QLineEdit* ent_cond_date() const { return ent_cond_date_; }
    QLineEdit* ent_cond_time() const { return ent_cond_time_; }
    ChoiceBox* cmb_cond_weather() const { return cmb_cond_weather_; }
    QLineEdit* ent_cond_baro() const { return ent_cond_baro_; }
    QLineEdit* ent_cond_air_t() const { return ent_cond_air_t_; }
    QLineEdit* ent_cond_track_t() const { return ent_cond_track_t_; }
    ChoiceBox* ent_cond_track_c() const { return ent_cond_track_c_; }

  private:
    QLineEdit* ent_cond_date_ = nullptr;
    QLineEdit* ent_cond_time_ = nullptr;
    ChoiceBox* cmb_cond_weather_ = nullptr;
    QLineEdit* ent_cond_baro_ = nullptr;
    QLineEdit* ent_cond_air_t_ = nullptr;
    QLineEdit* ent_cond_track_t_ = nullptr;
    ChoiceBox* ent_cond_track_c_ = nullptr;
};

}  // namespace ombrivo
