/*
 * Ties an exclusive flock on a file in the workspace to the life of one descriptor. The object
 * that take returns owns that descriptor, and a move leaves -1 behind. Closing it releases the
 * lock, while the file stays on disk.
 */
#include "storage/workspace_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

namespace ombrivo {

namespace fs = std::filesystem;

std::optional<WorkspaceLock> WorkspaceLock::take(const std::string& workspace) {
    fs::create_directories(workspace);
    const fs::path file = fs::path(workspace) / FILE_NAME;
    // O_CLOEXEC keeps a program started by exec from inheriting the descriptor and, with it, the
    // lock.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        throw fs::filesystem_error("cannot open the lock file", file,
                                   std::error_code(errno, std::generic_category()));
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may overwrite errno.
        const int error = errno;
        if (error == EINTR) {
            continue;
        }
        ::close(fd);
        if (error == EWOULDBLOCK) {
            return std::nullopt;
        }
        throw fs::filesystem_error("cannot lock the lock file", file,
                                   std::error_code(error, std::generic_category()));
    }
    return WorkspaceLock(fd);
}

WorkspaceLock::WorkspaceLock(WorkspaceLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

WorkspaceLock& WorkspaceLock::operator=(WorkspaceLock&& other) noexcept {
    // Without this check a self-move would close the descriptor and then keep its stale number.
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

WorkspaceLock::~WorkspaceLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

}  // namespace ombrivo
