#pragma once

#include <filesystem>

namespace ombrivo::test {

// Folder of the committed fixtures in tests/data/.
std::filesystem::path test_data_dir();

}  // namespace ombrivo::test
