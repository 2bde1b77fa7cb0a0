#pragma once

// The tabs of the setup sheet.
//
// The sheet (SessionDetail) owns the tab view; each group of the card has one SheetTab, built on
// its page. A tab builds its inputs in its constructor, shows the card in populate() (its slice
// of the sheet's fill) and writes its inputs back in copy_to_session() (its slice of the copy).
// The sheet runs the slices in its own fixed orders, so a tab never calls another tab's slice;
// a tab that fills itself while it is built leaves populate() empty. Everything a tab reads of
// the card and of the open archive comes through its SheetEnvironment, which the sheet owns and
// which outlives every tab.

#include <QWidget>
#include <memory>

#include "models/session_setup.h"

namespace ombrivo {

class SessionContext;

// What a tab reads: the card, the previous card and the workspace around the sheet.
struct SheetEnvironment {
    // The card the sheet edits: the workspace list's own object.
    std::shared_ptr<SessionSetup> session;
    // The card just before it in ascending session_id, or null: also the list's own object,
    // since the clutch tool writes into its clutch data.
    std::shared_ptr<SessionSetup> prev_session;
    // The workspace: profile, session list, FileManager, archive path; null when unknown.
    const SessionContext* context = nullptr;
    // The bike has a slipper clutch (the sheet then has the clutch tab).
    bool has_slipper = false;
};

class SheetTab : public QWidget {
    Q_OBJECT

  public:
    SheetTab(const SheetEnvironment& environment, QWidget* parent)
        : QWidget(parent), environment_(environment) {}

    // Shows the card's values in the inputs (the tab's slice of the fill).
    virtual void populate() {}
    // Writes the inputs, trimmed, into the card (the tab's slice of the copy); may throw.
    virtual void copy_to_session() = 0;

  protected:
    const SheetEnvironment& environment() const { return environment_; }
    SessionSetup& session() const { return *environment_.session; }
    const SessionSetup* prev_session() const { return environment_.prev_session.get(); }

  private:
    const SheetEnvironment& environment_;
};

}  // namespace ombrivo
