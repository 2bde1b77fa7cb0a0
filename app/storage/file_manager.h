#pragma once

// FileManager: the one owner of the workspace folder, under which every archive folder lies.
//
// An archive is a folder holding config_scheda.json and one sessione_<id>.json per session; it
// is named everywhere by the absolute path of its folder. New archives lie three levels below
// the workspace (bike, track, "Weekend_" date); imported ones where the ZIP places them.
// Every path argument is text as the views hold it; one holding a NUL character is refused with
// ValueError, since the file system would cut the path there and merge two archives.
//
// Its parts lie in two files: file_manager.cpp holds the workspace, the archives' folders and
// their JSON files (create, save, load, scan, delete); archive_zip.cpp the ZIP transfer
// (export_archive, import_archive) and the clearing of imports cut off by a crash.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/archive_config.h"
#include "models/session_setup.h"
#include "storage/storage_export.h"

namespace ombrivo {

// Gives the name of the session file of the card `session_id`: "sessione_<id>.json".
OMBRIVO_STORAGE_EXPORT std::string session_file_name(std::int64_t session_id);

// An archive as load_archive reads it: the profile and the cards in ascending session_id order.
struct OMBRIVO_STORAGE_EXPORT LoadedArchive {
    ArchiveConfig config;
    std::vector<SessionSetup> sessions;
};

// One archive found by scan_archives; the fields are the nine keys of its map form, in order.
struct OMBRIVO_STORAGE_EXPORT ArchiveSummary {
    std::string path;           // absolute folder path, the archive's handle
    std::string relative_path;  // below the workspace; "." for the workspace itself
    std::string rider_name;     // name and surname joined by a blank, trimmed
    std::string bike_brand;
    std::string bike_model;
    std::string track_name;
    std::string date_created;
    std::int64_t session_count = 0;  // entries named like session files
    std::string organizer;

    // Gives the map form: the nine keys in field order.
    nlohmann::ordered_json to_dict() const;

    friend bool operator==(const ArchiveSummary&, const ArchiveSummary&) = default;
};

class OMBRIVO_STORAGE_EXPORT FileManager {
  public:
    // Takes the workspace folder (the application folder's "data" when none is given), makes
    // it absolute and normalised, creates it and removes what a crashed import left in it (never
    // the staging folder of an import still at work); throws
    // std::filesystem::filesystem_error, or UtilsError when the application folder is unknown.
    explicit FileManager(std::optional<std::string> workspace_path = std::nullopt);

    // The absolute, normalised workspace folder; fixed at construction.
    const std::string workspace_path;

    // Gives `name` cleaned into one folder-name component ("Unspecified" when nothing is left).
    std::string _sanitize_filename(std::string_view name) const;

    // Gives workspace/bike/track/archive for the three cleaned names; touches nothing on disk.
    std::string get_archive_dir(std::string_view bike_model, std::string_view track_name,
                                std::string_view archive_name) const;

    // Makes the archive folder of `config` with its profile file and gives the folder; when that
    // folder already holds a profile or session files, the first free "<folder>_<n>" is used.
    // Throws std::filesystem::filesystem_error, IoError, or ValueError for a NUL in a name.
    std::string create_new_archive(const ArchiveConfig& config) const;

    // Writes `session` as its session_file_name in `archive_dir` and gives the file's path; throws
    // NotFoundError "Archive directory not found: " when nothing is there, IoError.
    std::string save_session(std::string_view archive_dir, const SessionSetup& session) const;

    // Reads the profile and every readable session file of `archive_dir` (one console line per
    // skipped file), each card with an id of its own (one console line per card renumbered, as
    // the .cpp tells), and removes leftover temporary files of saves; throws NotFoundError
    // "Missing config_scheda.json in archive: ", IoError, KindError, or
    // std::filesystem::filesystem_error when the folder cannot be listed.
    LoadedArchive load_archive(std::string_view archive_dir) const;

    // Gives a summary of every archive at or below the workspace, newest date_created first;
    // an unreadable archive or a folder that cannot be listed is left out with one console line.
    // Removes leftover temporary files of saves in the archives it lists. Never throws for one
    // archive.
    std::vector<ArchiveSummary> scan_archives() const;

    // Replaces the file `filepath` by the JSON text of `data`; throws KindError naming `data`
    // when it is no object, IoError.
    void save_json(std::string_view filepath, const nlohmann::ordered_json& data) const;

    // Gives the JSON object of the file `filepath`, no value for null; throws IoError.
    std::optional<nlohmann::ordered_json> load_json(std::string_view filepath) const;

    // Removes the archive folder `archive_dir`, then its track and bike folders when left empty;
    // does nothing when no folder is there or the path is empty; throws ValueError for the
    // workspace itself, a folder outside it, a path through a link or a folder holding another
    // archive, and std::filesystem::filesystem_error when a removal fails.
    void delete_archive(std::string_view archive_dir) const;

    // Packs `archive_dir` into the ZIP `dest_zip_path` (".zip" added unless there in any case)
    // and gives the ZIP's absolute path; throws NotFoundError "Archive directory not found: ",
    // ValueError for an empty destination, ZipError (naming a file that cannot be read), or
    // std::filesystem::filesystem_error.
    std::string export_archive(std::string_view archive_dir, std::string_view dest_zip_path) const;

    // Unpacks the archive of the ZIP `zip_path` into the workspace and gives its new folder;
    // throws NotFoundError "ZIP file not found: ", ValueError for an empty, archive-less or
    // unsafe ZIP, ZipError, or std::filesystem::filesystem_error; a failed import leaves the
    // workspace as it was, and one cut off by a crash leaves nothing that the scan lists.
    std::string import_archive(std::string_view zip_path) const;
};

}  // namespace ombrivo
