#pragma once

// The engine tab of the setup sheet: the gearing in two columns, the current one (what was run,
// engine_current) and the next one (what is planned, engine), each with six gears as primary and
// secondary tooth counts and the final drive as pinion and crown, every pair with its ratio.
// Beside them stand the shift simulator, the straight-line data and the button that draws the
// gear chart into the tab's lower area.
//
// The tab writes only gears and final_drive of the two engine groups. Ratio labels, the
// simulator, the straight-line data and the chart are never stored: a rebuilt sheet starts them
// afresh. Where the card's current column is empty, the fill shows the previous session's next
// column (gears as a whole list, the final drive on its own); the copy then stores what is shown,
// so the first save makes it the card's own.
//
// Ratio labels follow typing in their own pair only. The simulator runs on its own inputs and
// after each edit of a next-column gear, the only gears it reads; the fill runs neither.

#include <QString>
#include <array>

#include "ui/common/appearance.h"
#include "ui/sheet/sheet_tab.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace ombrivo {

class ChoiceBox;
class GearChart;
struct EngineSettings;
struct ToothCounts;

// One tooth-count group: two entries and their ratio label.
struct ToothEntries {
    QLineEdit* first = nullptr;   // primary, or pinion
    QLineEdit* second = nullptr;  // secondary, or crown
    QLabel* ratio = nullptr;
};

class EngineTab : public SheetTab {
    Q_OBJECT

  public:
    // Builds the tab's inputs on parent; the fill comes with populate().
    EngineTab(const SheetEnvironment& environment, QWidget* parent);

    // Shows both columns' gears and final drives with their ratios and empties the simulator's
    // engine speed.
    void populate() override;
    // Writes both columns' gears (six trimmed pairs) and final drives into the card.
    void copy_to_session() override;

    // Shows the engine speed after the chosen gear change, "-" or the missing-ratios note, and
    // scrolls its panel to it where the panel does not show it whole.
    void run_simulation();
    // Rebuilds the chart area from the inputs as they stand: the chart, its help text, or an
    // error label (the failure also goes to standard error).
    void gen_gear_chart();

    // The previous session (the sheet's), or null; its next-column engine, or null.
    using SheetTab::prev_session;
    const EngineSettings* prev_engine() const;

    const std::array<ToothEntries, 6>& gear_prev_entries() const { return gear_prev_entries_; }
    const std::array<ToothEntries, 6>& gear_new_entries() const { return gear_new_entries_; }
    const ToothEntries& fd_prev() const { return fd_prev_; }  // ent_fd_prev_p/_c, lbl_fd_prev
    const ToothEntries& fd_new() const { return fd_new_; }    // ent_fd_new_p/_c, lbl_fd_new
    QLineEdit* ent_sim_rpm() const { return ent_sim_rpm_; }
    ChoiceBox* cmb_sim_curr_gear() const { return cmb_sim_curr_gear_; }
    ChoiceBox* cmb_sim_next_gear() const { return cmb_sim_next_gear_; }
    QLabel* lbl_sim_result() const { return lbl_sim_result_; }
    QLineEdit* ent_max_rpm() const { return ent_max_rpm_; }
    ChoiceBox* cmb_max_rpm_gear() const { return cmb_max_rpm_gear_; }
    QLineEdit* ent_max_rpm_speed() const { return ent_max_rpm_speed_; }
    QPushButton* btn_chart() const { return btn_chart_; }
    QFrame* engine_chart_frame() const { return engine_chart_frame_; }
    // What the chart area shows: the chart (or null), and the label shown instead of one: the
    // placeholder, the help text or the error (or null while a chart is shown).
    GearChart* chart() const { return chart_; }
    QLabel* chart_label() const { return chart_label_; }

  private:
    QWidget* build_gearbox_panel();
    QWidget* build_side_panel();
    QWidget* tooth_group(ToothEntries& group, const QString& first_hint, const QString& second_hint,
                         bool runs_simulation);
    void clear_chart_area();
    void show_chart_label(const QString& text, Colour tone, int pixel_size, bool centre_text);

    std::array<ToothEntries, 6> gear_prev_entries_;
    std::array<ToothEntries, 6> gear_new_entries_;
    ToothEntries fd_prev_;
    ToothEntries fd_new_;
    QLineEdit* ent_sim_rpm_ = nullptr;
    ChoiceBox* cmb_sim_curr_gear_ = nullptr;
    ChoiceBox* cmb_sim_next_gear_ = nullptr;
    QLabel* lbl_sim_result_ = nullptr;
    QLineEdit* ent_max_rpm_ = nullptr;
    ChoiceBox* cmb_max_rpm_gear_ = nullptr;
    QLineEdit* ent_max_rpm_speed_ = nullptr;
    QPushButton* btn_chart_ = nullptr;
    QScrollArea* side_panel_ = nullptr;
    QFrame* engine_chart_frame_ = nullptr;
    QVBoxLayout* chart_layout_ = nullptr;
    GearChart* chart_ = nullptr;
    QLabel* chart_label_ = nullptr;
};

}  // namespace ombrivo
