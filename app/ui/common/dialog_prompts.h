#pragma once

// The program's own prompts service: a QMessageBox (plain text, parented to the caller's window)
// or a QFileDialog that blocks in exec() until the user closes it, as the views expect: code
// after a prompt runs only once the prompt is gone.

#include <QString>

#include "ui/common/prompts.h"

namespace ombrivo {

// A file dialog without a start folder opens in the rider's home folder the first time, then in the
// folder of the file last chosen in any of this service's file dialogs. The file dialogs are Qt's
// own, never the desktop's: their texts then follow the program's language (see QtTranslations),
// not the system's.
class DialogPrompts : public Prompts {
  public:
    void information(QWidget* parent, const QString& title, const QString& text) override;
    void warning(QWidget* parent, const QString& title, const QString& text) override;
    void error(QWidget* parent, const QString& title, const QString& text) override;
    bool question(QWidget* parent, const QString& title, const QString& text,
                  DefaultAnswer default_answer) override;
    QString open_file(QWidget* parent, const FileDialogOptions& options) override;
    QString save_file(QWidget* parent, const FileDialogOptions& options) override;

    // The folder the next file dialog without a start folder opens in.
    QString start_folder() const;

  private:
    QString run_file_dialog(QWidget* parent, const FileDialogOptions& options, bool save);

    QString last_folder_;
};

}  // namespace ombrivo
