#include "storage/file_manager.h"

#include <filesystem>
#include <system_error>

#include "storage/errors.h"
#include "storage/json_file.h"
#include "storage/paths.h"
#include "storage/text.h"
#include "utils/utils.h"

namespace ombrivo {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

// The nine characters that may not stand in a folder name on the platforms the archives
// travel to.
constexpr std::string_view REMOVED_CHARACTERS = "\\/*?:\"<>|";

std::string make_workspace_path(const std::optional<std::string>& given) {
    if (!given) {
        return paths::absolute_normal((fs::path(get_app_dir()) / "data").string()).string();
    }
    paths::refuse_nul(*given, "workspace_path");
    return paths::absolute_normal(*given).string();
}

}  // namespace

FileManager::FileManager(std::optional<std::string> workspace_path)
    : workspace_path(make_workspace_path(workspace_path)) {
    fs::create_directories(this->workspace_path);
}

std::string FileManager::_sanitize_filename(std::string_view name) const {
    std::string kept;
    kept.reserve(name.size());
    for (char c : name) {
        if (REMOVED_CHARACTERS.find(c) == std::string_view::npos) {
            kept += c;
        }
    }
    std::string result = trim_text(kept);
    for (char& c : result) {
        if (c == ' ') {
            c = '_';
        }
    }
    if (result.empty() || result == "." || result == "..") {
        return "Unspecified";
    }
    return result;
}

std::string FileManager::get_archive_dir(std::string_view bike_model, std::string_view track_name,
                                         std::string_view archive_name) const {
    return (fs::path(workspace_path) / _sanitize_filename(bike_model) /
            _sanitize_filename(track_name) / _sanitize_filename(archive_name))
        .string();
}

void FileManager::save_json(std::string_view filepath, const ordered_json& data) const {
    save_json_file(std::string(filepath), data);
}

std::optional<ordered_json> FileManager::load_json(std::string_view filepath) const {
    return load_json_file(std::string(filepath));
}

void FileManager::delete_archive(std::string_view archive_dir) const {
    paths::refuse_nul(archive_dir, "archive_dir");
    const fs::path workspace(workspace_path);
    const fs::path folder = paths::absolute_normal(archive_dir);
    std::error_code ec;
    if (!fs::is_directory(fs::status(folder, ec))) {
        return;
    }
    if (folder == workspace) {
        throw ValueError("Cannot delete the workspace folder: " + std::string(archive_dir));
    }
    if (!paths::strictly_below(folder, workspace)) {
        throw ValueError("Cannot delete a folder outside the workspace: " +
                         std::string(archive_dir));
    }
    // Every step from the workspace down must be a real folder, so nothing outside is reached.
    for (const fs::path& step : paths::steps_below(workspace, folder)) {
        if (fs::is_symlink(fs::symlink_status(step, ec))) {
            throw ValueError("Cannot delete through a symbolic link: " + std::string(archive_dir));
        }
    }
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (it->path().filename() == paths::PROFILE_FILE && it->path().parent_path() != folder &&
            !fs::is_directory(it->status(ec))) {
            throw ValueError("Cannot delete an archive folder that holds another archive: " +
                             it->path().parent_path().string());
        }
    }
    fs::remove_all(folder);

    // The track folder, then the bike folder, go when the deletion left them empty.
    fs::path parent = folder.parent_path();
    for (int level = 0; level < 2; ++level) {
        if (!paths::strictly_below(parent, workspace) ||
            !fs::is_directory(fs::symlink_status(parent, ec)) || !fs::is_empty(parent, ec) || ec) {
            return;
        }
        fs::remove(parent);
        parent = parent.parent_path();
    }
}

}  // namespace ombrivo
