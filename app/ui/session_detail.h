#pragma once

// The setup sheet of one session card, mounted by the archive workspace in its detail area.
//
// The sheet edits the workspace list's own card: it holds the same shared object, so the card it
// copies its inputs into is the one the list shows, and a list reloaded meanwhile never leaves it
// pointing at a destroyed card. The card changes only in update_session_from_inputs, called by
// the save and by the workspace before a language switch rebuilds the sheet.
//
// The sheet reads the open archive through a SessionContext that the workspace hands it: the
// profile, the session list (to find the previous card, whose clutch map the clutch tool
// writes), the FileManager and the archive path. Without a context every read falls back to
// "nothing known".
//
// The save callback reports whether the card reached the disk; the sheet confirms a save only
// then, since the callback shows its own error box when the write failed.
//
// For now the sheet shows the card's name, date and time, and best lap; the tabs of the full
// editor take their place in the body.

#include <QFrame>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "models/archive_config.h"
#include "models/session_setup.h"

class QLabel;
class QLineEdit;
class QPushButton;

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

class SessionDetail : public QFrame {
    Q_OBJECT

  public:
    // Takes the card to save; gives true when it was written to disk.
    using SaveCallback = std::function<bool(const std::shared_ptr<SessionSetup>&)>;

    // Builds the sheet for session (shared with the workspace's list) in parent and fills its
    // inputs from the card; context may be null.
    SessionDetail(QWidget* parent, std::shared_ptr<SessionSetup> session,
                  SaveCallback on_save_callback, bool has_slipper = false,
                  const SessionContext* context = nullptr);

    // Builds the header, the body with the inputs and the save button.
    void create_widgets();
    // Fills every input from the card.
    void populate_fields();
    // Copies every input into the card, trimmed; calls nothing, shows nothing; may throw.
    void update_session_from_inputs();
    // The save button: copies the inputs, calls the save callback, refreshes the meta line and
    // confirms a save that reached the disk; a failure shows the save error box.
    void save_modifications();

    const std::shared_ptr<SessionSetup>& session() const { return session_; }
    bool has_slipper() const { return has_slipper_; }
    const SessionContext* context() const { return context_; }

    QLabel* lbl_title() const { return lbl_title_; }
    QLabel* lbl_meta() const { return lbl_meta_; }
    QLineEdit* ent_cond_date() const { return ent_cond_date_; }
    QLineEdit* ent_cond_time() const { return ent_cond_time_; }
    QLineEdit* ent_best_lap() const { return ent_best_lap_; }
    QPushButton* btn_save() const { return btn_save_; }

  private:
    void refresh_meta();

    std::shared_ptr<SessionSetup> session_;
    SaveCallback on_save_;
    bool has_slipper_;
    const SessionContext* context_;

    QLabel* lbl_title_ = nullptr;
    QLabel* lbl_meta_ = nullptr;
    QLineEdit* ent_cond_date_ = nullptr;
    QLineEdit* ent_cond_time_ = nullptr;
    QLineEdit* ent_best_lap_ = nullptr;
    QPushButton* btn_save_ = nullptr;
};

}  // namespace ombrivo
