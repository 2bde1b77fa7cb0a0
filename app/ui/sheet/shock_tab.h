#pragma once

// The shock tab of the setup sheet: the shock settings run in this session (the current column,
// the card's shock_current) beside those planned for the next one (shock), the shock length of
// each column, a list of bump rubbers per column, and the force curve of each column.
//
// It is built as the fork tab is (see suspension_group.h), with what the shock differs in: the
// card keeps a shock length per column (shock_length_current and shock_length of the geometry),
// and each column has rows of bump rubbers, a height and a rate each. Rows are only ever added;
// a row saved with its height or rate empty is left out of the card's list, and the rows are
// rebuilt when the sheet is filled. An empty current list shows the previous session's planned
// rubbers as a whole; otherwise each current field falls back on its own.
//
// The two bump-rubber columns stand side by side, or one under the other where the sheet is too
// narrow for both beside the plot.
//
// Stored rubbers are maps with the texts "height" and "k"; a map from elsewhere whose values are
// numbers shows them as text, and an entry that is no map shows no row, so the next save drops it.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/force_curve.h"
#include "ui/sheet/sheet_tab.h"
#include "ui/sheet/suspension_group.h"

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ombrivo {

class ForceCurvePlot;
struct GeometrySettings;
struct ShockSettings;

class ShockTab : public SheetTab {
    Q_OBJECT

  public:
    // A bump-rubber row: its height input and its rate input.
    using BumperEntries = std::vector<std::pair<QLineEdit*, QLineEdit*>>;

    // Builds the tab's groups, bump-rubber box, update button and plot on parent; fills nothing.
    ShockTab(const SheetEnvironment& environment, QWidget* parent);

    // Shows the card (the previous session's plan where the current column is empty), rebuilds
    // both bump-rubber lists and draws the curves.
    void populate() override;
    // Writes both columns, trimmed, into the card, then both bump-rubber lists from their rows.
    void copy_to_session() override;
    // Computes both curves from the inputs and draws them.
    void update_shock_plot();
    // Appends a bump-rubber row holding the given texts to the current or the next column.
    void add_current_bumper_row(const QString& height_val = {}, const QString& k_val = {});
    void add_next_bumper_row(const QString& height_val = {}, const QString& k_val = {});

    // The current column's inputs (shock_prev_entries) and the next column's (shock_entries);
    // the shock length is the field "shock_length" in both.
    const ColumnEntries& shock_prev_entries() const { return shock_prev_entries_; }
    const ColumnEntries& shock_entries() const { return shock_entries_; }
    QLineEdit* shock_prev_entry(std::string_view field) const;
    QLineEdit* shock_entry(std::string_view field) const;
    const BumperEntries& curr_bumper_entries() const { return current_bumpers_.entries; }
    const BumperEntries& next_bumper_entries() const { return next_bumpers_.entries; }
    // The labels of the rows ("Bump R. 1:", ...), in row order.
    const std::vector<QLabel*>& curr_bumper_labels() const { return current_bumpers_.labels; }
    const std::vector<QLabel*>& next_bumper_labels() const { return next_bumpers_.labels; }
    QPushButton* btn_add_current_bumper() const { return current_bumpers_.add_button; }
    QPushButton* btn_add_next_bumper() const { return next_bumpers_.add_button; }
    QPushButton* btn_update() const { return btn_update_; }
    ForceCurvePlot* canvas() const { return canvas_; }

  protected:
    // Stacks the two bump-rubber columns when the input list gets too narrow for both.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // One column's add button, bump-rubber rows and the frame that holds them.
    struct BumperColumn {
        QPushButton* add_button = nullptr;
        QWidget* list_frame = nullptr;
        BumperEntries entries;
        std::vector<QLabel*> labels;
    };

    QWidget* make_bumper_box();
    QWidget* make_bumper_part(BumperColumn& column, bool current);
    static void add_bumper_row(BumperColumn& column, const QString& height_val,
                               const QString& k_val);
    static void rebuild_bumper_rows(BumperColumn& column, const nlohmann::ordered_json& rubbers);
    static nlohmann::ordered_json saved_bumpers(const BumperColumn& column);
    // The curve of the current column (true) or of the next one.
    CurveResult calculate_curve(bool current) const;
    const ShockSettings* prev_shock() const;
    const GeometrySettings* prev_geom() const;

    ColumnEntries shock_prev_entries_;
    ColumnEntries shock_entries_;
    BumperColumn current_bumpers_;  // curr_bumper_entries, curr_bumpers_list_frame
    BumperColumn next_bumpers_;     // next_bumper_entries, next_bumpers_list_frame
    QBoxLayout* bumper_parts_ = nullptr;
    QWidget* inputs_viewport_ = nullptr;
    int side_by_side_width_ = 0;  // px the list content needs for both columns side by side
    QPushButton* btn_update_ = nullptr;
    ForceCurvePlot* canvas_ = nullptr;
};

}  // namespace ombrivo
