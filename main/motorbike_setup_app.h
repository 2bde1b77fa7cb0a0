#pragma once

// The program's one main window. It owns the FileManager for the whole run and shows exactly
// one view at a time: the start screen, or the workspace of one open archive.
//
// Switching views: a view is taken down from inside its own handlers (the create and open
// buttons, the workspace's close button), so the old view's destroy() unregisters its language
// listener at once and leaves the deletion to the event loop. Opening an archive builds the
// workspace, which loads the archive, before the start screen is taken down: when the load
// fails the start screen stays mounted and the error reaches the caller.

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "main/qt_translations.h"
#include "storage/file_manager.h"
#include "storage/workspace_lock.h"
#include "ui/common/shell_controls.h"

namespace ombrivo {

class SingleSlot;

// Another copy of the program holds the data folder `folder`.
class WorkspaceInUse : public std::runtime_error {
  public:
    explicit WorkspaceInUse(std::string folder)
        : std::runtime_error("The data folder is open in another copy of the program: " + folder),
          folder(std::move(folder)) {}
    const std::string folder;
};

class MotorbikeSetupApp : public QMainWindow {
    Q_OBJECT

  public:
    // Builds the window (title, size, icon, dark appearance, blue theme, Qt's own texts in the
    // current language) and runs init_app;
    // throws when the workspace folder cannot be found or made.
    MotorbikeSetupApp();
    ~MotorbikeSetupApp() override;

    // Runs the migration, takes the lock on the user's data folder, builds the FileManager on it
    // and mounts the start screen; throws WorkspaceInUse when another copy of the program holds
    // the folder (nothing in it is touched then), or what the other steps throw.
    void init_app();
    // Takes the mounted view down, if any.
    void clear_current_view();
    // Mounts a new start screen and titles the window in the current language.
    void show_start_screen();
    // Mounts the workspace of the archive at `archive_path` and titles the window after it;
    // throws when the archive cannot be loaded, and the mounted view then stays.
    void open_archive(const std::string& archive_path);

    // The program's storage; valid once init_app has run.
    FileManager& file_manager() { return *file_manager_; }
    // The mounted view, nullptr when none is.
    QWidget* current_view() const { return current_view_; }

  private:
    template <typename View>
    void mount(View* view);

    // Loading the system's font list is the slowest single step before the first paint and needs
    // nothing of the window, so a helper thread does it while the window is built (Qt's font
    // database is guarded by its own lock; the first text layout waits for it), or the
    // constructor itself when no thread can be started. It waits for the font configuration
    // that the program's entry started reading ahead. (The program's threads: storage/parallel.h.)
    std::jthread font_list_loader_;
    // The start screen's logo, read on a helper thread while the window is built. Owned here so
    // that a start that fails before the start screen takes it still waits for that thread.
    LogoReadAhead logo_read_ahead_;
    // Next, so its language listener runs before any view's: a view rebuilt after a switch
    // already finds Qt's texts in the new language.
    QtTranslations qt_translations_;
    // Held for the whole run and given up after the FileManager: one copy per data folder.
    std::optional<WorkspaceLock> workspace_lock_;
    std::unique_ptr<FileManager> file_manager_;
    SingleSlot* slot_;
    QPointer<QWidget> current_view_;
    std::function<void()> destroy_current_;
};

}  // namespace ombrivo
