#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "storage/errors.h"
#include "storage/file_manager.h"
#include "support/case_label.h"
#include "support/temp_workspace.h"
#include "utils/utils.h"

namespace ombrivo {
namespace {

namespace fs = std::filesystem;
using test::TempWorkspace;
using test::tree_snapshot;
using test::write_file;

// A workspace folder inside a temporary root, so that tests also see what lies outside it.
class FileManagerTest : public testing::Test {
  protected:
    TempWorkspace tmp;
    FileManager manager{(tmp / "ws").string()};
    const fs::path ws = tmp / "ws";

    // Makes a folder that the scan takes as an archive.
    fs::path make_archive(const fs::path& relative) {
        write_file(ws / relative / "config_scheda.json", "{}");
        return ws / relative;
    }
};

// ---- construction ----

TEST_F(FileManagerTest, ConstructorMakesThePathAbsoluteNormalAndCreatesIt) {
    const fs::path old_cwd = fs::current_path();
    fs::current_path(tmp.root());
    FileManager relative("a/./b//../c/");
    FileManager current("");
    fs::current_path(old_cwd);
    EXPECT_EQ(relative.workspace_path, (tmp / "a" / "c").string());
    EXPECT_TRUE(fs::is_directory(tmp / "a" / "c"));
    EXPECT_EQ(current.workspace_path, tmp.root().string());
}

TEST_F(FileManagerTest, ConstructorWithoutPathUsesTheAppFolder) {
    FileManager fallback;
    EXPECT_EQ(fallback.workspace_path, (fs::path(get_app_dir()) / "data").string());
    EXPECT_TRUE(fs::is_directory(fallback.workspace_path));
}

TEST_F(FileManagerTest, ConstructorFailsWithTheFileSystemErrorWhenAFileIsInTheWay) {
    write_file(tmp / "file", "x");
    EXPECT_THROW(FileManager((tmp / "file" / "ws").string()), fs::filesystem_error);
    EXPECT_THROW(FileManager(std::string("/tmp/a\0b", 8)), ValueError);
}

// ---- naming ----

struct SanitizeCase {
    const char* label;
    std::string name;
    std::string folder;
};

void PrintTo(const SanitizeCase& c, std::ostream* os) {
    *os << c.label;
}

class SanitizeFilename : public FileManagerTest,
                         public testing::WithParamInterface<SanitizeCase> {};

TEST_P(SanitizeFilename, CleansOneFolderName) {
    EXPECT_EQ(manager._sanitize_filename(GetParam().name), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SanitizeFilename,
    testing::Values(SanitizeCase{"blanks_only", "   ", "Unspecified"},
                    SanitizeCase{"empty", "", "Unspecified"},
                    SanitizeCase{"removed_only", "\\/*?:\"<>|", "Unspecified"},
                    SanitizeCase{"one_dot", ".", "Unspecified"},
                    SanitizeCase{"two_dots", "..", "Unspecified"},
                    SanitizeCase{"three_dots", "...", "..."},
                    SanitizeCase{"two_words", "Ducati Panigale", "Ducati_Panigale"},
                    SanitizeCase{"two_blanks", "a  b", "a__b"},
                    SanitizeCase{"blank_slash_blank", "a / b", "a__b"},
                    SanitizeCase{"removed_then_trimmed", " :Mugello: ", "Mugello"},
                    SanitizeCase{"dots_after_removal", " ./. ", "Unspecified"},
                    SanitizeCase{"tab_inside_kept", "a\tb", "a\tb"},
                    SanitizeCase{"tab_and_break_at_ends", "\tMugello\n", "Mugello"},
                    SanitizeCase{"unicode_space_at_ends", "\u3000Misano\u00a0", "Misano"},
                    SanitizeCase{"other_script_kept", "\u9234\u9e7f 8h", "\u9234\u9e7f_8h"},
                    SanitizeCase{"control_inside_kept", "a\x01z", "a\x01z"}),
    test::CaseLabel());

TEST_F(FileManagerTest, ArchiveDirIsAlwaysThreeLevelsBelowTheWorkspace) {
    EXPECT_EQ(manager.get_archive_dir("R1: 2024/../x", "..", "Weekend_2024-05-01"),
              (ws / "R1_2024..x" / "Unspecified" / "Weekend_2024-05-01").string());
    EXPECT_EQ(manager.get_archive_dir("/etc", "", " "),
              (ws / "etc" / "Unspecified" / "Unspecified").string());
    EXPECT_FALSE(fs::exists(ws / "etc"));
}

// ---- deletion ----

TEST_F(FileManagerTest, DeleteRemovesTheArchiveAndTheFoldersItLeavesEmpty) {
    const fs::path only = make_archive("Bike/Track/Weekend_1");
    manager.delete_archive(only.string());
    EXPECT_EQ(tree_snapshot(ws), "");
    EXPECT_TRUE(fs::is_directory(ws));
}

TEST_F(FileManagerTest, DeleteKeepsFoldersThatStillHoldSomething) {
    const fs::path first = make_archive("Bike/Track/Weekend_1");
    make_archive("Bike/Track/Weekend_2");
    const fs::path other_track = make_archive("Bike/Other/Weekend_3");
    manager.delete_archive(first.string());
    EXPECT_FALSE(fs::exists(first));
    EXPECT_TRUE(fs::exists(ws / "Bike" / "Track" / "Weekend_2"));
    manager.delete_archive((ws / "Bike" / "Track" / "Weekend_2").string());
    EXPECT_FALSE(fs::exists(ws / "Bike" / "Track"));
    EXPECT_TRUE(fs::exists(other_track));

    const fs::path hidden = make_archive("Moto/Pista/Weekend_4");
    write_file(ws / "Moto" / "Pista" / ".hidden", "");
    fs::create_directories(ws / "Moto" / "Pista2" / "empty");
    manager.delete_archive(hidden.string());
    EXPECT_TRUE(fs::exists(ws / "Moto" / "Pista" / ".hidden"));
}

TEST_F(FileManagerTest, DeleteOfAnArchiveInTheWorkspaceRemovesOnlyThatFolder) {
    const fs::path imported = make_archive("Weekend_1");
    manager.delete_archive(imported.string() + "/");
    EXPECT_FALSE(fs::exists(imported));
    EXPECT_TRUE(fs::is_directory(ws));
}

TEST_F(FileManagerTest, DeleteOfNothingOrAFileDoesNothing) {
    write_file(ws / "file.txt", "x");
    const std::string before = tree_snapshot(tmp.root());
    manager.delete_archive((ws / "missing").string());
    manager.delete_archive((ws / "file.txt").string());
    manager.delete_archive((tmp / "elsewhere").string());
    EXPECT_EQ(tree_snapshot(tmp.root()), before);
}

struct RefusedDelete {
    const char* label;
    std::string path;  // relative to the temporary root
    std::string message;
    std::string named = "";  // the folder the message names, when not `path`
};

void PrintTo(const RefusedDelete& c, std::ostream* os) {
    *os << c.label;
}

class DeleteRefused : public FileManagerTest, public testing::WithParamInterface<RefusedDelete> {
  protected:
    void SetUp() override {
        make_archive("Bike/Track/Weekend_1");
        make_archive("Outer");
        make_archive("Outer/Inner");
        write_file(tmp / "outside" / "config_scheda.json", "{}");
        fs::create_directory_symlink(tmp / "outside", ws / "link");
        fs::create_directory_symlink(ws / "Bike", ws / "bike_link");
    }
};

TEST_P(DeleteRefused, RemovesNothingAndNamesTheCause) {
    const std::string before = tree_snapshot(tmp.root());
    const std::string path = (tmp / GetParam().path).string();
    try {
        manager.delete_archive(path);
        FAIL() << "deleted";
    } catch (const ValueError& e) {
        const std::string named =
            GetParam().named.empty() ? path : (tmp / GetParam().named).string();
        EXPECT_EQ(std::string(e.what()), GetParam().message + named);
    }
    EXPECT_EQ(tree_snapshot(tmp.root()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DeleteRefused,
    testing::Values(
        RefusedDelete{"workspace", "ws", "Cannot delete the workspace folder: "},
        RefusedDelete{"workspace_by_steps", "ws/Bike/..", "Cannot delete the workspace folder: "},
        RefusedDelete{"outside", "outside", "Cannot delete a folder outside the workspace: "},
        RefusedDelete{"escape_by_steps", "ws/../outside",
                      "Cannot delete a folder outside the workspace: "},
        RefusedDelete{"link", "ws/link", "Cannot delete through a symbolic link: "},
        RefusedDelete{"through_link", "ws/bike_link/Track/Weekend_1",
                      "Cannot delete through a symbolic link: "},
        RefusedDelete{
            "nested_archive", "ws/Outer",
            "Cannot delete an archive folder that holds another archive: ", "ws/Outer/Inner"}),
    test::CaseLabel());

TEST_F(FileManagerTest, DeleteRemovesALinkInsideTheArchiveNotItsTarget) {
    const fs::path archive = make_archive("Bike/Track/Weekend_1");
    write_file(tmp / "outside" / "keep.txt", "keep");
    fs::create_directory_symlink(tmp / "outside", archive / "link");
    manager.delete_archive(archive.string());
    EXPECT_FALSE(fs::exists(archive));
    EXPECT_EQ(test::read_file(tmp / "outside" / "keep.txt"), "keep");
}

TEST_F(FileManagerTest, PathArgumentsWithNulAreRefused) {
    const fs::path archive = make_archive("Bike/Track/Weekend_1");
    const std::string before = tree_snapshot(tmp.root());
    const std::string with_nul = archive.string() + std::string(1, '\0') + "/../x";
    EXPECT_THROW(manager.delete_archive(with_nul), ValueError);
    EXPECT_THROW(manager.export_archive(with_nul, (tmp / "out.zip").string()), ValueError);
    EXPECT_THROW(manager.export_archive(archive.string(), with_nul), ValueError);
    EXPECT_THROW(manager.import_archive(with_nul), ValueError);
    EXPECT_EQ(tree_snapshot(tmp.root()), before);
}

}  // namespace
}  // namespace ombrivo
