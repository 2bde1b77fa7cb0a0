// Imports arbitrary bytes as a ZIP file into an empty workspace. Whatever the ZIP holds, nothing
// may appear outside the workspace, a successful import gives a folder strictly inside it, and
// a failed one leaves the workspace empty, as it was.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "storage/file_manager.h"

namespace fs = std::filesystem;

namespace {

// A temporary folder for the run, removed when the fuzzer ends.
struct Root {
    fs::path path;
    Root() {
        std::string pattern = (fs::temp_directory_path() / "ombrivo-fuzz-import-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path = pattern;
    }
    ~Root() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const Root run_folder;
const fs::path& root = run_folder.path;
const fs::path workspace = root / "ws";
const fs::path input = root / "input.zip";

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ombrivo::FileManager manager(workspace.string());
    {
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    bool imported = false;
    try {
        const fs::path folder = manager.import_archive(input.string());
        check(folder.parent_path().string().starts_with(workspace.string()) &&
              folder != workspace && fs::is_directory(folder));
        imported = true;
    } catch (const std::exception&) {
    }
    check(imported || fs::is_empty(workspace));
    for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
        check(entry.path() == workspace || entry.path() == input);
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(workspace)) {
        fs::remove_all(entry.path());
    }
    return 0;
}
