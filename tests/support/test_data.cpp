#include <cstdlib>
#include <filesystem>

namespace ombrivo::test {

// Folder of the committed fixtures; ctest passes it in OMBRIVO_TEST_DATA.
std::filesystem::path test_data_dir() {
    if (const char* dir = std::getenv("OMBRIVO_TEST_DATA")) {
        return dir;
    }
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "data";
}

}  // namespace ombrivo::test
