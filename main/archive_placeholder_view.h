#pragma once

// A stand-in for the archive workspace until that view exists: it loads the archive in its
// constructor the way the workspace does, so an archive that cannot be opened fails the same
// way, and shows the archive's folder and a close button. It takes the workspace's name, so
// the main window names the workspace view only once.

#include <QFrame>
#include <functional>
#include <string>

#include "models/archive_config.h"
#include "storage/file_manager.h"

class QLabel;
class QPushButton;

namespace ombrivo {

class ArchivePlaceholderView : public QFrame {
    Q_OBJECT

  public:
    // Loads the archive of `archive_path` through `file_manager` (lent); throws what
    // load_archive throws. on_close_archive_callback runs when the close button is pressed.
    ArchivePlaceholderView(QWidget* parent, std::string archive_path, FileManager& file_manager,
                           std::function<void()> on_close_archive_callback);

    // Hides the view and deletes it once control is back in the event loop.
    void destroy();

    // The loaded profile.
    ArchiveConfig config;

    QLabel* path_label() const { return path_label_; }
    QPushButton* close_button() const { return close_button_; }

  private:
    std::string archive_path_;
    std::function<void()> on_close_;
    QLabel* path_label_;
    QPushButton* close_button_;
};

using AppWindow = ArchivePlaceholderView;

}  // namespace ombrivo
