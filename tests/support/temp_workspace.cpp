/*
 * Gives each test its own folder on disk and the means to fill it, read it and compare its state.
 * The workspace makes the folder in its constructor and removes it in its destructor, while the
 * free functions take paths anywhere. Write and read failures are reported as test failures.
 */
#include "support/temp_workspace.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace ombrivo::test {

namespace fs = std::filesystem;

TempWorkspace::TempWorkspace() {
    static std::atomic<int> counter{0};
    // The process id and the counter tell apart parallel test programs and several workspaces in
    // one of them.
    std::string name =
        "ombrivo-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-XXXXXX";
    std::string pattern = (fs::temp_directory_path() / name).string();
    // mkdtemp replaces the final XXXXXX in place, so root_ can be set from the pattern only
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot create a temporary folder";
    }
    root_ = pattern;
}

TempWorkspace::~TempWorkspace() {
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(root_, ec);
}

void write_file(const fs::path& path, std::string_view content) {
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path());
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) {
        ADD_FAILURE() << "cannot write " << path;
    }
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string tree_snapshot(const fs::path& root) {
    std::vector<std::string> lines;
    std::error_code ec;
    // The status of the link itself is asked for, so a dangling link as root does not count as
    // missing.
    if (!fs::exists(fs::symlink_status(root, ec))) {
        return "(missing)\n";
    }
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        const fs::path relative = it->path().lexically_relative(root);
        const fs::file_status status = it->symlink_status();
        std::string line = relative.string();
        // Links are shown by their target and not followed, as in "l -> a", beside "a/" for a
        // folder and "a/b = hi" for a file.
        if (fs::is_symlink(status)) {
            line += " -> " + fs::read_symlink(it->path()).string();
        } else if (fs::is_directory(status)) {
            line += "/";
        } else if (fs::is_regular_file(status)) {
            line += " = " + read_file(it->path());
        } else {
            line += " (special)";
        }
        lines.push_back(line);
    }
    // Directory iteration has no fixed order, so sorting makes equal trees give equal text.
    std::sort(lines.begin(), lines.end());
    std::ostringstream out;
    for (const auto& line : lines) {
        out << line << "\n";
    }
    return out.str();
}

}  // namespace ombrivo::test
