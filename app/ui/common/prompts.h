#pragma once

// Every message box and file dialog of the program goes through one injectable service.
//
// The program's own service (DialogPrompts, ui/common/dialog_prompts.h) blocks until the user
// closes the prompt. Tests install a double (tests/support/qt) that records each prompt and
// answers from a queue, so no test blocks on a dialog.

#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace ombrivo {

// One entry of a file dialog's type list, such as "ZIP file" with "*.zip".
struct FileFilter {
    QString label;
    QStringList patterns;  // "*.*" is taken as "*" (Qt's "*.*" hides names without a dot)

    // The filter as Qt writes it: "ZIP file (*.zip)".
    QString qt_filter() const;
};

// What a file dialog shows.
struct FileDialogOptions {
    QString title;
    std::vector<FileFilter> filters;
    QString default_suffix;  // added to a name typed without one; a leading dot is ignored
    QString initial_name;    // proposed file name (save) or preselected file (open)
    QString directory;       // start folder; "": the service's choice (see DialogPrompts)
};

// The answer a yes/no question starts on (Return picks it).
enum class DefaultAnswer { yes, no };

class Prompts {
  public:
    virtual ~Prompts() = default;

    // An information box with title and text; returns when it is closed.
    virtual void information(QWidget* parent, const QString& title, const QString& text) = 0;
    // A warning box.
    virtual void warning(QWidget* parent, const QString& title, const QString& text) = 0;
    // An error box.
    virtual void error(QWidget* parent, const QString& title, const QString& text) = 0;
    // A yes/no question; true only when the user answered yes (closing it counts as no).
    virtual bool question(QWidget* parent, const QString& title, const QString& text,
                          DefaultAnswer default_answer = DefaultAnswer::yes) = 0;
    // A file-open dialog; the chosen path, or "" when cancelled.
    virtual QString open_file(QWidget* parent, const FileDialogOptions& options) = 0;
    // A file-save dialog; the chosen path (with the default suffix when typed without one), or
    // "" when cancelled.
    virtual QString save_file(QWidget* parent, const FileDialogOptions& options) = 0;
};

// The service in use: the one installed last, else the program's own.
Prompts& prompts();
// Installs a service (nullptr: the program's own again); returns the one it replaces. The
// caller keeps ownership.
Prompts* install_prompts(Prompts* service);

}  // namespace ombrivo
