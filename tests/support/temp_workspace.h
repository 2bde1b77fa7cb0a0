#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ombrivo::test {

// A fresh folder below the system's temporary folder, removed with everything in it at the
// end of the test. Tests place their workspace and outside files in it.
class TempWorkspace {
  public:
    TempWorkspace();
    ~TempWorkspace();
    TempWorkspace(const TempWorkspace&) = delete;
    TempWorkspace& operator=(const TempWorkspace&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // Gives root() joined with `relative`.
    std::filesystem::path operator/(const std::filesystem::path& relative) const {
        return root_ / relative;
    }

  private:
    std::filesystem::path root_;
};

// Writes `content` to `path`, creating missing folders.
void write_file(const std::filesystem::path& path, std::string_view content);

// Gives the bytes of the file at `path`; fails the test when it cannot be read.
std::string read_file(const std::filesystem::path& path);

// Gives one line per entry below `root` (sorted): its relative path, its kind, and for files
// their bytes, so that two snapshots differ exactly when the tree changed.
std::string tree_snapshot(const std::filesystem::path& root);

}  // namespace ombrivo::test
