#pragma once

// The fork tab of the setup sheet: the fork settings run in this session (the current column,
// the card's fork_current) beside those planned for the next one (the next column, fork), the
// card's fork height, and the force curve of each column (see suspension_group.h for what it
// shares with the shock tab).
//
// The card has one fork height for both columns: the current column shows it, or the previous
// session's when it is empty, and since the copy writes the next column last the height kept
// is the next column's. The curves are computed from the inputs as they stand, when the sheet
// is filled and when the update button is pressed.

#include <string_view>

#include "calc/force_curve.h"
#include "ui/sheet/sheet_tab.h"
#include "ui/sheet/suspension_group.h"

class QPushButton;

namespace ombrivo {

class ForceCurvePlot;

class ForkTab : public SheetTab {
    Q_OBJECT

  public:
    // Builds the tab's groups, update button and plot on parent; fills nothing.
    ForkTab(const SheetEnvironment& environment, QWidget* parent);

    // Shows the card (the previous session's plan in empty current fields) and draws the curves.
    void populate() override;
    // Writes both columns, trimmed, into the card: the current one, then the next one.
    void copy_to_session() override;
    // Computes both curves from the inputs and draws them.
    void update_fork_plot();

    // The current column's inputs (fork_prev_entries) and the next column's (fork_entries).
    const ColumnEntries& fork_prev_entries() const { return fork_prev_entries_; }
    const ColumnEntries& fork_entries() const { return fork_entries_; }
    // The input of `field` ("stroke", "fork_height", ...) in one column; null for no such field.
    QLineEdit* fork_prev_entry(std::string_view field) const;
    QLineEdit* fork_entry(std::string_view field) const;
    QPushButton* btn_update() const { return btn_update_; }
    ForceCurvePlot* canvas_fork() const { return canvas_fork_; }

  private:
    // The curve of the current column (true) or of the next one.
    CurveResult calculate_curve(bool current) const;
    const ForkSettings* prev_fork() const;
    const GeometrySettings* prev_geom() const;

    ColumnEntries fork_prev_entries_;
    ColumnEntries fork_entries_;
    QPushButton* btn_update_ = nullptr;
    ForceCurvePlot* canvas_fork_ = nullptr;
};

}  // namespace ombrivo
