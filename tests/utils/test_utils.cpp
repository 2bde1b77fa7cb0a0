/*
 * Checks the folders and asset paths that the utilities derive from the environment and the
 * running executable. ScopedEnv sets the variables for the environment cases, and test_executable
 * gives the path from which the other expectations are built. The migration test works in a
 * temporary folder of its own.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "utils/utils.h"

namespace ombrivo {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    // A null value unsets the variable. Only the pointer to the name is kept, so the name must
    // outlive the object, as a literal does.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string, because setenv may invalidate what getenv returned.
            old_ = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

fs::path test_executable() {
    return fs::read_symlink("/proc/self/exe");
}

TEST(Utils, UserDataDirFollowsXdgDataHome) {
    ScopedEnv xdg("XDG_DATA_HOME", "/srv/data");
    EXPECT_EQ(get_user_data_dir(), "/srv/data/ombrivo");
}

TEST(Utils, UserDataDirFallsBackToHome) {
    ScopedEnv home("HOME", "/home/rider");
    // The cast gives all three entries one type, without which the list's type could not be
    // deduced. Unset, empty and relative values must all lead to HOME.
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/data"}) {
        ScopedEnv unset("XDG_DATA_HOME", xdg);
        EXPECT_EQ(get_user_data_dir(), "/home/rider/.local/share/ombrivo") << (xdg ? xdg : "unset");
    }
}

TEST(Utils, UserDataDirWithoutHomeUsesThePasswordEntry) {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    std::string dir = get_user_data_dir();
    EXPECT_TRUE(fs::path(dir).is_absolute()) << dir;
    EXPECT_TRUE(dir.ends_with("/.local/share/ombrivo")) << dir;
}

TEST(Utils, AppDirIsTheExecutablesFolder) {
    EXPECT_EQ(get_app_dir(), test_executable().parent_path().string());
}

TEST(Utils, AssetPathLiesInShareBesideBin) {
    // The first parent_path drops the program's name, the second its folder.
    fs::path prefix = test_executable().parent_path().parent_path();
    EXPECT_EQ(get_asset_path("logo.png"), (prefix / "share" / "ombrivo" / "logo.png").string());
    EXPECT_EQ(get_asset_path("missing.ico"),
              (prefix / "share" / "ombrivo" / "missing.ico").string());
}

TEST(Utils, AssetPathRefusesNamesThatLeaveTheAssetFolder) {
    using namespace std::string_literals;
    // The s suffix keeps the length, so the name with an embedded NUL arrives whole and does not
    // end at "logo.png".
    for (const std::string& name : {""s, "."s, ".."s, "../logo.png"s, "a/logo.png"s, "/etc/passwd"s,
                                    "..\\logo.png"s, "logo.png\0x"s}) {
        EXPECT_THROW(get_asset_path(name), UtilsError) << name;
    }
}

TEST(Utils, MigrationTouchesNothing) {
    // The process id keeps runs at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("ombrivo-utils-" + std::to_string(getpid()));
    fs::create_directories(dir);
    ScopedEnv xdg("XDG_DATA_HOME", dir.c_str());
    EXPECT_FALSE(migrate_old_data_if_needed());
    EXPECT_TRUE(fs::is_empty(dir));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace ombrivo
