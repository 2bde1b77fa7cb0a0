/*
 * Walks the workspace tree with an explicit stack of paths instead of recursion, so depth costs
 * heap memory, not call stack or open directories. Each folder is read to its end and closed
 * before anything is decided about it. Only a complete listing leads to the clean-up, the callback
 * and the queuing of its subfolders, in that order.
 */
#include "storage/archive_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include "storage/paths.h"
#include "storage/replace_file.h"
#include "text/console.h"

namespace ombrivo::paths {

namespace {

void report_unlisted(const std::string& folder, int error) {
    console_line("Error listing folder " + folder + ": " + std::strerror(error));
}

}  // namespace

// `folder` must not be empty, since back() needs a character. "/" and "a" give "/a"; "/data" and
// "a" give "/data/a".
std::string child_path(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (path.back() != '/') {
        path += '/';
    }
    path += name;
    return path;
}

void walk_archives(
    const std::string& workspace,
    const std::function<void(std::string folder, std::int64_t session_count)>& found) {
    struct stat info {};
    if (::stat(workspace.c_str(), &info) != 0) {
        return;
    }
    std::vector<std::string> pending{workspace};
    std::vector<std::string> subfolders;
    std::vector<std::string> leftovers;  // temporary files of saves that a writer may have left
    while (!pending.empty()) {
        const std::string folder = std::move(pending.back());
        pending.pop_back();
        // Every other queued path is the workspace plus a name, hence longer, so equal length
        // identifies the workspace itself.
        const bool top = folder.size() == workspace.size();
        DIR* dir = ::opendir(folder.c_str());
        if (dir == nullptr) {
            report_unlisted(folder, errno);
            continue;
        }
        subfolders.clear();
        leftovers.clear();
        std::int64_t session_count = 0;
        bool has_profile = false;
        // readdir returns null both at the end and on failure; only errno tells them apart, so it
        // is zeroed before each call.
        errno = 0;
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name = entry->d_name;
            if (name == "." || name == "..") {
                continue;
            }
            session_count += is_session_file_name(name);
            unsigned char type = entry->d_type;
            // Some file systems report no kind. If the lookup fails too, the entry is neither
            // entered nor cleaned up.
            if (type == DT_UNKNOWN) {
                struct stat own {};
                type = ::fstatat(::dirfd(dir), entry->d_name, &own, AT_SYMLINK_NOFOLLOW) != 0
                           ? DT_UNKNOWN
                       : S_ISDIR(own.st_mode) ? DT_DIR
                       : S_ISLNK(own.st_mode) ? DT_LNK
                                              : DT_REG;
            }
            if (type == DT_DIR) {
                if (!(top && name.starts_with(STAGING_PREFIX))) {
                    subfolders.push_back(child_path(folder, name));
                }
            } else if (type == DT_REG && is_archive_temporary(name)) {
                leftovers.emplace_back(name);
            } else if (name == PROFILE_FILE) {
                struct stat target {};
                // A dangling link still counts as a profile.
                has_profile = type != DT_LNK ||
                              ::fstatat(::dirfd(dir), entry->d_name, &target, 0) != 0 ||
                              !S_ISDIR(target.st_mode);
            }
            errno = 0;
        }
        // Saved before closedir can overwrite it.
        const int listing_error = errno;
        ::closedir(dir);
        if (listing_error != 0) {
            report_unlisted(folder, listing_error);
            continue;
        }
        if (has_profile) {
            files::remove_abandoned(folder, leftovers);
            found(folder, session_count);
        }
        // Pushed in reverse because the stack pops from the back: for a, b, c, a and its whole
        // subtree come before b.
        pending.insert(pending.end(), std::make_move_iterator(subfolders.rbegin()),
                       std::make_move_iterator(subfolders.rend()));
    }
}

}  // namespace ombrivo::paths
