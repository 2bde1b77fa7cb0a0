/*
 * Tests FileManager against real folders on disk. The fixture creates a temporary root with the
 * workspace one level below it, so a snapshot of the root also shows changes made outside the
 * workspace. Most tests lay out files by hand, call the manager, and then compare returned paths,
 * exception texts, captured console lines or tree snapshots. Hand-written files let a test create
 * states the manager would not write itself, such as truncated JSON, repeated ids, FIFOs and
 * leftover temporary files. Tests on interrupted saves, locks and folder permissions use a second
 * process, because a kill, a lock holder or missing rights cannot be shown well from within one.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "models/errors.h"
#include "storage/errors.h"
#include "storage/file_manager.h"
#include "storage/json_file.h"
#include "support/case_label.h"
#include "support/child_process.h"
#include "support/error_text.h"
#include "support/fixed_clock.h"
#include "support/sample_cards.h"
#include "support/support.h"
#include "support/temp_workspace.h"
#include "text/console.h"
#include "utils/utils.h"

namespace ombrivo {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using test::message_of;
using test::read_file;
using test::sample_profile;
using test::sample_session;
using test::TempWorkspace;
using test::tree_snapshot;
using test::write_file;

// Keeps the order of the list, so comparing the result also checks how the loaded sessions are
// sorted.
std::vector<std::int64_t> ids_of(const std::vector<SessionSetup>& sessions) {
    std::vector<std::int64_t> ids;
    for (const auto& session : sessions) {
        ids.push_back(session.session_id);
    }
    return ids;
}

// A workspace folder inside a temporary root, so that tests also see what lies outside it.
class FileManagerTest : public testing::Test {
  protected:
    // Must stay declared before the manager: members are initialised in declaration order, and the
    // manager's path is built from this one. Destruction runs in reverse, so the manager goes
    // before the folder it works in.
    TempWorkspace tmp;
    FileManager manager{(tmp / "ws").string()};
    const fs::path ws = tmp / "ws";

    // Makes a folder that the scan takes as an archive.
    fs::path make_archive(const fs::path& relative) {
        // An empty object is enough to mark the folder as an archive. Nothing creates the parent
        // folders first, so the tests rely on write_file to do it.
        write_file(ws / relative / "config_scheda.json", "{}");
        return ws / relative;
    }

    // Writes `config` as the profile of the folder `relative`.
    fs::path make_archive(const fs::path& relative, const ArchiveConfig& config) {
        // Writes the profile without create_new_archive, so a test chooses the folder name freely
        // instead of getting the one derived from bike, track and date.
        write_file(ws / relative / "config_scheda.json", write_json_text(config.to_dict()));
        return ws / relative;
    }

    // Bypasses save_session, which names the file after the card's id. Tests can therefore store a
    // card under a name that disagrees with its session_id.
    void write_card(const fs::path& file, const SessionSetup& card) {
        write_file(file, write_json_text(card.to_dict()));
    }
};

// ---- construction ----

TEST_F(FileManagerTest, ConstructorMakesThePathAbsoluteNormalAndCreatesIt) {
    // The current folder belongs to the whole process, so it is put back before the checks. That
    // order also shows that the manager resolves a relative path once, at construction: the stored
    // paths still point into the temporary root after the folder has changed back.
    const fs::path old_cwd = fs::current_path();
    fs::current_path(tmp.root());
    FileManager relative("a/./b//../c/");
    FileManager current("");
    fs::current_path(old_cwd);
    // Traced: the "." step and the doubled slash vanish, "b/.." cancels out and the closing slash
    // is dropped, which leaves a/c. The empty path below stands for the current folder itself.
    EXPECT_EQ(relative.workspace_path, (tmp / "a" / "c").string());
    EXPECT_TRUE(fs::is_directory(tmp / "a" / "c"));
    EXPECT_EQ(current.workspace_path, tmp.root().string());
}

TEST_F(FileManagerTest, ConstructorWithoutPathUsesTheAppFolder) {
    const fs::path data = fs::path(get_app_dir()) / "data";
    // The default folder lies outside the temporary root, so the test notes whether it was there
    // before and removes it only if this run created it. fs::remove refuses a folder with content,
    // so stored data cannot be lost here.
    const bool existed = fs::exists(data);
    FileManager fallback;
    EXPECT_EQ(fallback.workspace_path, data.string());
    EXPECT_TRUE(fs::is_directory(data));
    if (!existed) {
        fs::remove(data);
    }
}

TEST_F(FileManagerTest, ConstructorFailsWithTheFileSystemErrorWhenAFileIsInTheWay) {
    write_file(tmp / "file", "x");
    // The parent of the wanted folder is a regular file, so no directory can be made below it.
    EXPECT_THROW(FileManager((tmp / "file" / "ws").string()), fs::filesystem_error);
    // The explicit length of 8 carries the NUL and the letter after it into the string; without it
    // the literal would end at "/tmp/a" and be an ordinary path.
    EXPECT_THROW(FileManager(std::string("/tmp/a\0b", 8)), ValueError);
}

// ---- naming ----

struct SanitizeCase {
    const char* label;
    std::string name;
    std::string folder;
};

// Joins the workspace fixture with a parameter, so each table row runs with a fresh manager of its
// own.
class SanitizeFilename : public FileManagerTest,
                         public testing::WithParamInterface<SanitizeCase> {};

TEST_P(SanitizeFilename, CleansOneFolderName) {
    EXPECT_EQ(manager._sanitize_filename(GetParam().name), GetParam().folder);
}

// The rows fix the order of the steps: characters are removed first, then the ends are trimmed,
// then blanks become underscores, and reserved results are replaced last. " ./. " loses its slash,
// is trimmed to ".." and so ends as Unspecified. "a / b" keeps both blanks around the removed
// slash and gives two underscores. Blanks of other scripts count at the ends, while a tab inside a
// name stays.
INSTANTIATE_TEST_SUITE_P(
    Table, SanitizeFilename,
    testing::Values(
        SanitizeCase{"blanks_only", "   ", "Unspecified"}, SanitizeCase{"empty", "", "Unspecified"},
        SanitizeCase{"removed_only", "\\/*?:\"<>|", "Unspecified"},
        SanitizeCase{"one_dot", ".", "Unspecified"}, SanitizeCase{"two_dots", "..", "Unspecified"},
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
        SanitizeCase{"control_inside_kept", "a\x01z", "a\x01z"},
        SanitizeCase{"staging_prefix", ".ombrivo-import-1", "Unspecified"},
        SanitizeCase{"staging_prefix_after_trim", " .ombrivo-import- x", "Unspecified"},
        SanitizeCase{"staging_prefix_inside_kept", "a.ombrivo-import-1", "a.ombrivo-import-1"}),
    test::CaseLabel());

TEST_F(FileManagerTest, ArchiveDirIsAlwaysThreeLevelsBelowTheWorkspace) {
    // Each argument is cleaned as one folder name, so it cannot add or climb a level: "R1:
    // 2024/../x" loses the colon and both slashes and becomes R1_2024..x, where the dots are plain
    // text.
    EXPECT_EQ(manager.get_archive_dir("R1: 2024/../x", "..", "Weekend_2024-05-01"),
              (ws / "R1_2024..x" / "Unspecified" / "Weekend_2024-05-01").string());
    // A leading slash would make a path join start again from the root. Cleaning the part first
    // turns "/etc" into "etc", which stays below the workspace.
    EXPECT_EQ(manager.get_archive_dir("/etc", "", " "),
              (ws / "etc" / "Unspecified" / "Unspecified").string());
    // Working out the path must not create it.
    EXPECT_FALSE(fs::exists(ws / "etc"));
}

// ---- deletion ----

TEST_F(FileManagerTest, DeleteRemovesTheArchiveAndTheFoldersItLeavesEmpty) {
    const fs::path only = make_archive("Bike/Track/Weekend_1");
    manager.delete_archive(only.string());
    // An empty snapshot proves that Track and Bike went along with the archive, since each was
    // left empty in turn. The climb stops at the workspace, which remains although it is empty
    // too.
    EXPECT_EQ(tree_snapshot(ws), "");
    EXPECT_TRUE(fs::is_directory(ws));
}

TEST_F(FileManagerTest, DeleteKeepsFoldersThatStillHoldSomething) {
    const fs::path first = make_archive("Bike/Track/Weekend_1");
    make_archive("Bike/Track/Weekend_2");
    const fs::path other_track = make_archive("Bike/Other/Weekend_3");
    // Track still holds Weekend_2, so the climb ends there at once. After the second deletion
    // Track is empty and goes, but Bike stays because of the other track.
    manager.delete_archive(first.string());
    EXPECT_FALSE(fs::exists(first));
    EXPECT_TRUE(fs::exists(ws / "Bike" / "Track" / "Weekend_2"));
    manager.delete_archive((ws / "Bike" / "Track" / "Weekend_2").string());
    EXPECT_FALSE(fs::exists(ws / "Bike" / "Track"));
    EXPECT_TRUE(fs::exists(other_track));

    const fs::path hidden = make_archive("Moto/Pista/Weekend_4");
    // A hidden file counts as content, so a folder that looks empty in a plain listing is not
    // removed.
    write_file(ws / "Moto" / "Pista" / ".hidden", "");
    fs::create_directories(ws / "Moto" / "Pista2" / "empty");
    manager.delete_archive(hidden.string());
    EXPECT_TRUE(fs::exists(ws / "Moto" / "Pista" / ".hidden"));
}

TEST_F(FileManagerTest, DeleteOfAnArchiveInTheWorkspaceRemovesOnlyThatFolder) {
    const fs::path imported = make_archive("Weekend_1");
    // The closing slash adds an empty last path element, which must not change which folder is
    // meant. The parent here is the workspace itself, so no parent folder may be removed.
    manager.delete_archive(imported.string() + "/");
    EXPECT_FALSE(fs::exists(imported));
    EXPECT_TRUE(fs::is_directory(ws));
}

TEST_F(FileManagerTest, DeleteOfNothingOrAFileDoesNothing) {
    write_file(ws / "file.txt", "x");
    const std::string before = tree_snapshot(tmp.root());
    manager.delete_archive((ws / "missing").string());
    manager.delete_archive((ws / "file.txt").string());
    // A missing path outside the workspace is passed over quietly, while an existing folder there
    // is refused, as the refusal table below shows.
    manager.delete_archive((tmp / "elsewhere").string());
    EXPECT_EQ(tree_snapshot(tmp.root()), before);
}

// One refused path and the error text that belongs to it; the folder named in the message is
// appended to `message` by the test.
struct RefusedDelete {
    const char* label;
    std::string path;  // relative to the temporary root
    std::string message;
    std::string named = "";  // the folder the message names, when not `path`
};

class DeleteRefused : public FileManagerTest, public testing::WithParamInterface<RefusedDelete> {
  protected:
    // Builds one layout for all the rows: an ordinary archive, an archive nested in another, an
    // archive outside the workspace, and two links. One link leads out of the workspace and the
    // other stays inside it, so both show that a link is refused wherever it points.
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
    // Taken from the temporary root, so damage to the outside folder would show as well.
    const std::string before = tree_snapshot(tmp.root());
    const std::string path = (tmp / GetParam().path).string();
    try {
        manager.delete_archive(path);
        FAIL() << "deleted";
    } catch (const ValueError& e) {
        // The message repeats the path as it was passed, with its ".." steps unresolved. The
        // nested case is the exception: it names the inner archive that blocks the deletion.
        const std::string named =
            GetParam().named.empty() ? path : (tmp / GetParam().named).string();
        EXPECT_EQ(std::string(e.what()), GetParam().message + named);
    }
    // The refusal must come before the first removal, otherwise a half-deleted archive could
    // remain behind the error.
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
    // A recursive removal that followed this link would empty the outside folder. The file there
    // must survive while the link itself goes with the archive.
    fs::create_directory_symlink(tmp / "outside", archive / "link");
    manager.delete_archive(archive.string());
    EXPECT_FALSE(fs::exists(archive));
    EXPECT_EQ(test::read_file(tmp / "outside" / "keep.txt"), "keep");
}

TEST_F(FileManagerTest, PathArgumentsWithNulAreRefused) {
    const fs::path archive = make_archive("Bike/Track/Weekend_1");
    const std::string before = tree_snapshot(tmp.root());
    // System calls end a path at the first NUL and would see the real archive folder, while string
    // code also sees the "/../x" after it. The two readings name different places, so such a path
    // has to be refused.
    const std::string with_nul = archive.string() + std::string(1, '\0') + "/../x";
    EXPECT_THROW(manager.save_session(with_nul, sample_session(1)), ValueError);
    EXPECT_THROW(manager.load_archive(with_nul), ValueError);
    // The two JSON methods report this as IoError, whereas the archive methods around them throw
    // ValueError.
    EXPECT_THROW(manager.save_json(with_nul, ordered_json::object()), IoError);
    EXPECT_THROW(manager.load_json(with_nul), IoError);
    ArchiveConfig config = sample_profile();
    // The NUL can also arrive through a profile field that becomes a folder name, and needs the
    // explicit length to get into the string.
    config.bike.model = std::string("Bike\0/../x", 11);
    EXPECT_THROW(manager.create_new_archive(config), ValueError);
    EXPECT_THROW(manager.delete_archive(with_nul), ValueError);
    EXPECT_THROW(manager.export_archive(with_nul, (tmp / "out.zip").string()), ValueError);
    EXPECT_THROW(manager.export_archive(archive.string(), with_nul), ValueError);
    EXPECT_THROW(manager.import_archive(with_nul), ValueError);
    // Covers all the calls above at once: none may have changed the archive or left an output file
    // in the temporary root.
    EXPECT_EQ(tree_snapshot(tmp.root()), before);
}

// ---- JSON files ----

TEST_F(FileManagerTest, SaveJsonTakesOnlyAnObject) {
    const std::string path = (ws / "x.json").string();
    try {
        manager.save_json(path, ordered_json::array());
        FAIL() << "saved";
    } catch (const KindError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Argument 'data' has incorrect type (expected object, got array)");
    }
    // The kind is checked before anything is written, so a refused value leaves no empty or
    // partial file behind.
    EXPECT_FALSE(fs::exists(path));
    manager.save_json(path, ordered_json::object({{"a", 3.0}}));
    // The value must come back as 3.0 and not as 3, so a floating-point number keeps its kind
    // through a save and a load.
    EXPECT_EQ(manager.load_json(path)->dump(), R"({"a":3.0})");
}

TEST_F(FileManagerTest, StoredFilesRoundTripByteForByte) {
    const fs::path golden = test::test_data_dir() / "storage" / "golden";
    // Works on a copy, because the save further down replaces the session file and must not touch
    // the stored reference data. Copying without the recursive option takes the files directly in
    // that folder.
    fs::copy(golden, ws / "Golden");
    const LoadedArchive archive = manager.load_archive((ws / "Golden").string());
    ASSERT_EQ(archive.sessions.size(), 1u);
    // Comparing text instead of parsed values also catches changes in key order, number format or
    // spacing, which would rewrite users' files on the next save.
    EXPECT_EQ(write_json_text(archive.config.to_dict()), read_file(golden / "config_scheda.json"));
    EXPECT_EQ(write_json_text(archive.sessions[0].to_dict()),
              read_file(golden / "sessione_7.json"));
    const std::string again = manager.save_session((ws / "Golden").string(), archive.sessions[0]);
    EXPECT_EQ(read_file(again), read_file(golden / "sessione_7.json"));
}

TEST_F(FileManagerTest, DefaultRecordsAreStoredAsTheirGoldenFiles) {
    // Pinned before the records are built, since the reference files hold fixed text and a default
    // taken from the real time would not match them.
    test::FixedClock clock{2026, 3, 7, 9, 5};
    const fs::path models = test::test_data_dir() / "models";
    const fs::path archive = manager.create_new_archive(ArchiveConfig::make());
    EXPECT_EQ(read_file(archive / "config_scheda.json"),
              read_file(models / "default_profile.json"));
    const std::string session = manager.save_session(archive.string(), SessionSetup::make());
    EXPECT_EQ(read_file(session), read_file(models / "default_session.json"));
}

// ---- creating archives ----

TEST_F(FileManagerTest, CreateMakesTheFolderAndWritesTheProfile) {
    const ArchiveConfig config = sample_profile();
    const std::string folder = manager.create_new_archive(config);
    // The folder comes from the cleaned model, the cleaned track name and "Weekend_" with the
    // date. The blanks of "Panigale V4 R" become underscores.
    EXPECT_EQ(folder, (ws / "Panigale_V4_R" / "Mugello" / "Weekend_2024-05-01").string());
    // The snapshot has this single entry, so it also proves that no temporary file was left by the
    // write.
    EXPECT_EQ(tree_snapshot(folder),
              "config_scheda.json = " + write_json_text(config.to_dict()) + "\n");
}

TEST_F(FileManagerTest, CreateNamesFoldersFromTheStoredValues) {
    ArchiveConfig generic = sample_profile();
    // An empty name and a name of blanks take different fallbacks: empty gives the generic bike or
    // track name, while blanks pass that step and are then cleaned to Unspecified.
    generic.bike.model = "";
    generic.track.name = "";
    EXPECT_EQ(manager.create_new_archive(generic),
              (ws / "Moto_Generica" / "Circuito_Generico" / "Weekend_2024-05-01").string());
    ArchiveConfig blanks = sample_profile();
    blanks.bike.model = "   ";
    // Creating an archive uses the date as it stands and does not fill in today, so the folder
    // name ends right after the underscore.
    blanks.date_created = "";  // emptied after it was built
    EXPECT_EQ(manager.create_new_archive(blanks),
              (ws / "Unspecified" / "Mugello" / "Weekend_").string());
}

TEST_F(FileManagerTest, CreateUsesAFolderWithoutArchiveFiles) {
    // A folder counts as taken through archive files, not through mere existence. Notes alone
    // leave it free, so no number is added to the name.
    write_file(ws / "Panigale_V4_R" / "Mugello" / "Weekend_2024-05-01" / "notes.txt", "x");
    EXPECT_EQ(manager.create_new_archive(sample_profile()),
              (ws / "Panigale_V4_R" / "Mugello" / "Weekend_2024-05-01").string());
}

TEST_F(FileManagerTest, CreateNeverLandsOnAnotherArchive) {
    // The profiles differ in the rider alone, which is not part of the folder name, so all of them
    // ask for the same folder and only the number keeps them apart.
    const std::string first = manager.create_new_archive(sample_profile("Marco"));
    manager.save_session(first, sample_session(1));
    const std::string before = tree_snapshot(first);
    EXPECT_EQ(manager.create_new_archive(sample_profile("Luca")), first + "_1");
    EXPECT_EQ(tree_snapshot(first), before);
    // A regular file blocks the name just as an archive does, so the count moves on from _2 to _3.
    write_file(first + "_2", "a file takes the name too");
    EXPECT_EQ(manager.create_new_archive(sample_profile("Pecco")), first + "_3");
    EXPECT_EQ(manager.load_archive(first + "_3").config.rider.name, "Pecco");

    // Session files alone are enough to keep a folder for its archive.
    const fs::path orphan = ws / "Panigale_V4_R" / "Misano" / "Weekend_2024-05-01";
    write_card(orphan / "sessione_1.json", sample_session(1));
    ArchiveConfig misano = sample_profile();
    misano.track.name = "Misano";
    EXPECT_EQ(manager.create_new_archive(misano), orphan.string() + "_1");
}

TEST_F(FileManagerTest, CreateFailsWithTheFileSystemErrorWhenAFileIsInTheWay) {
    // The file sits where the bike's folder has to go, and the resulting error comes through
    // unchanged.
    write_file(ws / "Panigale_V4_R", "x");
    EXPECT_THROW(manager.create_new_archive(sample_profile()), fs::filesystem_error);
}

// ---- session files ----

TEST_F(FileManagerTest, SaveSessionWritesAndReplacesTheFileOfItsId) {
    const std::string folder = manager.create_new_archive(sample_profile());
    SessionSetup card = sample_session(12);
    const std::string path = manager.save_session(folder, card);
    EXPECT_EQ(path, folder + "/sessione_12.json");
    // The id stays 12, so the next save must replace the same file and not add another.
    card.notes = "changed";
    manager.save_session(folder, card);
    EXPECT_EQ(read_file(path), write_json_text(card.to_dict()));
    EXPECT_EQ(manager.save_session(folder, sample_session(-3)), folder + "/sessione_-3.json");
    // The three entries are the profile and the files of sessions 12 and -3. A fourth would mean
    // that the second save made a new file or that a temporary one was left.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3);
}

TEST_F(FileManagerTest, SaveSessionIntoARemovedFolderIsNotFound) {
    const std::string folder = manager.create_new_archive(sample_profile());
    // Saving must not bring a removed folder back, since that would leave a session in a folder
    // with no profile, which cannot be loaded as an archive.
    fs::remove_all(folder);
    EXPECT_EQ(message_of<NotFoundError>([&] { manager.save_session(folder, sample_session(1)); }),
              "Archive directory not found: " + folder);
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(FileManagerTest, SaveSessionIntoAFileFailsToWrite) {
    write_file(ws / "file", "x");
    // The path exists but is a file, so this is not the "not found" case. The failure appears when
    // the card is written and names the full target path.
    EXPECT_TRUE(message_of<IoError>(
                    [&] { manager.save_session((ws / "file").string(), sample_session(1)); })
                    .starts_with("Failed to write JSON to " +
                                 (ws / "file" / "sessione_1.json").string() + ": "));
}

// Kills a process that saves without pause and checks the file after each kill. A reader must find
// one complete card, never a mix or a cut text, whatever moment the kill hits.
TEST_F(FileManagerTest, CrashDuringSaveLeavesTheOldOrTheNewCard) {
    const std::string folder = manager.create_new_archive(sample_profile());
    const SessionSetup cards[2] = {sample_session(1, "1:50.000"), sample_session(1, "1:49.000")};
    const std::string texts[2] = {write_json_text(cards[0].to_dict()),
                                  write_json_text(cards[1].to_dict())};
    const std::string path = manager.save_session(folder, cards[0]);
    // A fixed seed repeats the same sequence of delays in each run; where a kill lands within a
    // save still depends on scheduling. The delays run from 0 to 3 ms, so some kills come early
    // and others after many saves.
    std::mt19937 random(46);
    std::uniform_int_distribution<int> delay_us(0, 3000);
    for (int round = 0; round < 150; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                for (int i = 1;; ++i) {
                    // Alternates between the two cards, starting with cards[1], so that old and
                    // new content differ at each replacement and a mixed file would be noticed.
                    manager.save_session(folder, cards[i % 2]);
                }
            } catch (...) {
                // Leaves without unwinding into the test framework and without running
                // destructors. The child holds a copy of the fixture, and a normal exit path could
                // delete the workspace the parent still uses.
                _exit(1);
            }
        }
        usleep(static_cast<useconds_t>(delay_us(random)));
        // SIGKILL cannot be caught, so the child gets no chance to finish the write or tidy up.
        kill(child, SIGKILL);
        int status = 0;
        // Waiting until the child is gone matters for the load below: its file locks are released
        // by then, so its temporary file counts as abandoned.
        waitpid(child, &status, 0);
        // An exit through _exit(1) would mean that a save had failed. It would not count as a
        // signal, so the round cannot pass on a child that stopped early.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself";
        const std::string text = read_file(path);
        ASSERT_TRUE(text == texts[0] || text == texts[1]) << "round " << round << ": " << text;
        ConsoleCapture console;
        const LoadedArchive archive = manager.load_archive(folder);
        ASSERT_EQ(archive.sessions.size(), 1u) << "round " << round;
        // An interrupted save must not appear to the user as a damaged session either.
        EXPECT_TRUE(console.lines().empty());
        // The load cleared the temporary file that the killed save left.
        for (const auto& entry : fs::directory_iterator(folder)) {
            ASSERT_FALSE(entry.path().string().ends_with(".tmp")) << entry.path();
        }
    }
}

// ---- loading ----

TEST_F(FileManagerTest, LoadWithoutProfileIsNotFoundEvenWithSessions) {
    write_card(ws / "A" / "sessione_1.json", sample_session(1));
    // A folder without a profile and a folder that does not exist give the same message. A
    // readable session does not make up for the missing profile.
    for (const fs::path& folder : {ws / "A", ws / "missing"}) {
        EXPECT_EQ(message_of<NotFoundError>([&] { manager.load_archive(folder.string()); }),
                  "Missing config_scheda.json in archive: " + folder.string());
    }
}

TEST_F(FileManagerTest, LoadPassesProfileFailuresOn) {
    // Three ways to fail, each with its own error: broken text is a read error, valid JSON that is
    // no object is a kind error, and so is a field of the wrong type. Unlike a bad session, a bad
    // profile ends the load.
    write_file(ws / "A" / "config_scheda.json", "{broken");
    write_file(ws / "B" / "config_scheda.json", "null");
    write_file(ws / "C" / "config_scheda.json", R"({"rider": {"name": 7}})");
    EXPECT_TRUE(message_of<IoError>([&] { manager.load_archive((ws / "A").string()); })
                    .starts_with("Failed to read JSON from " +
                                 (ws / "A" / "config_scheda.json").string() + ": "));
    EXPECT_EQ(message_of<KindError>([&] { manager.load_archive((ws / "B").string()); }),
              "Argument 'data' has incorrect type (expected object, got null)");
    EXPECT_EQ(message_of<KindError>([&] { manager.load_archive((ws / "C").string()); }),
              "Argument 'name' has incorrect type (expected string, got number)");
}

TEST_F(FileManagerTest, LoadSkipsBrokenSessionsWithOneLineEach) {
    const fs::path folder = make_archive("A", sample_profile());
    write_card(folder / "sessione_3.json", sample_session(3));
    write_card(folder / "sessione_1.json", sample_session(1));
    // Three kinds of unusable session: text cut off in the middle, an id of the wrong type, and a
    // folder with a session's name. Each costs one console line and the rest still loads.
    write_file(folder / "sessione_2.json", "{\"session_id\": ");
    write_file(folder / "sessione_4.json", R"({"session_id": "four"})");
    fs::create_directory(folder / "sessione_5.json");
    ConsoleCapture console;
    const LoadedArchive archive = manager.load_archive(folder.string());
    // The expected profile takes the same trip through to_dict and from_dict as the stored one, so
    // any change made by reading applies to both sides.
    EXPECT_EQ(archive.config, ArchiveConfig::from_dict(sample_profile().to_dict()));
    // Card 3 was written first, so the result shows sorting by id and not by creation.
    EXPECT_EQ(ids_of(archive.sessions), (std::vector<std::int64_t>{1, 3}));
    EXPECT_EQ(archive.sessions[1], sample_session(3));
    std::vector<std::string> lines = console.lines();
    // The order in which a folder lists its files is not fixed, so the lines are sorted before
    // they are compared.
    std::sort(lines.begin(), lines.end());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].starts_with(
        "Error loading session file sessione_2.json: Failed to read JSON from " +
        (folder / "sessione_2.json").string() + ": Expecting value"))
        << lines[0];
    EXPECT_TRUE(lines[1].starts_with("Error loading session file sessione_4.json: ")) << lines[1];
    EXPECT_TRUE(lines[2].starts_with("Error loading session file sessione_5.json: ")) << lines[2];
}

TEST_F(FileManagerTest, LoadOfAnArchiveWithoutSessionsGivesAnEmptyList) {
    const fs::path folder = make_archive("A", sample_profile());
    EXPECT_TRUE(manager.load_archive(folder.string()).sessions.empty());
}

// A file without an id reads as 1 and a copied file holds its original's id: each such card
// takes an id of its own, so that saving it never replaces another card's file.
TEST_F(FileManagerTest, LoadGivesMissingAndRepeatedIdsAnIdOfTheirOwn) {
    const fs::path folder = make_archive("A", sample_profile());
    // Stored twice below with the same id, 1. The file whose name matches the id must keep it, in
    // whichever order the two are listed.
    SessionSetup kept = sample_session(1);
    kept.notes = "keep this";
    write_card(folder / "sessione_3.json", kept);  // a hand copy, listed first or not
    write_card(folder / "sessione_1.json", kept);
    write_file(folder / "sessione_2.json", "{}");
    // An id that differs from the file name but is used once is left alone: this card stays 5 and
    // is not renumbered to 4.
    write_card(folder / "sessione_4.json", sample_session(5, "unique id, other file"));
    write_card(folder / "sessione_7.json", sample_session(7, "seven"));
    // The name holds no number to fall back on, so this card takes the next one after the highest
    // in use: 1, 2, 3, 5, 7 and 8 are taken, which gives 9.
    write_card(folder / "sessione_x.json", sample_session(7, "a second seven"));
    write_file(folder / "sessione_8.json", "{\"notes\": \"eight\"}");
    const std::string before = tree_snapshot(ws);
    ConsoleCapture console;
    LoadedArchive archive = manager.load_archive(folder.string());
    EXPECT_EQ(tree_snapshot(ws), before);  // nothing is written at load
    ASSERT_EQ(ids_of(archive.sessions), (std::vector<std::int64_t>{1, 2, 3, 5, 7, 8, 9}));
    // The default name follows the id the card was given, not the 1 that a missing id reads as.
    EXPECT_EQ(archive.sessions[1].session_name, "Sessione 2");
    EXPECT_EQ(archive.sessions[2].notes, "keep this");
    EXPECT_EQ(archive.sessions[3].best_lap_time, "unique id, other file");
    EXPECT_EQ(archive.sessions[4].best_lap_time, "seven");
    EXPECT_EQ(archive.sessions[5].notes, "eight");  // its own number, though listed later
    EXPECT_EQ(archive.sessions[6].best_lap_time, "a second seven");
    std::vector<std::string> lines = console.lines();
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "Session file sessione_2.json holds no session_id; loaded as session 2",
                  "Session file sessione_3.json repeats session_id 1; loaded as session 3",
                  "Session file sessione_8.json holds no session_id; loaded as session 8",
                  "Session file sessione_x.json repeats session_id 7; loaded as session 9"}));

    // Saving the card read from the empty file leaves the note of card 1 where it was.
    archive.sessions[1].notes = "new";
    // The two saves go to sessione_2.json and sessione_3.json, the files the cards came from,
    // because their new ids match those names.
    manager.save_session(folder.string(), archive.sessions[1]);
    manager.save_session(folder.string(), archive.sessions[2]);
    const LoadedArchive again = manager.load_archive(folder.string());
    // The ids are the same after the reload. Cards 2 and 3 now hold them on disk, while the files
    // ending in 8 and x are resolved again with the same result.
    ASSERT_EQ(ids_of(again.sessions), (std::vector<std::int64_t>{1, 2, 3, 5, 7, 8, 9}));
    EXPECT_EQ(again.sessions[0].notes, "keep this");
    EXPECT_EQ(again.sessions[1].notes, "new");
    EXPECT_EQ(again.sessions[2].notes, "keep this");
}

TEST_F(FileManagerTest, LoadTakesOnlyExactSessionFileNames) {
    const fs::path folder = make_archive("A", sample_profile());
    // The names differ from a session file by a capital letter, the case of the extension, an
    // added ending, a subfolder or another stem. They are passed over without a console line,
    // unlike a broken session file.
    for (const char* name : {"Sessione_1.json", "sessione_1.JSON", "sessione_1.json.tmp",
                             "sub/sessione_1.json", "session_1.json"}) {
        write_card(folder / name, sample_session(1));
    }
    ConsoleCapture console;
    EXPECT_TRUE(manager.load_archive(folder.string()).sessions.empty());
    EXPECT_TRUE(console.lines().empty());
}

// ---- scanning ----

TEST_F(FileManagerTest, ScanWithoutWorkspaceFolderGivesNothingAndCreatesNothing) {
    EXPECT_TRUE(manager.scan_archives().empty());
    // fs::remove deletes a folder only when it is empty, which holds here because nothing was
    // stored. The scan must then accept the missing folder and not recreate it as the constructor
    // would.
    fs::remove(ws);
    EXPECT_TRUE(manager.scan_archives().empty());
    EXPECT_FALSE(fs::exists(ws));
}

TEST_F(FileManagerTest, ScanSummarisesEachArchive) {
    const std::string folder = manager.create_new_archive(sample_profile());
    for (int id : {1, 2, 3}) {
        manager.save_session(folder, sample_session(id));
    }
    // The count goes by file name and does not read the sessions: three saved cards and this
    // damaged one make 4, while the temporary file and the subfolder add nothing.
    write_file(fs::path(folder) / "sessione_4.json", "damaged");
    write_file(fs::path(folder) / "sessione_5.json.tmp", "{}");
    fs::create_directory(fs::path(folder) / "sub");
    const auto summaries = manager.scan_archives();
    ASSERT_EQ(summaries.size(), 1u);
    const ArchiveSummary expected{folder,
                                  "Panigale_V4_R/Mugello/Weekend_2024-05-01",
                                  "Valentino Rossi",
                                  "Ducati",
                                  "Panigale V4 R",
                                  "Mugello",
                                  "2024-05-01",
                                  4,
                                  "Moto Club Citt\u00e0 di Scarperia"};
    EXPECT_EQ(summaries[0], expected);
    std::vector<std::string> keys;
    // Kept in a variable because items() refers to the object, and a temporary would be gone
    // before the loop starts. The ordered type keeps insertion order, so the check below covers
    // the order of the keys too.
    const ordered_json map = summaries[0].to_dict();
    for (const auto& [key, value] : map.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"path", "relative_path", "rider_name", "bike_brand",
                                              "bike_model", "track_name", "date_created",
                                              "session_count", "organizer"}));
}

TEST_F(FileManagerTest, ScanSortsNewestFirstAsTextAndKeepsTheWalkOrderOfEqualDates) {
    make_archive("a", sample_profile("September", "2024-09-30"));
    make_archive("b", sample_profile("October", "2024-10-01"));
    // Dates are compared as text, and a letter sorts above a digit, so "tomorrow" counts as newer
    // than any date beginning with 2.
    make_archive("c", sample_profile("Free text", "tomorrow"));
    make_archive("d", sample_profile("Same 1", "2024-10-01"));
    // The system decides the listing order, so the test reads it from the folder instead of
    // assuming that b comes before d.
    std::vector<std::string> same_order;  // the walk's order of the two archives of one date
    for (const auto& entry : fs::directory_iterator(ws)) {
        const std::string name = entry.path().filename().string();
        if (name == "b" || name == "d") {
            same_order.push_back(name == "b" ? "October" : "Same 1");
        }
    }
    std::vector<std::string> riders;
    for (const auto& summary : manager.scan_archives()) {
        // Cuts the blank and the surname, six characters, from the end: "October Rossi" becomes
        // "October".
        riders.push_back(summary.rider_name.substr(0, summary.rider_name.size() - 6));
    }
    EXPECT_EQ(riders,
              (std::vector<std::string>{"Free text", same_order[0], same_order[1], "September"}));
}

TEST_F(FileManagerTest, ScanFindsArchivesAtAnyDepthIncludingInsideOthers) {
    make_archive("Outer", sample_profile("Outer"));
    make_archive("Outer/deep/Inner", sample_profile("Inner"));
    make_archive("Direct", sample_profile("Direct"));
    // A folder with the profile's name does not make its parent an archive.
    fs::create_directories(ws / "NoArchive" / "config_scheda.json");
    // The scan must not follow this link, or Outer and Inner would be listed twice under different
    // paths.
    fs::create_directory_symlink(ws / "Outer", ws / "link");
    // The workspace can be an archive itself; its relative path is then a single dot.
    write_file(ws / "config_scheda.json", write_json_text(sample_profile("Root").to_dict()));
    std::vector<std::string> found;
    for (const auto& summary : manager.scan_archives()) {
        found.push_back(summary.relative_path + "=" + summary.path);
    }
    std::sort(found.begin(), found.end());
    // "Outer/deep/Inner" stands before "Outer" because each entry has "=" after its path, and the
    // slash sorts before that sign.
    EXPECT_EQ(found,
              (std::vector<std::string>{".=" + ws.string(), "Direct=" + (ws / "Direct").string(),
                                        "Outer/deep/Inner=" + (ws / "Outer/deep/Inner").string(),
                                        "Outer=" + (ws / "Outer").string()}));
}

TEST_F(FileManagerTest, ScanSkipsABrokenProfileWithOneLine) {
    make_archive("a", sample_profile("Good"));
    // One profile is cut off and the next is valid JSON of the wrong kind. Both are reported with
    // their folder, and the good archives on either side are still found.
    write_file(ws / "b" / "config_scheda.json", "{\"rider\": ");
    write_file(ws / "c" / "config_scheda.json", "[]");
    make_archive("d", sample_profile("Also good"));
    ConsoleCapture console;
    EXPECT_EQ(manager.scan_archives().size(), 2u);
    std::vector<std::string> lines = console.lines();
    std::sort(lines.begin(), lines.end());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].starts_with("Error reading archive config at " + (ws / "b").string() +
                                     ": Failed to read JSON from " +
                                     (ws / "b" / "config_scheda.json").string() + ": "))
        << lines[0];
    EXPECT_TRUE(
        lines[1].starts_with("Error reading archive config at " + (ws / "c").string() + ": "))
        << lines[1];
}

TEST_F(FileManagerTest, FifosNamedLikeArchiveFilesAreUnreadableFiles) {
    const fs::path folder = make_archive("A", sample_profile());
    write_card(folder / "sessione_1.json", sample_session(1));
    // Opening a FIFO for reading normally blocks until a writer appears, so a plain read would
    // hang the scan or the load. The expected text shows that the file type is checked instead.
    ASSERT_EQ(mkfifo((folder / "sessione_2.json").c_str(), 0600), 0);
    fs::create_directories(ws / "B");
    ASSERT_EQ(mkfifo((ws / "B" / "config_scheda.json").c_str(), 0600), 0);
    ConsoleCapture console;
    const auto summaries = manager.scan_archives();
    ASSERT_EQ(summaries.size(), 1u);
    // The FIFO counts because the scan goes by name, while the load below drops it, so the summary
    // says 2 and one session is loaded.
    EXPECT_EQ(summaries[0].session_count, 2);
    EXPECT_EQ(ids_of(manager.load_archive(folder.string()).sessions),
              (std::vector<std::int64_t>{1}));
    // The lines need no sorting: the scan runs first and reports folder B, then the load reports
    // the session.
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{
                  "Error reading archive config at " + (ws / "B").string() +
                      ": Failed to read JSON from " + (ws / "B" / "config_scheda.json").string() +
                      ": not a regular file",
                  "Error loading session file sessione_2.json: Failed to read JSON from " +
                      (folder / "sessione_2.json").string() + ": not a regular file"}));
}

TEST_F(FileManagerTest, AnImportsStagingFolderIsNeverListedAndGoesAtTheNextOpening) {
    make_archive(".ombrivo-import-left/A", sample_profile("Half imported"));
    // The staging name is special only directly below the workspace; deeper down it is an ordinary
    // archive folder that must be listed and kept.
    make_archive("Kept/.ombrivo-import-kept", sample_profile("Named like one, deeper"));
    fs::create_directory_symlink(ws / "Kept", ws / ".ombrivo-import-link");
    std::vector<std::string> found;
    for (const auto& summary : manager.scan_archives()) {
        found.push_back(summary.relative_path);
    }
    EXPECT_EQ(found, (std::vector<std::string>{"Kept/.ombrivo-import-kept"}));
    // The constructor does the clean-up, so a second manager on the same folder is all that is
    // needed to trigger it.
    const FileManager reopened(ws.string());
    EXPECT_FALSE(fs::exists(ws / ".ombrivo-import-left"));
    // A link with a staging name stays, and so does the archive behind it.
    EXPECT_TRUE(fs::is_symlink(ws / ".ombrivo-import-link"));
    EXPECT_TRUE(fs::exists(ws / "Kept" / ".ombrivo-import-kept" / "config_scheda.json"));
}

TEST_F(FileManagerTest, ScanTrimsTheRiderAndFillsAnEmptyDate) {
    test::FixedClock clock(2025, 3, 9, 8, 0);
    // Neither a first name nor a date: joining the names leaves a leading blank to trim, and the
    // missing date is filled from the pinned clock as 2025-03-09.
    ArchiveConfig nameless = sample_profile("", "");
    make_archive("a", nameless);
    ArchiveConfig empty = nameless;
    empty.rider.surname = "";
    // An older date than the filled-in one puts this archive second, which makes the indexes below
    // certain.
    empty.date_created = "2020-01-01";
    make_archive("b", empty);
    const auto summaries = manager.scan_archives();
    ASSERT_EQ(summaries.size(), 2u);
    EXPECT_EQ(summaries[0].rider_name, "Rossi");
    EXPECT_EQ(summaries[0].date_created, "2025-03-09");
    EXPECT_EQ(summaries[1].rider_name, "");
}

// Only the program's own temporary files go, and only those that no writer holds.
TEST_F(FileManagerTest, ScanAndLoadRemoveOnlyAbandonedTemporaryFilesOfSaves) {
    const fs::path folder = make_archive("A", sample_profile());
    write_card(folder / "sessione_1.json", sample_session(1));
    // The names the program gives its own temporary files: an archive file's name, a dot, six
    // letters or digits, and ".tmp".
    const std::vector<std::string> ours = {"sessione_1.json.AbC123.tmp",
                                           "config_scheda.json.zzzzzz.tmp"};
    // Each misses the pattern by one feature: no middle part, five characters instead of six, a
    // hyphen among them, a stem that is no archive file, or a further ending.
    const std::vector<std::string> others = {"sessione_1.json.tmp", "sessione_1.json.abc12.tmp",
                                             "sessione_1.json.abc-12.tmp", "notes.txt.abcdef.tmp",
                                             "sessione_1.json.abcdef.tmp.bak"};
    for (const auto& name : ours) {
        write_file(folder / name, "{\"half\": ");
    }
    for (const auto& name : others) {
        write_file(folder / name, "kept");
    }
    // The name fits the pattern, with "folder" as the six letters, but it is a directory and must
    // stay.
    fs::create_directory(folder / "sessione_2.json.folder.tmp");
    // A writer at work holds its file locked.
    write_file(folder / "sessione_3.json.Writer.tmp", "{\"being\": ");
    // A read-only descriptor is enough for flock. The lock belongs to this opening of the file, so
    // it also blocks another opening in the same process, and the test needs no second one to play
    // the writer.
    const int held = ::open((folder / "sessione_3.json.Writer.tmp").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // Outside an archive folder nothing is touched.
    write_file(ws / "NoArchive" / "sessione_1.json.AbC123.tmp", "kept");

    ASSERT_EQ(manager.scan_archives().size(), 1u);
    for (const auto& name : ours) {
        EXPECT_FALSE(fs::exists(folder / name)) << name;
    }
    for (const auto& name : others) {
        EXPECT_EQ(read_file(folder / name), "kept") << name;
    }
    EXPECT_TRUE(fs::is_directory(folder / "sessione_2.json.folder.tmp"));
    EXPECT_TRUE(fs::exists(folder / "sessione_3.json.Writer.tmp"));
    EXPECT_TRUE(fs::exists(ws / "NoArchive" / "sessione_1.json.AbC123.tmp"));

    manager.load_archive(folder.string());
    EXPECT_TRUE(fs::exists(folder / "sessione_3.json.Writer.tmp"));
    ::close(held);
    // Closing the descriptor released the lock. The same load that spared the file before now
    // takes it as abandoned and removes it.
    manager.load_archive(folder.string());
    EXPECT_FALSE(fs::exists(folder / "sessione_3.json.Writer.tmp"));
}

TEST_F(FileManagerTest, ScanNamesAFolderItCannotList) {
    make_archive("A", sample_profile("First"));
    make_archive("B/Inside", sample_profile("Hidden"));
    make_archive("C/D", sample_profile("Last"));
    // Opens the temporary root to other users, so that the process without privileges can reach
    // the workspace at all.
    fs::permissions(tmp.root(), fs::perms::owner_all | fs::perms::others_read |
                                    fs::perms::others_exec | fs::perms::group_read |
                                    fs::perms::group_exec);
    fs::permissions(ws / "B", fs::perms::none);
    // The superuser is not held back by permission bits and would list folder B anyway, so the
    // scan runs without those rights. Summaries and console lines are put into one string, since
    // that is what the callback hands back.
    const std::string out = test::run_unprivileged([this] {
        ConsoleCapture console;
        std::string text;
        for (const auto& summary : manager.scan_archives()) {
            text += summary.relative_path + "\n";
        }
        for (const auto& line : console.lines()) {
            text += line + "\n";
        }
        return text;
    });
    // Rights come back before the checks, so that the temporary folder can be removed afterwards
    // whatever they say.
    fs::permissions(ws / "B", fs::perms::owner_all);
    std::vector<std::string> lines;
    // Splits at line breaks: "A\nC/D\n" gives "A" and then, starting at position 2, "C/D". Each
    // line was written with its own break, so no text remains after the last one.
    for (std::size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos;
         start = end + 1) {
        lines.push_back(out.substr(start, end - start));
    }
    std::sort(lines.begin(), lines.end());
    // Inside B nothing is found, yet the scan goes on to C/D and does not stop at the folder it
    // cannot enter.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "A", "C/D",
                         "Error listing folder " + (ws / "B").string() + ": Permission denied"}));
}

TEST_F(FileManagerTest, ANameLikeAnImportsStagingFolderMakesAnArchiveThatStays) {
    ArchiveConfig config = sample_profile();
    // Used unchanged, this model would name a top folder that the next opening takes for an
    // abandoned import and deletes with the archive in it. Cleaning the name to Unspecified
    // prevents that.
    config.bike.model = ".ombrivo-import-1";
    const std::string folder = manager.create_new_archive(config);
    // Two steps up from the weekend folder, past the track, lies the folder named after the bike.
    EXPECT_EQ(fs::path(folder).parent_path().parent_path(), ws / "Unspecified");
    const FileManager reopened(ws.string());
    ASSERT_EQ(reopened.scan_archives().size(), 1u);
    EXPECT_EQ(reopened.scan_archives()[0].path, folder);
}

// The clean-up at opening takes only the staging folders whose import holds no lock on them.
TEST_F(FileManagerTest, OpeningKeepsTheStagingFolderOfAnImportAtWork) {
    write_file(ws / ".ombrivo-import-busy" / "A" / "config_scheda.json", "{}");
    test::HoldingChild import([this] {
        // The descriptor is left open on purpose, because closing it would release the lock. The
        // lock then lasts as long as the child process holds on.
        const int fd = ::open((ws / ".ombrivo-import-busy").c_str(), O_RDONLY | O_DIRECTORY);
        return fd >= 0 && ::flock(fd, LOCK_EX) == 0;
    });
    // The lock must be in place before the workspace is opened, otherwise the clean-up could run
    // first and the test would prove nothing.
    ASSERT_TRUE(import.holds());
    { const FileManager opened(ws.string()); }
    EXPECT_TRUE(fs::exists(ws / ".ombrivo-import-busy" / "A" / "config_scheda.json"));
    import.end();
    { const FileManager opened(ws.string()); }
    // The content is the same as before; only the lock is gone, so the lock alone decides whether
    // the folder is kept.
    EXPECT_FALSE(fs::exists(ws / ".ombrivo-import-busy"));
}

}  // namespace
}  // namespace ombrivo
