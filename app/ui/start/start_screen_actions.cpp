// The start screen's archive actions: export to a ZIP file, import from one, and deletion. Each
// runs its dialogs and boxes through the prompts service, which blocks until they close, so the
// list is refreshed only once the success box is gone.

#include <filesystem>
#include <string>

#include "ui/common/guarded_action.h"
#include "ui/common/prompts.h"
#include "ui/common/view_text.h"
#include "ui/start/start_screen.h"

namespace ombrivo {
namespace {

// Both file dialogs offer the same two types; the labels are fixed texts. "All files" matches
// every name: Qt's "*.*" would hide names without a dot.
FileDialogOptions zip_dialog(const char* title_key, const QString& initial_name = {}) {
    FileDialogOptions options;
    options.title = ui_text(title_key);
    options.filters = {{QStringLiteral("ZIP file"), {QStringLiteral("*.zip")}},
                       {QStringLiteral("Tutti i file"), {QStringLiteral("*")}}};
    options.default_suffix = QStringLiteral(".zip");
    options.initial_name = initial_name;
    return options;
}

}  // namespace

void StartScreen::export_selected_archive() {
    if (!selected_archive_path_) {
        prompts().warning(this, ui_text("error"), ui_text("no_archive_selected_export"));
        return;
    }
    const std::string archive_dir = *selected_archive_path_;
    const QString proposed =
        to_qstring(std::filesystem::path(archive_dir).filename().string()) + ".zip";
    const QString chosen = prompts().save_file(this, zip_dialog("export_dialog_title", proposed));
    if (chosen.isEmpty()) {
        return;
    }
    run_guarded(this, "error", "error_export_archive", [&] {
        const std::string written = file_manager_.export_archive(archive_dir, chosen.toStdString());
        prompts().information(this, ui_text("export_success_title"),
                              ui_text("export_success_msg", {{"path", written}}));
    });
}

void StartScreen::import_archive() {
    const QString chosen = prompts().open_file(this, zip_dialog("import_dialog_title"));
    if (chosen.isEmpty()) {
        return;
    }
    run_guarded(this, "error", "error_import_archive", [&] {
        file_manager_.import_archive(chosen.toStdString());
        prompts().information(this, ui_text("import_success_title"), ui_text("import_success_msg"));
        refresh_archives_list();
    });
}

void StartScreen::delete_selected_archive() {
    if (!selected_archive_path_) {
        return;
    }
    const std::string archive_dir = *selected_archive_path_;
    if (!prompts().question(this, ui_text("confirm_delete_title"), ui_text("confirm_delete_msg"),
                            DefaultAnswer::no)) {
        return;
    }
    run_guarded(this, "error", "error_delete_archive", [&] {
        file_manager_.delete_archive(archive_dir);
        prompts().information(this, ui_text("deleted_title"), ui_text("deleted_msg"));
        refresh_archives_list();
    });
}

}  // namespace ombrivo
