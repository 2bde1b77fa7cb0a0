/*
 * Works out the data folder from the environment and the asset and program folders from the
 * running executable. Each call reads its source afresh, so a changed variable takes effect at the
 * next call.
 */
#include "utils/utils.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace ombrivo {

namespace fs = std::filesystem;

namespace {

constexpr const char* APP_FOLDER = "ombrivo";

// An empty HOME counts as unset and leads to the user's password entry.
std::string home_dir() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return home;
    }
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    throw UtilsError("No home folder is known for the current user");
}

fs::path executable_path() {
    // The error code keeps read_symlink from throwing its own exception, so callers see only
    // UtilsError for a failed lookup.
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        throw UtilsError("Cannot find the program's own path: " + ec.message());
    }
    return exe;
}

}  // namespace

std::string get_user_data_dir() {
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return (fs::path(xdg) / APP_FOLDER).string();
    }
    return (fs::path(home_dir()) / ".local" / "share" / APP_FOLDER).string();
}

std::string get_asset_path(std::string_view name) {
    // The explicit length 3 makes the NUL part of the searched set; without it the view would end
    // after the backslash.
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
        throw UtilsError("Invalid asset name: " + std::string(name));
    }
    // For example, /opt/app/bin/tool gives the prefix /opt/app.
    fs::path prefix = executable_path().parent_path().parent_path();
    return (prefix / "share" / APP_FOLDER / std::string(name)).string();
}

std::string get_app_dir() {
    return executable_path().parent_path().string();
}

bool migrate_old_data_if_needed() {
    return false;
}

}  // namespace ombrivo
