#include <cstdlib>
#include <filesystem>

namespace ombrivo::test {

// Folder of the committed fixtures: OMBRIVO_TEST_DATA when set, else the folder of this source
// tree, fixed at build time.
std::filesystem::path test_data_dir() {
    if (const char* dir = std::getenv("OMBRIVO_TEST_DATA")) {
        return dir;
    }
    return OMBRIVO_TEST_DATA_DIR;
}

}  // namespace ombrivo::test
