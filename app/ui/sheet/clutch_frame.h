#pragma once

// The slipper-clutch tool's panel: the inputs of the current and the next column on the left
// (clutch type, plate stacks, springs, detected delta rpm), the statistics of both columns, the
// ramp-force chart and the predicted delta rpm on the right.
//
// The next column edits the clutch map of the card's engine group; the current column edits
// that of the previous card, which is the workspace list's own card, so a save changes it in
// memory at once (the sheet's save then writes that card too). Without a previous card the
// current column works on a map of the panel's own that is stored nowhere.
//
// Held values change only when the panel saves, and the plate lists while the rider types: a
// change of brand rebuilds the spring rows from the held values, so what was typed into the
// rows of the brand left is dropped. A click on the brand already shown rebuilds nothing, so it
// drops nothing either. Everything reacts to the rider's edits only (textEdited), never to the
// panel filling its own inputs. The panel shows no message and writes nothing to the console.

#include <QFrame>
#include <array>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "calc/clutch_data.h"
#include "models/session_setup.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace ombrivo {

class ClutchChart;
class SegmentedButton;

class ClutchFrame : public QFrame {
    Q_OBJECT

  public:
    // Builds the panel for session (the card) and previous_session (the card before it, or
    // null), both the workspace list's own: loads the maps, builds the inputs and computes.
    ClutchFrame(QWidget* parent, std::shared_ptr<SessionSetup> session,
                std::shared_ptr<SessionSetup> previous_session);

    // Takes both maps and every held value from the two cards (the constructor calls it).
    void load_clutch_data();
    // Reads the inputs into the held values (an unreadable input keeps its own held value) and
    // writes them into both maps in place; nothing is written to disk here (the sheet's save
    // writes both cards). Throws only on a failed allocation.
    void save_clutch_data();
    // Computes both columns' statistics from the inputs, writes their labels and redraws the
    // chart.
    void update_calculations();
    // Redraws the chart with each column's preload (mm) and writes the prediction label.
    void update_plot(double preload_spring_curr, double preload_spring_next);
    // Rebuilds the spring rows and their headers for the held brand from the held values.
    void setup_spring_inputs();
    // The brand selector's command: value becomes the held brand, the rows are rebuilt.
    void on_brand_changed(const QString& value);
    // Reads the four plate lists (an unreadable one keeps its held list) and recomputes.
    void on_plates_changed();
    // Recomputes after an edit of a stack, housing, spring or delta-rpm input.
    void on_input_changed();

    const ClutchValues& values() const { return values_; }
    const nlohmann::ordered_json& data_next() const { return *data_next_; }
    const nlohmann::ordered_json& data_current() const { return *data_current_; }

    SegmentedButton* brand_selector() const { return brand_selector_; }
    QLineEdit* friction_input(ClutchSide side) const { return friction_[index(side)]; }
    QLineEdit* steel_input(ClutchSide side) const { return steel_[index(side)]; }
    QLineEdit* stack_input(ClutchSide side) const { return stack_[index(side)]; }
    QLineEdit* housing_input(ClutchSide side) const { return housing_[index(side)]; }
    // The spring-row input of key, null when the rows of the held brand have none.
    QLineEdit* spring_input(ClutchSide side, std::string_view key) const;
    QLineEdit* delta_rpm_input() const { return delta_rpm_; }
    QLabel* stats_label(ClutchSide side) const { return stats_[index(side)]; }
    QLabel* prediction_label() const { return prediction_; }
    QLabel* springs_title() const { return springs_title_; }
    // The texts of the spring rows' labels, separators and headers, top to bottom.
    QStringList spring_row_texts() const;
    ClutchChart* chart() const { return chart_; }

  private:
    static std::size_t index(ClutchSide side) { return ClutchValues::side_index(side); }
    void create_widgets();
    QWidget* build_inputs();
    QWidget* build_results();
    QLineEdit* add_input(QVBoxLayout* column, std::string_view label_key, ClutchSide side,
                         std::string_view key, const QString& hint);
    // The brand the selector shows.
    std::string shown_brand() const;
    ClutchInputText input_text() const;

    std::shared_ptr<SessionSetup> session_;
    std::shared_ptr<SessionSetup> previous_session_;
    nlohmann::ordered_json own_current_ = nlohmann::ordered_json::object();
    nlohmann::ordered_json* data_next_ = nullptr;
    nlohmann::ordered_json* data_current_ = nullptr;
    ClutchValues values_;

    SegmentedButton* brand_selector_ = nullptr;
    std::array<QLineEdit*, 2> friction_{};
    std::array<QLineEdit*, 2> steel_{};
    std::array<QLineEdit*, 2> stack_{};
    std::array<QLineEdit*, 2> housing_{};
    std::map<std::string, std::array<QLineEdit*, 2>, std::less<>> spring_inputs_;
    QLineEdit* delta_rpm_ = nullptr;
    QLabel* springs_title_ = nullptr;
    QVBoxLayout* springs_body_ = nullptr;
    QWidget* spring_rows_ = nullptr;
    std::array<QLabel*, 2> stats_{};
    QLabel* prediction_ = nullptr;
    ClutchChart* chart_ = nullptr;
};

}  // namespace ombrivo
