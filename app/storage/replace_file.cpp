#include "storage/replace_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "storage/paths.h"

namespace ombrivo::files {

namespace {

constexpr std::size_t RANDOM_LETTERS = 6;
constexpr std::string_view TEMPORARY_SUFFIX = ".tmp";

bool is_letter_or_digit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Creates "<filepath>.<six letters>.tmp" exclusively, as mkstemp does but with the mode that the
// umask leaves (mkstemp gives 0600), and locks it; gives the descriptor, or -1 with errno set.
int create_locked(const std::string& filepath, std::string& tmp) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = filepath + '.' + paths::random_letters(RANDOM_LETTERS) + ".tmp";
        const int fd =
            ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return -1;
        }
        // Someone clearing leftovers may have found the file between its creation and the
        // lock; one that it removed has no name any more, and a new one is made.
        struct stat info {};
        if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &info) != 0) {
            const int error = errno;
            ::close(fd);
            ::unlink(tmp.c_str());
            errno = error;
            return -1;
        }
        if (info.st_nlink > 0) {
            return fd;
        }
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

std::string ReplaceFailure::text() const {
    return std::string(action) + " " + path + ": " + std::strerror(error);
}

int write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

std::optional<ReplaceFailure> replace_file(const std::string& filepath,
                                           const std::function<int(int fd)>& fill) {
    std::string tmp;
    errno = 0;
    const int fd = create_locked(filepath, tmp);
    if (fd < 0) {
        return ReplaceFailure{"cannot create", tmp, errno};
    }
    int error = fill(fd);
    const char* action = "cannot write";
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
        action = "cannot flush";
    }
    // The lock is held until the rename is done, so nobody takes the file for a leftover.
    if (error == 0 && ::rename(tmp.c_str(), filepath.c_str()) != 0) {
        error = errno;
        action = "cannot rename into place";
    }
    if (error != 0) {
        ::unlink(tmp.c_str());
        ::close(fd);
        return ReplaceFailure{action, tmp, error};
    }
    ::close(fd);  // flushed already: nothing is left to fail
    // Make the rename itself durable; a file system that cannot sync folders is no failure.
    const std::string folder = std::filesystem::path(filepath).parent_path().string();
    const int dir_fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd >= 0) {
        ::fsync(dir_fd);
        ::close(dir_fd);
    }
    return std::nullopt;
}

std::optional<std::string_view> temporary_target(std::string_view name) {
    const std::size_t tail = 1 + RANDOM_LETTERS + TEMPORARY_SUFFIX.size();
    if (name.size() <= tail || !name.ends_with(TEMPORARY_SUFFIX)) {
        return std::nullopt;
    }
    const std::size_t dot = name.size() - tail;
    if (name[dot] != '.') {
        return std::nullopt;
    }
    for (std::size_t i = dot + 1; i < dot + 1 + RANDOM_LETTERS; ++i) {
        if (!is_letter_or_digit(name[i])) {
            return std::nullopt;
        }
    }
    return name.substr(0, dot);
}

bool still_named(int folder_fd, const char* name, int fd) {
    struct stat own {};
    struct stat named {};
    return ::fstat(fd, &own) == 0 && ::fstatat(folder_fd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           own.st_dev == named.st_dev && own.st_ino == named.st_ino;
}

int open_abandoned(int folder_fd, const char* name, int flags) {
    const int fd = ::openat(folder_fd, name, flags | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !still_named(folder_fd, name, fd)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void remove_abandoned(const std::string& folder, const std::vector<std::string>& names) {
    if (names.empty()) {
        return;
    }
    const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd < 0) {
        return;
    }
    for (const std::string& name : names) {
        const int fd = open_abandoned(folder_fd, name.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) {
            continue;
        }
        struct stat own {};
        if (::fstat(fd, &own) == 0 && S_ISREG(own.st_mode)) {
            ::unlinkat(folder_fd, name.c_str(), 0);
        }
        ::close(fd);
    }
    ::close(folder_fd);
}

}  // namespace ombrivo::files
