/*
 * Exercises FileManager's ZIP export and import against real files in a temporary workspace. One
 * fixture lays out a small archive folder; the tests export it, read the ZIP back entry by entry,
 * or import a ZIP and compare folder trees as text snapshots. A table of bad ZIPs checks that a
 * refusal carries the exact message and leaves the disk unchanged. Later tests fork children to
 * limit memory, to kill an import midway, or to import while the parent reopens the workspace.
 * Process-wide state such as the current folder and resource limits is put back within the test
 * that changes it, or altered in a child.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "storage/errors.h"
#include "storage/file_manager.h"
#include "support/case_label.h"
#include "support/child_process.h"
#include "support/error_text.h"
#include "support/temp_workspace.h"
#include "zip_fixture.h"

namespace ombrivo {
namespace {

namespace fs = std::filesystem;
using test::message_of;
using test::read_file;
using test::read_zip;
using test::TempWorkspace;
using test::tree_snapshot;
using test::write_file;
using test::ZipBuilder;

// Keeps the order the entries have in the ZIP, which several tests compare as it stands.
std::vector<std::string> names_of(const std::vector<test::ZipEntry>& entries) {
    std::vector<std::string> names;
    for (const auto& entry : entries) {
        names.push_back(entry.name);
    }
    return names;
}

// Shared ground for the export and import tests. The members depend on their order of declaration:
// tmp must exist before the manager and the two paths built from it, and it is destroyed after
// them. ZIPs are mostly written to tmp, beside the workspace, so they don't show up in a snapshot
// of ws.
class ArchiveZip : public testing::Test {
  protected:
    TempWorkspace tmp;
    // Spells out the workspace path because ws is declared below and isn't initialised yet at this
    // point.
    FileManager manager{(tmp / "ws").string()};
    const fs::path ws = tmp / "ws";
    // Two folders deep, so an import of its export lands at the top of ws, under the bare folder
    // name, and doesn't collide with the original.
    const fs::path archive = ws / "Bike" / "Track" / "Weekend_2024-05-01";

    // Three files here mean that a plain export has four entries: the folder itself and these
    // files. Tests that count 4 rely on that, so a file added here changes them.
    void SetUp() override {
        write_file(archive / "config_scheda.json", "{\"profile\": 1}");
        write_file(archive / "sessione_1.json", "{\"one\": 1}");
        write_file(archive / "sessione_2.json", "{\"two\": 2}");
    }

    // Takes a destination relative to tmp and returns the path the manager reports, which can
    // differ from the one asked for when the suffix is adjusted.
    std::string export_to(const std::string& dest) {
        return manager.export_archive(archive.string(), (tmp / dest).string());
    }

    // Gives the ZIP of the archive with 250 sessions of 2 kB each.
    std::string export_big_archive() {
        // Starts at 3 because SetUp has already written sessions 1 and 2. The filler letter
        // follows the id, so 3 gives 'd' and 26 gives 'a', and neighbouring sessions differ in
        // content.
        for (int id = 3; id <= 250; ++id) {
            write_file(archive / ("sessione_" + std::to_string(id) + ".json"),
                       "{\"session_id\": " + std::to_string(id) + ", \"notes\": \"" +
                           std::string(2000, static_cast<char>('a' + id % 26)) + "\"}");
        }
        return export_to("big.zip");
    }
};

// ---- export ----

TEST_F(ArchiveZip, ExportPacksTheFolderUnderItsOwnNameDeflated) {
    const std::string zip = export_to("out.zip");
    EXPECT_EQ(zip, (tmp / "out.zip").string());
    const auto entries = read_zip(zip);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].name, "Weekend_2024-05-01/");
    // The folder's own entry comes first and has no data to compress, so it is the one entry not
    // expected to be deflated.
    EXPECT_FALSE(entries[0].deflated);
    std::vector<std::string> listed;  // the files in the file system's own order
    for (const auto& entry : fs::directory_iterator(archive)) {
        listed.push_back("Weekend_2024-05-01/" + entry.path().filename().string());
    }
    const auto names = names_of(entries);
    // Neither side is sorted: the export has to list the files just as a walk of the folder yields
    // them. The first name is skipped because it is the folder entry.
    EXPECT_EQ(std::vector<std::string>(names.begin() + 1, names.end()), listed);
    for (std::size_t i = 1; i < entries.size(); ++i) {
        EXPECT_TRUE(entries[i].deflated) << entries[i].name;
        // "Weekend_2024-05-01/" is 19 characters long, so cutting them leaves the file's name
        // inside the archive folder.
        EXPECT_EQ(entries[i].content, read_file(archive / entries[i].name.substr(19)));
    }
}

// Within a folder the names of its sub-folders come first, then its files, and after that the
// contents of the sub-folders. The two links would pull in data from outside the archive if they
// were followed.
TEST_F(ArchiveZip, ExportOrdersSubFoldersByNameBeforeFilesAndLeavesOutLinks) {
    write_file(archive / "b" / "x.txt", "x");
    write_file(archive / "a" / "c" / "y.txt", "y");
    fs::create_directories(archive / "B");
    fs::create_symlink("/etc/passwd", archive / "passwd");
    fs::create_directory_symlink("/etc", archive / "etc");
    const auto names = names_of(read_zip(export_to("out.zip")));
    // Skips the root entry and takes the next three. Capitals sort before small letters by byte
    // value, hence B, a, b.
    std::vector<std::string> folders(names.begin() + 1, names.begin() + 4);
    EXPECT_EQ(folders, (std::vector<std::string>{"Weekend_2024-05-01/B/", "Weekend_2024-05-01/a/",
                                                 "Weekend_2024-05-01/b/"}));
    for (const auto& name : names) {
        EXPECT_EQ(name.find("passwd"), std::string::npos);
        EXPECT_EQ(name.find("etc"), std::string::npos);
    }
    // A name that isn't in the ZIP gets the position names.size(), behind all real ones, so a lost
    // "a/c/" fails the second comparison below rather than the first.
    const auto position = [&](const std::string& name) {
        return std::find(names.begin(), names.end(), "Weekend_2024-05-01/" + name) - names.begin();
    };
    // The root's files precede "a/c/", which shows that the export finishes one folder's listing
    // before it goes down into the next.
    EXPECT_LT(position("sessione_1.json"), position("a/c/"));
    EXPECT_LT(position("a/c/"), position("a/c/y.txt"));
    // Ten entries: the root, B/, a/, b/ and a/c/ make five folders, and the three files from SetUp
    // plus x.txt and y.txt make five files.
    EXPECT_EQ(names.size(), 10u);
}

// One row of the suffix table: the destination asked for and the file that must result, both
// relative to tmp.
struct SuffixCase {
    const char* label;
    const char* dest;
    const char* written;
};

// Adds the table parameter to the ordinary fixture, so each row runs against a freshly written
// archive.
class ExportSuffix : public ArchiveZip, public testing::WithParamInterface<SuffixCase> {};

TEST_P(ExportSuffix, EndsInOneLowerCaseZip) {
    // Checks the returned path and the file on disk separately, since a caller will open whatever
    // path it is handed.
    EXPECT_EQ(export_to(GetParam().dest), (tmp / GetParam().written).string());
    EXPECT_TRUE(fs::is_regular_file(tmp / GetParam().written));
}

// A last extension that reads zip in some mix of case is made lower case; otherwise ".zip" is
// appended. So "out.tar" becomes "out.tar.zip" and keeps its own extension, while "out.zip.zip"
// already ends properly and stays. The last row also needs the missing parent folders to be
// created.
INSTANTIATE_TEST_SUITE_P(Table, ExportSuffix,
                         testing::Values(SuffixCase{"capitals", "out.ZIP", "out.zip"},
                                         SuffixCase{"mixed", "out.Zip", "out.zip"},
                                         SuffixCase{"missing", "out", "out.zip"},
                                         SuffixCase{"twice", "out.zip.zip", "out.zip.zip"},
                                         SuffixCase{"other", "out.tar", "out.tar.zip"},
                                         SuffixCase{"new_folders", "new/deeper/out.zip",
                                                    "new/deeper/out.zip"}),
                         test::CaseLabel());

TEST_F(ArchiveZip, ExportWithARelativePathGivesItAbsolute) {
    const fs::path old_cwd = fs::current_path();
    // The current folder belongs to the whole process, so it is put back before the check, which
    // then can't leave later tests in the wrong place.
    fs::current_path(tmp.root());
    const std::string zip = manager.export_archive(archive.string(), "rel/./out");
    fs::current_path(old_cwd);
    // The "./" part is gone, the folder "rel" was created and the suffix added, all in the path
    // that comes back.
    EXPECT_EQ(zip, (tmp / "rel" / "out.zip").string());
}

TEST_F(ArchiveZip, ExportReplacesAnOlderZip) {
    // The old content isn't a ZIP, so the export can't succeed by reading or extending it; it has
    // to replace the file.
    write_file(tmp / "out.zip", "not a zip at all");
    export_to("out.zip");
    EXPECT_EQ(read_zip(tmp / "out.zip").size(), 4u);
}

// Neither the temporary files that killed saves left in the archive nor the one a killed
// export left beside its destination end up in a ZIP or pile up beside it.
TEST_F(ArchiveZip, ExportLeavesTemporaryFilesOutAndClearsItsOwnLeftover) {
    // Temporary names have the shape of the final name, a dot, six characters and ".tmp". The two
    // here belong to files of the archive, the next one to the destination.
    write_file(archive / "sessione_1.json.Ab12Cd.tmp", "{\"half\": ");
    write_file(archive / "config_scheda.json.zzzzzz.tmp", "{");
    write_file(tmp / "out.zip.Xy98Zw.tmp", "half a zip");
    // These two neighbours mark the limits of the cleaning: one starts like the destination but
    // isn't a temporary file, the other is temporary but belongs to a different ZIP. Both must
    // survive.
    write_file(tmp / "out.zip.backup", "the rider's own");
    write_file(tmp / "other.zip.Xy98Zw.tmp", "another export's");
    export_to("out.zip");
    std::vector<std::string> names = names_of(read_zip(tmp / "out.zip"));
    // Sorted because the files come in the file system's order, which isn't fixed, and the
    // expected list is alphabetical.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{
                  "Weekend_2024-05-01/", "Weekend_2024-05-01/config_scheda.json",
                  "Weekend_2024-05-01/sessione_1.json", "Weekend_2024-05-01/sessione_2.json"}));
    EXPECT_FALSE(fs::exists(tmp / "out.zip.Xy98Zw.tmp"));
    EXPECT_TRUE(fs::exists(tmp / "out.zip.backup"));
    EXPECT_TRUE(fs::exists(tmp / "other.zip.Xy98Zw.tmp"));
}

// A plain file given as the archive gets the same answer as a missing folder. The destination lies
// in a folder that doesn't exist, so the equal snapshots also show that "new" isn't created before
// the source has been checked.
TEST_F(ArchiveZip, ExportOfAMissingFolderOrAFileIsNotFound) {
    const std::string before = tree_snapshot(tmp.root());
    for (const fs::path& path : {ws / "missing", archive / "sessione_1.json"}) {
        EXPECT_EQ(message_of<NotFoundError>([&] {
                      manager.export_archive(path.string(), (tmp / "new" / "out.zip").string());
                  }),
                  "Archive directory not found: " + path.string());
    }
    EXPECT_EQ(tree_snapshot(tmp.root()), before);
}

// The first export writes its ZIP into the folder it is walking; the second finds a finished
// self.zip there from the start. In both cases the ZIP must not contain itself, so the count stays
// at 4 and the names are the same.
TEST_F(ArchiveZip, ExportIntoTheExportedFolderLeavesTheZipOut) {
    manager.export_archive(archive.string(), (archive / "self.zip").string());
    const auto names = names_of(read_zip(archive / "self.zip"));
    EXPECT_EQ(names.size(), 4u);
    manager.export_archive(archive.string(), (archive / "self.zip").string());
    EXPECT_EQ(names_of(read_zip(archive / "self.zip")), names);
}

TEST_F(ArchiveZip, FailedExportLeavesTheOlderZipIntact) {
    write_file(archive / "big.bin", std::string(1 << 20, 'x') + std::to_string(rand()));
    // The entry names alone pass the 8192 bytes set below. A local header in a ZIP takes 30 bytes
    // plus the name, here at least 25, so 200 entries need 11,000 bytes or more however well the
    // contents shrink.
    for (int i = 0; i < 200; ++i) {  // incompressible enough to outgrow the limit
        write_file(archive / ("noise" + std::to_string(i)), std::to_string(i * 7919) + "z");
    }
    write_file(tmp / "out.zip", "older zip");
    rlimit old_limit{};
    getrlimit(RLIMIT_FSIZE, &old_limit);
    // By default SIGXFSZ ends the process when a write goes past the size limit. With the signal
    // ignored the write fails with an error instead, and that is what the export has to report.
    auto old_handler = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_limit;
    // Lowers just the soft limit and keeps the hard one, so the old value can be set again
    // afterwards without privileges.
    limit.rlim_cur = 8192;
    setrlimit(RLIMIT_FSIZE, &limit);
    const std::string message = message_of<ZipError>([&] { export_to("out.zip"); });
    // Limit and handler go back before the checks, so that the checks and anything the test
    // program writes run under normal conditions.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    signal(SIGXFSZ, old_handler);
    EXPECT_NE(message, "(no error of that kind)");
    EXPECT_EQ(read_file(tmp / "out.zip"), "older zip");
    int leftovers = 0;
    for (const auto& entry : fs::directory_iterator(tmp.root())) {
        // Adds 1 for a name that begins with "out.zip.". The final dot keeps out.zip itself out of
        // the count.
        leftovers += entry.path().filename().string().starts_with("out.zip.");
    }
    EXPECT_EQ(leftovers, 0);
}

// ---- import ----

TEST_F(ArchiveZip, ExportedArchiveImportsUnderItsNameThenNumbered) {
    // The import takes the first free name: plain, then _1, then _2. Once the plain one is deleted
    // it is free again and is used before a higher number.
    const std::string zip = export_to("out.zip");
    const std::string first = manager.import_archive(zip);
    EXPECT_EQ(first, (ws / "Weekend_2024-05-01").string());
    EXPECT_EQ(tree_snapshot(first), tree_snapshot(archive));
    EXPECT_EQ(manager.import_archive(zip), (ws / "Weekend_2024-05-01_1").string());
    EXPECT_EQ(manager.import_archive(zip), (ws / "Weekend_2024-05-01_2").string());
    EXPECT_EQ(tree_snapshot(ws / "Weekend_2024-05-01_2"), tree_snapshot(archive));
    manager.delete_archive(first);
    EXPECT_EQ(manager.import_archive(zip), first);
}

// A file and a dangling link hold the first two names. fs::exists follows links and reports false
// for the second, so a test for a free place has to look at the link itself; otherwise the import
// could write through it and create "nowhere".
TEST_F(ArchiveZip, AnyEntryAtThePlaceTakesIt) {
    const std::string zip = export_to("out.zip");
    write_file(ws / "Weekend_2024-05-01", "a file");
    fs::create_symlink(tmp / "nowhere", ws / "Weekend_2024-05-01_1");
    EXPECT_EQ(manager.import_archive(zip), (ws / "Weekend_2024-05-01_2").string());
    EXPECT_FALSE(fs::exists(tmp / "nowhere"));
}

// With the profile at the root there is no folder name to take from the ZIP. The name is empty, so
// the numbering alone gives "_1" and then "_2", and members that would have landed loose in the
// workspace go into that folder too.
TEST_F(ArchiveZip, ProfileAtTheRootGoesToANumberedFolderWithTheWholeZip) {
    ZipBuilder(tmp / "root.zip").file("config_scheda.json", "{}").file("notes/a.txt", "a").close();
    EXPECT_EQ(manager.import_archive((tmp / "root.zip").string()), (ws / "_1").string());
    EXPECT_EQ(tree_snapshot(ws / "_1"), "config_scheda.json = {}\nnotes/\nnotes/a.txt = a\n");
    EXPECT_EQ(manager.import_archive((tmp / "root.zip").string()), (ws / "_2").string());
}

// Covers both outcomes for a profile below other folders, where the place is the profile's own
// folder, Bike/Track/..., and not the first part of its path.
TEST_F(ArchiveZip, DeepProfileLandsAtItsPathOrBesideItWhenTaken) {
    ZipBuilder(tmp / "deep.zip")
        .file("Bike/Track/Weekend_2024-05-01/config_scheda.json", "{\"new\": 1}")
        .file("Bike/readme.txt", "outside the archive")
        .close();
    // The archive's place is taken: only its folder comes in, beside the old one.
    EXPECT_EQ(manager.import_archive((tmp / "deep.zip").string()), (archive.string() + "_1"));
    EXPECT_EQ(tree_snapshot(archive.string() + "_1"), "config_scheda.json = {\"new\": 1}\n");
    EXPECT_FALSE(fs::exists(ws / "Bike" / "readme.txt"));
    // A free place takes the whole ZIP, beside existing bike and track folders.
    ZipBuilder(tmp / "free.zip")
        .file("Bike/Track/Weekend_2/config_scheda.json", "{}")
        .file("Bike/readme.txt", "outside the archive")
        .close();
    EXPECT_EQ(manager.import_archive((tmp / "free.zip").string()),
              (ws / "Bike" / "Track" / "Weekend_2").string());
    EXPECT_EQ(read_file(ws / "Bike" / "readme.txt"), "outside the archive");
}

// Backslashes separate folders just as slashes do. If they were kept, the files would land at the
// top of ws with names such as "W\config_scheda.json", and no folder W would appear.
TEST_F(ArchiveZip, BackslashNamesReadAsSlashes) {
    ZipBuilder(tmp / "win.zip")
        .file("W\\config_scheda.json", "{}")
        .file("W\\sub\\sessione_1.json", "{}")
        .close();
    EXPECT_EQ(manager.import_archive((tmp / "win.zip").string()), (ws / "W").string());
    EXPECT_EQ(tree_snapshot(ws / "W"), "config_scheda.json = {}\nsub/\nsub/sessione_1.json = {}\n");
}

// A's profile comes first, so A is the path returned. While A is free, the whole ZIP is unpacked
// and B arrives as well. When A is taken, its members alone go to A_1, so B stays away although
// its place is free again.
TEST_F(ArchiveZip, FirstProfileDecidesWhichArchiveComesIn) {
    ZipBuilder(tmp / "two.zip")
        .file("A/config_scheda.json", "{\"a\": 1}")
        .file("B/config_scheda.json", "{\"b\": 1}")
        .close();
    EXPECT_EQ(manager.import_archive((tmp / "two.zip").string()), (ws / "A").string());
    EXPECT_TRUE(fs::exists(ws / "B" / "config_scheda.json"));
    fs::remove_all(ws / "B");
    EXPECT_EQ(manager.import_archive((tmp / "two.zip").string()), (ws / "A_1").string());
    EXPECT_FALSE(fs::exists(ws / "B"));
}

// One bad ZIP: build writes it to the path it is given, and message is the complete text the
// import must fail with.
struct RefusedZip {
    const char* label;
    std::function<void(const fs::path&)> build;
    std::string message;
};

// Prepares a workspace with something to lose: a file, a link that leads out of it and an existing
// archive, so that clashes and escapes have a target.
class ImportRefused : public ArchiveZip, public testing::WithParamInterface<RefusedZip> {
  protected:
    // Runs the base SetUp first, as gtest calls just this override. The link may be made before
    // its target, because creating a symbolic link doesn't need the target to exist.
    void SetUp() override {
        ArchiveZip::SetUp();
        write_file(ws / "notes.txt", "mine");
        fs::create_directory_symlink(tmp / "outside", ws / "out_link");
        fs::create_directories(tmp / "outside");
    }
};

TEST_P(ImportRefused, LeavesTheWorkspaceAsItWas) {
    // The ZIP lives in a workspace of its own, so the snapshots of tmp cover the target and
    // everything next to it without the ZIP in them. A member that climbs out of ws would still
    // land within the compared tree.
    TempWorkspace zips;
    const fs::path zip = zips / "hostile.zip";
    GetParam().build(zip);
    const std::string before = tree_snapshot(tmp.root());
    // Catches by StorageError, so the table pins the wording and not the narrower type; the depth
    // refusal, for one, is caught as ValueError further down.
    EXPECT_EQ(message_of<StorageError>([&] { manager.import_archive(zip.string()); }),
              GetParam().message);
    EXPECT_EQ(tree_snapshot(tmp.root()), before);
}

// Put first in most of the ZIPs below so that they count as archives. The refusal then comes from
// the member under test and not from a missing profile.
const std::string PROFILE = "A/config_scheda.json";

// Builds long names and also the shortened form in which messages quote them. A quoted name is cut
// after 120 characters and ends in an ellipsis: "A/" plus 59 times "d/" is 2 + 118 = 120.
std::string repeated(const std::string& part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += part;
    }
    return out;
}

// Declared ahead of its definition because the table uses it. The default for last stands here,
// and C++ doesn't allow it to be repeated at the definition.
std::string deep_name(int levels, const std::string& last = "x.json");

INSTANTIATE_TEST_SUITE_P(
    Table, ImportRefused,
    testing::Values(
        RefusedZip{"empty", [](const fs::path& p) { test::write_empty_zip(p); },
                   "The ZIP file appears to be empty."},
        RefusedZip{"no_profile",
                   [](const fs::path& p) {
                       // The profile's name must match in case and must belong to a file, so
                       // neither the capitals nor a folder of that name will do.
                       ZipBuilder(p)
                           .file("A/CONFIG_SCHEDA.JSON", "{}")
                           .folder("config_scheda.json")
                           .close();
                   },
                   "The ZIP file does not contain a valid archive (config_scheda.json not found)."},
        RefusedZip{"not_a_zip", [](const fs::path& p) { write_file(p, "PK but not really"); },
                   "Not a zip archive"},
        RefusedZip{"traversal",
                   [](const fs::path& p) {
                       // The first ".." cancels A and the second leaves the workspace, so the file
                       // would land in tmp beside ws.
                       ZipBuilder(p).file(PROFILE, "{}").file("A/../../evil.txt", "x").close();
                   },
                   "Refused ZIP member with an unsafe name: A/../../evil.txt"},
        RefusedZip{
            "traversal_profile",
            [](const fs::path& p) { ZipBuilder(p).file("../config_scheda.json", "{}").close(); },
            "Refused ZIP member with an unsafe name: ../config_scheda.json"},
        RefusedZip{"backslash_traversal",
                   [](const fs::path& p) {
                       // Climbs out in the same way once backslashes count as separators. The
                       // message quotes the name as the ZIP stores it, not the converted form.
                       ZipBuilder(p).file(PROFILE, "{}").file("A\\..\\..\\evil.txt", "x").close();
                   },
                   "Refused ZIP member with an unsafe name: A\\..\\..\\evil.txt"},
        RefusedZip{"absolute",
                   [](const fs::path& p) {
                       ZipBuilder(p).file(PROFILE, "{}").file("/tmp/evil.txt", "x").close();
                   },
                   "Refused ZIP member with an unsafe name: /tmp/evil.txt"},
        RefusedZip{"drive",
                   [](const fs::path& p) {
                       // A drive letter is refused even without a slash after the colon.
                       ZipBuilder(p).file(PROFILE, "{}").file("C:evil.txt", "x").close();
                   },
                   "Refused ZIP member with an unsafe name: C:evil.txt"},
        RefusedZip{"nul_in_name",
                   [](const fs::path& p) {
                       ZipBuilder(p).file(PROFILE, "{}").file("A/x#y.json", "{}").close();
                       test::patch_bytes(p, "A/x#y.json", std::string("A/x\0y.json", 10));
                   },
                   "Refused ZIP member with an unsafe name: A/x\\0y.json"},
        RefusedZip{
            "duplicate",
            [](const fs::path& p) {
                // The stored names differ, but without the "." part they are the same file, so
                // twins are found by comparing cleaned names.
                ZipBuilder(p).file(PROFILE, "{}").file("A/./config_scheda.json", "{}").close();
            },
            "Refused ZIP member that the ZIP holds twice: A/./config_scheda.json"},
        RefusedZip{
            "file_as_folder",
            [](const fs::path& p) { ZipBuilder(p).file("A", "x").file(PROFILE, "{}").close(); },
            "Refused ZIP member below a member that is a file: A/config_scheda.json"},
        RefusedZip{
            "link",
            [](const fs::path& p) {
                ZipBuilder(p).file(PROFILE, "{}").link("A/sessione_1.json", "/etc/passwd").close();
            },
            "Refused ZIP member that is a link or a special file: A/sessione_1.json"},
        RefusedZip{"device",
                   [](const fs::path& p) {
                       // The file type sits in the stored Unix mode; S_IFCHR marks a character
                       // device, which is turned down together with links.
                       ZipBuilder(p).file(PROFILE, "{}").file("A/dev", "", S_IFCHR | 0666).close();
                   },
                   "Refused ZIP member that is a link or a special file: A/dev"},
        RefusedZip{
            "encrypted",
            [](const fs::path& p) {
                ZipBuilder(p).file(PROFILE, "{}").encrypted("A/sessione_1.json", "{}").close();
            },
            "Refused ZIP member that is encrypted: A/sessione_1.json"},
        RefusedZip{"declared_bomb",
                   [](const fs::path& p) {
                       ZipBuilder(p)
                           .file(PROFILE, "{}")
                           .file("A/bomb.bin", std::string(4096, '0'))
                           .close();
                       // The member really holds 4096 bytes but claims 300 MiB, so the refusal has
                       // to come from the declared size.
                       test::patch_declared_size(p, "A/bomb.bin", 300u << 20);
                   },
                   "Refused ZIP member beyond the 256 MiB limit of extracted data: A/bomb.bin"},
        RefusedZip{"hidden_bomb",
                   [](const fs::path& p) {
                       ZipBuilder(p)
                           .file(PROFILE, "{}")
                           .file("A/sessione_1.json", "{}")
                           .file("A/bomb.bin", std::string(1 << 20, '0'))
                           .close();
                       // The reverse case: 1 MiB of data behind a claim of 1000 bytes, which
                       // passes a check of declared sizes and shows up only as the data is
                       // unpacked. Members ahead of it may be on disk by then, and the unchanged
                       // snapshot requires them to be gone too.
                       test::patch_declared_size(p, "A/bomb.bin", 1000);
                   },
                   "Refused ZIP member larger than its declared size: A/bomb.bin"},
        RefusedZip{"clash_with_file",
                   [](const fs::path& p) {
                       ZipBuilder(p).file(PROFILE, "{}").file("notes.txt", "theirs").close();
                   },
                   "Refused ZIP member that clashes with an existing file: notes.txt"},
        RefusedZip{"file_over_folder",
                   [](const fs::path& p) {
                       // "Bike" is an existing folder, so a file of that name clashes just as it
                       // would with a file.
                       ZipBuilder(p).file(PROFILE, "{}").file("Bike", "theirs").close();
                   },
                   "Refused ZIP member that clashes with an existing file: Bike"},
        RefusedZip{"into_other_archive",
                   [](const fs::path& p) {
                       // The ZIP's own archive A is fine and its place is free, yet one stray
                       // member aims at the folder of the archive from SetUp.
                       ZipBuilder(p)
                           .file(PROFILE, "{}")
                           .file("Bike/Track/Weekend_2024-05-01/sessione_9.json", "{}")
                           .close();
                   },
                   "Refused ZIP member that would land inside another archive: "
                   "Bike/Track/Weekend_2024-05-01/sessione_9.json"},
        RefusedZip{"archive_inside_archive",
                   [](const fs::path& p) {
                       // Here the profile itself would sit inside the existing archive, which
                       // would nest one archive in another.
                       ZipBuilder(p)
                           .file("Bike/Track/Weekend_2024-05-01/inner/config_scheda.json", "{}")
                           .close();
                   },
                   "Refused ZIP member that would land inside another archive: "
                   "Bike/Track/Weekend_2024-05-01/inner/config_scheda.json"},
        RefusedZip{"deep_name",
                   [](const fs::path& p) {
                       // At 16,008 bytes this name also breaks the limit on path length; the
                       // expected message shows that depth is checked first.
                       ZipBuilder(p).file(PROFILE, "{}").file(deep_name(8000), "x").close();
                   },
                   "Refused ZIP member deeper than 256 levels: A/" + repeated("d/", 59) + "\u2026"},
        RefusedZip{
            "long_part",
            [](const fs::path& p) {
                // Linux file systems commonly allow 255 bytes in one name part, and this one has
                // 256.
                ZipBuilder(p).file(PROFILE, "{}").file("A/" + std::string(256, 'n'), "x").close();
            },
            "Refused ZIP member with a name part longer than the file system allows: A/" +
                std::string(118, 'n') + "\u2026"},
        RefusedZip{"long_path",
                   [](const fs::path& p) {
                       // Breaks the path limit alone: the parts stay at 250 bytes and the depth at
                       // 19, but 2 + 17 * 251 + 1 gives 4270 bytes, above the 4096 of Linux's
                       // PATH_MAX.
                       ZipBuilder(p)
                           .file(PROFILE, "{}")
                           .file("A/" + repeated(std::string(250, 'p') + "/", 17) + "x", "x")
                           .close();
                   },
                   "Refused ZIP member with a path longer than the file system allows: A/" +
                       std::string(118, 'p') + "\u2026"},
        RefusedZip{"staging_name",
                   [](const fs::path& p) {
                       // The import unpacks into a staging folder whose name starts this way, and
                       // opening a workspace clears such leftovers, so an archive stored there
                       // would be at risk of removal.
                       ZipBuilder(p).file(".ombrivo-import-x/" + PROFILE, "{}").close();
                   },
                   "Refused ZIP member with a name the program keeps for itself: "
                   ".ombrivo-import-x/A/config_scheda.json"},
        RefusedZip{"through_link",
                   [](const fs::path& p) {
                       // out_link comes from SetUp and points outside ws, so the path looks
                       // harmless and leaves the workspace only through the link.
                       ZipBuilder(p).file("out_link/A/config_scheda.json", "{}").close();
                   },
                   "Refused ZIP member that would be written through a link: "
                   "out_link/A/config_scheda.json"}),
    test::CaseLabel());

TEST_F(ArchiveZip, MoreThan10000FilesAreRefused) {
    ZipBuilder builder(tmp / "many.zip");
    builder.file(PROFILE, "{}");
    // With the profile this makes 10,001 files, one above the limit. They are empty, so the limit
    // on extracted data plays no part.
    for (int i = 0; i < 10000; ++i) {
        builder.file("A/f" + std::to_string(i), "");
    }
    builder.close();
    const std::string before = tree_snapshot(tmp.root());
    EXPECT_EQ(message_of<ValueError>([&] { manager.import_archive((tmp / "many.zip").string()); }),
              "The ZIP file holds more than 10000 files.");
    EXPECT_EQ(tree_snapshot(tmp.root()), before);
}

// Folder entries count apart from files, so an archive of more than 10,000 entries that our
// own export writes imports again.
TEST_F(ArchiveZip, AnExportOfMoreThan10000EntriesImportsAgain) {
    // Adds 2500 folders with three files each. That gives 7503 files, under the limit of 10,000,
    // but 10,004 entries once the 2501 folders are counted.
    for (int i = 0; i < 2500; ++i) {
        const fs::path folder = archive / ("f" + std::to_string(i));
        fs::create_directory(folder);
        for (const char* name : {"a", "b", "c"}) {
            write_file(folder / name, "");
        }
    }
    const std::string zip = export_to("big.zip");
    ASSERT_GT(read_zip(zip).size(), 10000u);
    const std::string folder = manager.import_archive(zip);
    EXPECT_EQ(tree_snapshot(folder), tree_snapshot(archive));
}

// The path comes back in the message just as it was given, not made absolute, and an empty one
// leaves nothing after the colon.
TEST_F(ArchiveZip, MissingZipIsNotFound) {
    EXPECT_EQ(message_of<NotFoundError>([&] { manager.import_archive("no/such.zip"); }),
              "ZIP file not found: no/such.zip");
    EXPECT_EQ(message_of<NotFoundError>([&] { manager.import_archive(""); }),
              "ZIP file not found: ");
}

TEST_F(ArchiveZip, EmptyPathsNameNothing) {
    // The current folder lies inside an archive; "" must not be taken for it.
    const fs::path old_cwd = fs::current_path();
    fs::current_path(archive);
    const std::string before = tree_snapshot(tmp.root());
    // Deleting nothing is accepted quietly, while the three calls below throw. If "" were resolved
    // against the current folder, this call would remove the archive.
    EXPECT_NO_THROW(manager.delete_archive(""));
    EXPECT_EQ(message_of<ValueError>([&] { manager.export_archive(archive.string(), ""); }),
              "No ZIP file was named for the export.");
    EXPECT_EQ(message_of<NotFoundError>([&] { manager.load_archive(""); }),
              "Missing config_scheda.json in archive: ");
    EXPECT_EQ(message_of<NotFoundError>([&] { manager.import_archive(""); }),
              "ZIP file not found: ");
    fs::current_path(old_cwd);
    EXPECT_EQ(tree_snapshot(tmp.root()), before);
}

#if !defined(__SANITIZE_ADDRESS__)
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OMBRIVO_UNDER_ASAN
#endif
#endif
#else
#define OMBRIVO_UNDER_ASAN
#endif

// A member that cannot be read fails the export with that file's name and cause, after the
// folders were walked, and no ZIP is left.
TEST_F(ArchiveZip, ExportNamesTheFileItCannotRead) {
    fs::permissions(tmp.root(), fs::perms::all);  // the unprivileged child writes the ZIP there
    // Taking all permissions away makes the file unreadable even for its owner, while it still
    // appears in the folder listing.
    fs::permissions(archive / "sessione_2.json", fs::perms::none);
    // Permission bits don't stop root, so the export runs without privileges to get the same
    // failure whoever starts the tests. The message comes back as a string.
    const std::string message = test::run_unprivileged(
        [this] { return message_of<ZipError>([&] { export_to("out.zip"); }); });
    const std::string zip = (tmp / "out.zip").string();
    // Pins both ends of the message: first the ZIP being written and the archive folder, last the
    // system's reason.
    EXPECT_TRUE(message.starts_with(zip + ": cannot open " + archive.string() + "/")) << message;
    EXPECT_TRUE(message.ends_with(": Permission denied")) << message;
    EXPECT_FALSE(fs::exists(zip));
}

// The profile under __MACOSX comes first in the ZIP and must not be chosen, or the import would
// return that folder instead of A. Names that start with "._" are dropped as well, also behind a
// backslash. The file written into the workspace beforehand has the name of a skipped member, so a
// clash check that included skipped members would refuse the ZIP.
TEST_F(ArchiveZip, MacOsLeftoversAreNeverExtractedNorAClash) {
    write_file(ws / "__MACOSX" / "A" / "._config_scheda.json", "left by an older import");
    ZipBuilder(tmp / "mac.zip")
        .file("__MACOSX/A/config_scheda.json", "not the profile")
        .file(PROFILE, "{}")
        .folder("__MACOSX/")
        .file("__MACOSX/A/._config_scheda.json", "finder data")
        .file("A/._sessione_1.json", "finder data")
        .file("A\\._sessione_2.json", "finder data")
        .file("A/sessione_1.json", "{}")
        .close();
    const std::string before = tree_snapshot(ws);
    EXPECT_EQ(manager.import_archive((tmp / "mac.zip").string()), (ws / "A").string());
    EXPECT_EQ(tree_snapshot(ws / "A"), "config_scheda.json = {}\nsessione_1.json = {}\n");
    manager.delete_archive((ws / "A").string());
    // Once A is deleted nothing else may differ, which shows that the import added nothing to the
    // __MACOSX folder already there.
    EXPECT_EQ(tree_snapshot(ws), before);
    EXPECT_EQ(manager.import_archive((tmp / "mac.zip").string()), (ws / "A").string());
}

TEST_F(ArchiveZip, DeepChainImportsAsItWasExported) {
    fs::path deepest = archive;
    // With the archive's folder and bottom.txt the deepest entry has 252 parts, just within the
    // 256 that an import accepts.
    for (int i = 0; i < 250; ++i) {
        deepest /= "d";
    }
    write_file(deepest / "bottom.txt", "here");
    const std::string folder = manager.import_archive(export_to("chain.zip"));
    EXPECT_EQ(tree_snapshot(folder), tree_snapshot(archive));
}

// A name deep enough to need gigabytes if every prefix path were built before the limits.
std::string deep_name(int levels, const std::string& last) {
    // "A/" and the last part add two levels to the count asked for, so 254 gives a name of exactly
    // 256 parts.
    std::string name = "A/";
    for (int i = 0; i < levels; ++i) {
        name += "d/";
    }
    return name + last;
}

// Fixes the edge of the depth rule: 256 levels are still accepted.
TEST_F(ArchiveZip, AName256LevelsDeepIsImported) {
    ZipBuilder(tmp / "deep.zip").file(PROFILE, "{}").file(deep_name(254), "deep").close();
    const std::string folder = manager.import_archive((tmp / "deep.zip").string());
    EXPECT_EQ(read_file(ws / deep_name(254)), "deep");
    EXPECT_EQ(folder, (ws / "A").string());
}

TEST_F(ArchiveZip, DeepNamesAreRefusedWithin256MiBOfMemory) {
#ifdef OMBRIVO_UNDER_ASAN
    GTEST_SKIP() << "the address sanitizer reserves far more address space than any limit here";
#else
    ZipBuilder builder(tmp / "deep.zip");
    builder.file(PROFILE, "{}");
    // Storing all prefixes of one such name would take about 8001 * 8002 bytes, some 64 MB, and
    // twenty names bring that to 1.28 GB. That can't fit into the 256 MiB allowed below.
    for (int i = 0; i < 20; ++i) {
        builder.file(deep_name(8000, std::to_string(i)), "x");
    }
    builder.close();
    const std::string before = tree_snapshot(tmp.root());
    // The limit is set in a child because it applies to a whole process, and a lowered hard limit
    // can't be raised again without privileges.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The first number in statm is the process's virtual size in pages, the same quantity that
        // RLIMIT_AS restricts. The allowance is added on top of it, since the test program already
        // occupies address space.
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1) {
                pages = 0;
            }
            std::fclose(statm);
        }
        const rlim_t start =
            static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
        const rlimit limit{start + (rlim_t{256} << 20), start + (rlim_t{256} << 20)};
        // Without a known starting size or a working limit the test would prove nothing, so the
        // child ends with a code of its own.
        if (pages == 0 || setrlimit(RLIMIT_AS, &limit) != 0) {
            _exit(4);
        }
        try {
            manager.import_archive((tmp / "deep.zip").string());
            // _exit ends the child on the spot, so neither the fixture's destructors nor the rest
            // of the tests run in it while the parent still uses the same folder.
            _exit(1);
        } catch (const ValueError& e) {
            _exit(std::string(e.what()).starts_with(
                      "Refused ZIP member deeper than 256 levels: A/d/d/d/")
                      ? 0
                      : 2);
        } catch (const std::bad_alloc&) {
            _exit(3);
        } catch (...) {
            // Besides the codes explained in the parent's message, 4 means that the limit couldn't
            // be set and 5 that some other exception arrived.
            _exit(5);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The exit code has a meaning only if the child ended by itself, so death by a signal is ruled
    // out first.
    ASSERT_TRUE(WIFEXITED(status)) << "the importing child died";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1 imported, 2 another message, 3 out of memory";
    EXPECT_EQ(tree_snapshot(tmp.root()), before);
#endif
}

// Opening a pipe for reading blocks until a writer appears, and there is none here, so the import
// has to recognise the file type without getting stuck in such an open.
TEST_F(ArchiveZip, AFifoIsNoZip) {
    ASSERT_EQ(mkfifo((tmp / "pipe.zip").c_str(), 0600), 0);
    const std::string before = tree_snapshot(ws);
    EXPECT_EQ(message_of<ZipError>([&] { manager.import_archive((tmp / "pipe.zip").string()); }),
              (tmp / "pipe.zip").string() + ": not a regular file");
    EXPECT_EQ(tree_snapshot(ws), before);
}

TEST_F(ArchiveZip, ImportKilledAtAnyMomentLeavesTheWholeArchiveOrNothing) {
    const std::string zip = export_big_archive();
    const std::string whole = tree_snapshot(archive);
    const fs::path place = ws / "Weekend_2024-05-01";
    // Times an import together with its removal to get the range from which the kill delays are
    // drawn. Taking the shortest of three runs keeps one slow run from stretching that range and
    // pushing most kills past the end of the import.
    long one_import = std::numeric_limits<long>::max();  // microseconds, the best of three
    for (int i = 0; i < 3; ++i) {
        const auto started = std::chrono::steady_clock::now();
        manager.delete_archive(manager.import_archive(zip));
        one_import =
            std::min<long>(one_import, std::chrono::duration_cast<std::chrono::microseconds>(
                                           std::chrono::steady_clock::now() - started)
                                           .count());
    }
    // The fixed seed gives the same series of random numbers in each run, though the moment a kill
    // hits still depends on the machine.
    std::mt19937 random(11);
    std::uniform_int_distribution<long> delay_us(0, one_import);
    int whole_rounds = 0;
    for (int round = 0; round < 40; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                manager.import_archive(zip);
            } catch (...) {
                _exit(1);
            }
            _exit(0);
        }
        usleep(static_cast<useconds_t>(delay_us(random)));
        // The child may have finished already. Its process id stays reserved until waitpid
        // collects it, so the signal can't reach another process.
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // A killed child and one that ended with 0 are both fine; a nonzero code means that the
        // import threw before the kill.
        ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "round " << round;
        // Opening the workspace again, as the next start does, clears what the import left.
        const FileManager reopened(ws.string());
        std::vector<std::string> top;
        for (const auto& entry : fs::directory_iterator(ws)) {
            top.push_back(entry.path().filename().string());
        }
        std::sort(top.begin(), top.end());
        // Two names at the top should be Bike and the imported archive. A staging folder left
        // behind would also raise the count, but then the comparison of names fails.
        const bool imported = top.size() == 2;
        const std::vector<std::string> expected_top =
            imported ? std::vector<std::string>{"Bike", "Weekend_2024-05-01"}
                     : std::vector<std::string>{"Bike"};
        ASSERT_EQ(top, expected_top) << "round " << round;
        ASSERT_EQ(reopened.scan_archives().size(), imported ? 2u : 1u) << "round " << round;
        if (imported) {
            ASSERT_EQ(tree_snapshot(place), whole) << "round " << round;
            ++whole_rounds;
        }
        // A kill must not block later work either: the next import succeeds and takes the plain
        // name or, if the killed one got through, _1.
        const std::string again = reopened.import_archive(zip);
        ASSERT_EQ(again, imported ? place.string() + "_1" : place.string()) << "round " << round;
        ASSERT_EQ(tree_snapshot(again), whole) << "round " << round;
        // Both places are emptied so that the next round starts from Bike alone; remove_all
        // doesn't mind a path that isn't there.
        fs::remove_all(place);
        fs::remove_all(place.string() + "_1");
    }
    // Recorded and not checked, because how many rounds finish before the kill depends on timing.
    RecordProperty("rounds_with_the_whole_archive", whole_rounds);
    RecordProperty("one_import_us", static_cast<int>(one_import));
}

// Another FileManager opened on the workspace while imports run, as by a second program or a
// tool, never takes an import's staging folder: every import that reports success is whole.
TEST_F(ArchiveZip, ImportsStayWholeWhileTheWorkspaceIsOpenedAgainAndAgain) {
    const std::string zip = export_big_archive();
    const std::string whole = tree_snapshot(archive);
    constexpr int IMPORTS = 12;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int code = 0;
        // Stops at the first import that fails or comes out incomplete, so the exit code tells
        // which of the two happened.
        for (int i = 0; i < IMPORTS && code == 0; ++i) {
            try {
                code = tree_snapshot(manager.import_archive(zip)) == whole ? 0 : 1;
            } catch (...) {
                code = 2;
            }
        }
        _exit(code);
    }
    int status = 0;
    int openings = 0;
    // With WNOHANG waitpid returns 0 at once while the child still runs, so the parent opens the
    // workspace as often as it can until the child ends. Opening clears the leftovers of dead
    // imports, so it has to tell them from the staging folder of a running one.
    while (waitpid(child, &status, WNOHANG) == 0) {
        const FileManager opened(ws.string());
        ++openings;
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: an import came out incomplete, 2: one failed";
    // The original archive plus twelve imports makes 13, so no import has replaced or removed
    // another.
    EXPECT_EQ(manager.scan_archives().size(), 1u + IMPORTS);
    RecordProperty("openings_during_the_imports", openings);
}

// The stored mode asks for set-uid and full access for everyone. The three bits tested are ones
// that a plainly created data file doesn't need, so finding one set would mean that the ZIP's mode
// was copied to the file.
TEST_F(ArchiveZip, StoredModeBitsAreNotApplied) {
    ZipBuilder(tmp / "modes.zip").file("M/config_scheda.json", "{}", S_IFREG | 04777).close();
    manager.import_archive((tmp / "modes.zip").string());
    const auto perms = fs::status(ws / "M" / "config_scheda.json").permissions();
    EXPECT_EQ(perms & (fs::perms::set_uid | fs::perms::others_write | fs::perms::owner_exec),
              fs::perms::none);
}

}  // namespace
}  // namespace ombrivo
