#pragma once

// Replacing a file through a temporary file beside it, and clearing what a killed writer left
// (internal).
//
// The new content goes to "<file>.<six letters>.tmp", created exclusively (never through a
// link), held under an exclusive flock from its creation until it has been renamed over the
// target, flushed to disk before the rename, and the folder flushed after it. Whoever finds
// such a file later removes it only when it can take that lock itself: a writer still at work,
// in this process or another, keeps its file, while the lock of a writer that died went with it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ombrivo::files {

// Why a replacement failed: what was being done, to which file, and the errno.
struct ReplaceFailure {
    const char* action;
    std::string path;
    int error;

    // Gives "<action> <path>: <the errno's text>".
    std::string text() const;
};

// Writes the file `filepath` anew with what `fill` writes to the descriptor it is given (`fill`
// gives 0 or an errno); gives the failure when there is one, and then `filepath` is unchanged
// and no temporary file is left.
std::optional<ReplaceFailure> replace_file(const std::string& filepath,
                                           const std::function<int(int fd)>& fill);

// Writes all of `text` to `fd`, retrying short writes; gives 0 or the errno of the failure.
int write_all(int fd, std::string_view text);

// Gives the name of the file that `name` is a temporary file of ("<target>.<six letters or
// digits>.tmp"), or no value when `name` has another form.
std::optional<std::string_view> temporary_target(std::string_view name);

// Tells whether the entry `name` of the folder open as `folder_fd` still leads to the file or
// folder open as `fd` (a link in its place does not).
bool still_named(int folder_fd, const char* name, int fd);

// Opens the entry `name` of the folder open as `folder_fd` with `flags` (never through a link)
// and takes its exclusive lock without waiting; gives the descriptor when the lock was free and
// the name still leads to what was locked, else -1. What it gives no writer holds: a leftover
// that may be removed while the descriptor stays open.
int open_abandoned(int folder_fd, const char* name, int flags);

// Removes each of the entries `names` of `folder` that is a regular file whose lock can be taken:
// the temporary files that no writer holds any more.
void remove_abandoned(const std::string& folder, const std::vector<std::string>& names);

}  // namespace ombrivo::files
