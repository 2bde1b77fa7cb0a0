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
//
// The sheet finds the previous card once, before any tab is built, so every tab that carries
// values over from it sees the same card.
//
// Tabs write nothing to the archive themselves and read it only through the workspace: a tab
// whose copy changes another card names it (other_changed_cards), and the sheet hands it to the
// workspace's save with its own card.

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/archive_config.h"
#include "models/session_setup.h"

class QFrame;
class QLabel;
class QLineEdit;

namespace ombrivo {

// What the sheet reads of the workspace that mounts it; valid while the sheet is mounted.
class SessionContext {
  public:
    virtual ~SessionContext() = default;

    // The open archive's profile (allowed tyres, rider category).
    virtual const ArchiveConfig& config() const = 0;
    // The workspace's cards in ascending session_id; the cards themselves may be edited.
    virtual const std::vector<std::shared_ptr<SessionSetup>>& sessions() const = 0;
    // The open archive's sessions read again from its files, as stored now; none when no
    // archive is open. Throws what load_archive throws.
    virtual std::optional<std::vector<SessionSetup>> stored_sessions() const = 0;
};

// What a tab reads: the card, the previous card and the workspace around the sheet.
struct SheetEnvironment {
    // The card the sheet edits: the workspace list's own object.
    std::shared_ptr<SessionSetup> session;
    // The card just before it in ascending session_id, or null: also the list's own object,
    // since the clutch tool writes into its clutch data.
    std::shared_ptr<SessionSetup> prev_session;
    // The workspace: profile, session list, the archive's files; null when unknown.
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
    // The other cards whose values the tab's copy changes (the clutch tool writes into the
    // previous card), for the save to write with the card.
    virtual std::vector<std::shared_ptr<SessionSetup>> other_changed_cards() const { return {}; }

  protected:
    const SheetEnvironment& environment() const { return environment_; }
    SessionSetup& session() const { return *environment_.session; }
    const SessionSetup* prev_session() const { return environment_.prev_session.get(); }

  private:
    const SheetEnvironment& environment_;
};

// Small pieces that the tabs share, in their own namespace so that a tab's local helpers of the
// same name never clash with them.
namespace sheet {

// A section title: bold, 13 px, in the accent colour.
QLabel* section_title(const QString& text);
// A framed panel inside a tab page, with rounded corners.
QFrame* panel();
// Narrows an entry's inner padding, for the small entries whose hint or number would not fit
// inside the usual one (tooth counts, bump rubbers).
void tighten_padding(QLineEdit* entry);

}  // namespace sheet

}  // namespace ombrivo
