/*
 * Shows message boxes and file dialogs that block until the user closes them. The four message
 * prompts go through show_box and both file prompts through run_file_dialog, which differ only in
 * the arguments they pass. The one state kept between calls is the folder of the file last chosen,
 * shared by opening and saving.
 */
#include "ui/common/dialog_prompts.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "ui/common/widget_text.h"

namespace ombrivo {
namespace {

// A prompt belongs to the whole window of the widget that asks, not to that widget; a null parent
// gives a box without a parent.
QWidget* window_of(QWidget* parent) {
    return parent != nullptr ? parent->window() : nullptr;
}

int show_box(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
             QMessageBox::StandardButtons buttons, QMessageBox::StandardButton default_button) {
    QMessageBox box(icon, literal_window_title(title), text, buttons, window_of(parent));
    // Without this Qt guesses the format, and a text that looks like markup would be rendered
    // instead of shown as written.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(default_button);
    return box.exec();
}

}  // namespace

QString DialogPrompts::start_folder() const {
    return last_folder_.isEmpty() ? QDir::homePath() : last_folder_;
}

QString DialogPrompts::run_file_dialog(QWidget* parent, const FileDialogOptions& options,
                                       bool save) {
    const QFileDialog::AcceptMode mode = save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen;
    QFileDialog dialog(window_of(parent), literal_window_title(options.title),
                       options.directory.isEmpty() ? start_folder() : options.directory);
    // Set ahead of the other settings, since it decides which kind of dialog they apply to.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    // Opening accepts only a file that exists; saving also accepts a new name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    QStringList filters;
    for (const FileFilter& filter : options.filters) {
        filters.append(filter.qt_filter());
    }
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
    }
    QString suffix = options.default_suffix;
    // Every leading dot goes: "..txt" and ".txt" both become "txt", and an empty suffix stays
    // empty.
    while (suffix.startsWith(QLatin1Char('.'))) {
        suffix.remove(0, 1);
    }
    dialog.setDefaultSuffix(suffix);
    if (!options.initial_name.isEmpty()) {
        dialog.selectFile(options.initial_name);
    }
    if (dialog.exec() != QDialog::Accepted) {
        // Cancelling gives an empty string and leaves the remembered folder as it was.
        return {};
    }
    const QString chosen = dialog.selectedFiles().value(0);
    if (!chosen.isEmpty()) {
        // Only the folder is kept: /a/b/c.txt leaves /a/b for the next dialog.
        last_folder_ = QFileInfo(chosen).absolutePath();
    }
    return chosen;
}

void DialogPrompts::information(QWidget* parent, const QString& title, const QString& text) {
    show_box(parent, QMessageBox::Information, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

void DialogPrompts::warning(QWidget* parent, const QString& title, const QString& text) {
    show_box(parent, QMessageBox::Warning, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

void DialogPrompts::error(QWidget* parent, const QString& title, const QString& text) {
    show_box(parent, QMessageBox::Critical, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool DialogPrompts::question(QWidget* parent, const QString& title, const QString& text,
                             DefaultAnswer default_answer) {
    const auto default_button =
        default_answer == DefaultAnswer::yes ? QMessageBox::Yes : QMessageBox::No;
    // Any result other than Yes counts as a no.
    return show_box(parent, QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                    default_button) == QMessageBox::Yes;
}

QString DialogPrompts::open_file(QWidget* parent, const FileDialogOptions& options) {
    return run_file_dialog(parent, options, false);
}

QString DialogPrompts::save_file(QWidget* parent, const FileDialogOptions& options) {
    return run_file_dialog(parent, options, true);
}

}  // namespace ombrivo
