#pragma once

// One program at a time on a workspace folder. Two programs that saved into the same archives
// would silently overwrite each other's cards, and one starting up would clear what the other is
// importing; so the program holds this lock for its whole run. It is a flock on the file
// ".ombrivo.lock" in the workspace folder: the system releases it when the holder ends, however
// it ends, so the lock of a program that died is simply taken by the next one.

#include <optional>
#include <string>

#include "storage/storage_export.h"

namespace ombrivo {

class OMBRIVO_STORAGE_EXPORT WorkspaceLock {
  public:
    // The lock file's name in the workspace folder.
    static constexpr const char* FILE_NAME = ".ombrivo.lock";

    // Creates the folder `workspace` when missing and takes its lock; gives no value when
    // another holder has it. Throws std::filesystem::filesystem_error when the folder or the
    // lock file cannot be made or opened.
    static std::optional<WorkspaceLock> take(const std::string& workspace);

    WorkspaceLock(WorkspaceLock&& other) noexcept;
    WorkspaceLock& operator=(WorkspaceLock&& other) noexcept;
    WorkspaceLock(const WorkspaceLock&) = delete;
    WorkspaceLock& operator=(const WorkspaceLock&) = delete;
    ~WorkspaceLock();

  private:
    explicit WorkspaceLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace ombrivo
