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
#include <string>
#include <thread>

#include "main/qt_translations.h"
#include "storage/file_manager.h"

namespace ombrivo {

class SingleSlot;

class MotorbikeSetupApp : public QMainWindow {
    Q_OBJECT

  public:
    // Builds the window (title, size, icon, dark appearance, blue theme, Qt's own texts in the
    // current language) and runs init_app;
    // throws when the workspace folder cannot be found or made.
    MotorbikeSetupApp();
    ~MotorbikeSetupApp() override;

    // Runs the migration, builds the FileManager on the user's data folder and mounts the start
    // screen; throws what those throw.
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

    // First: loading the system's font list is the slowest single step before the first paint
    // and needs nothing of the window, so a helper thread does it while the window is built
    // (Qt's font database is guarded by its own lock; the first text layout waits for it). It
    // waits for the font configuration that the program's entry started reading ahead.
    std::jthread font_list_loader_;
    // Next, so its language listener runs before any view's: a view rebuilt after a switch
    // already finds Qt's texts in the new language.
    QtTranslations qt_translations_;
    std::unique_ptr<FileManager> file_manager_;
    SingleSlot* slot_;
    QPointer<QWidget> current_view_;
    std::function<void()> destroy_current_;
};

}  // namespace ombrivo
