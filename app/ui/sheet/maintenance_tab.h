#pragma once

// The maintenance tab of the setup sheet: brake discs and pads, chain, fuel, the laps run and the
// plan for the next session, with the maintenance projection.
//
// The inputs show the card's readings from the moment they are made (the tab has no slice of the
// fill) and hold the typed text; the copy writes 24 of the 25 texts, trimmed, and is_race from
// the race check box. warmup_laps has no input and keeps what the card holds. Nothing reacts to
// typing: the projection runs on the button only, reads the inputs (never the card) and writes
// the result area alone, so a result is never stored.
//
// The projection asks whether the sessions are races through an asker that tests replace; the
// program's asker opens FuelSessionTypeDialog over the sheet's window and waits for it.

#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "calc/maintenance_projection.h"
#include "ui/sheet/sheet_tab.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace ombrivo {

class MaintenanceTab : public SheetTab {
    Q_OBJECT

  public:
    // Asks the race-or-practice question over the given window; nothing when not confirmed.
    using Asker = std::function<std::optional<SessionKinds>(QWidget* window)>;

    // Builds the tab's sections on parent, each input filled from the card's maintenance.
    MaintenanceTab(const SheetEnvironment& environment, QWidget* parent);

    // Writes the 24 text inputs, trimmed, and is_race into the card's maintenance.
    void copy_to_session() override;

    // Runs the projection from the inputs and shows it in the result area (the button's action);
    // changes neither the card nor any input.
    void calculate_maintenance_projections();

    // Replaces the race-or-practice prompt (tests answer it without a modal loop).
    void set_asker(Asker asker);

    // The text input bound to a field of MaintenanceSettings, or null for a field without one.
    QLineEdit* maint_var(std::string_view field) const;
    const std::map<std::string, QLineEdit*, std::less<>>& maint_vars() const { return maint_vars_; }
    QLineEdit* maint_laps_run_var() const { return maint_laps_run_var_; }
    QCheckBox* maint_is_race_var() const { return maint_is_race_var_; }
    QLabel* maint_result_lbl() const { return maint_result_lbl_; }
    QPushButton* maint_btn_calc() const { return maint_btn_calc_; }
    QScrollArea* scroll_area() const { return scroll_; }

  private:
    void setup_maintenance_tab();
    QLineEdit* make_var(const std::string& field, const std::string& value);
    QLineEdit* add_entry(QGridLayout* grid, int row, int column, const std::string& field,
                         const QString& hint = {});
    MaintenanceReadings readings() const;
    QString projection_text(const MaintenanceProjection& projection) const;
    void show_result(const QString& text, bool failed);

    Asker asker_;
    std::map<std::string, QLineEdit*, std::less<>> maint_vars_;
    QLineEdit* maint_laps_run_var_ = nullptr;
    QCheckBox* maint_is_race_var_ = nullptr;
    QLabel* maint_result_lbl_ = nullptr;
    QPushButton* maint_btn_calc_ = nullptr;
    QScrollArea* scroll_ = nullptr;
};

}  // namespace ombrivo
