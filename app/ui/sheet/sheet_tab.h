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

#include <QString>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "models/archive_config.h"
#include "models/session_setup.h"

class QFrame;
class QLabel;

namespace ombrivo {

class FileManager;

// What the sheet reads of the workspace that mounts it; valid while the sheet is mounted.
class SessionContext {
  public:
    virtual ~SessionContext() = default;

    // The open archive's profile (allowed tyres, rider category).
    virtual const ArchiveConfig& config() const = 0;
    // The workspace's cards in ascending session_id; the cards themselves may be edited.
    virtual const std::vector<std::shared_ptr<SessionSetup>>& sessions() const = 0;
    // The storage object of the run.
    virtual const FileManager& file_manager() const = 0;
    // The absolute folder path of the open archive.
    virtual const std::string& archive_path() const = 0;
};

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
    // At a save, once the card went to the save callback: writes to the archive the other cards
    // whose values the tab's copy changed (the clutch tool writes into the previous card); throws
    // a failure that names the card not written.
    virtual void write_other_cards() {}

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

}  // namespace sheet

}  // namespace ombrivo
