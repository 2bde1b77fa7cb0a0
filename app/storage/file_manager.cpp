#include "storage/file_manager.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <deque>
#include <exception>
#include <filesystem>
#include <limits>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "models/errors.h"
#include "storage/archive_walk.h"
#include "storage/errors.h"
#include "storage/json_file.h"
#include "storage/parallel.h"
#include "storage/paths.h"
#include "storage/replace_file.h"
#include "storage/staging.h"
#include "text/console.h"
#include "text/text.h"
#include "utils/utils.h"

namespace ombrivo {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

// The nine characters that may not stand in a folder name on the platforms the archives
// travel to.
constexpr std::string_view REMOVED_CHARACTERS = "\\/*?:\"<>|";

std::string make_workspace_path(const std::optional<std::string>& given) {
    if (!given) {
        return paths::absolute_normal((fs::path(get_app_dir()) / "data").string()).string();
    }
    // Checked before any path work, because system calls take C strings and would stop at the NUL,
    // reaching a different path from the one given.
    paths::refuse_nul(*given, "workspace_path");
    return paths::absolute_normal(*given).string();
}

// Tells whether `folder` already holds a profile file or session files of an archive.
bool holds_archive_files(const fs::path& folder) {
    if (paths::entry_exists(folder / paths::PROFILE_FILE)) {
        return true;
    }
    std::error_code ec;
    // A missing or unlistable folder sets `ec`, so the loop is skipped and the answer is false;
    // create_new_archive then uses that folder as it is.
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::end(it); it.increment(ec)) {
        if (paths::is_session_file_name(it->path().filename().string())) {
            return true;
        }
    }
    return false;
}

// Turns an empty result of load_json into JSON null, so that from_dict decides what absent data
// means.
ordered_json or_null(std::optional<ordered_json> data) {
    return data ? std::move(*data) : ordered_json(nullptr);
}

// One session file of a load, as a helper thread read it.
struct LoadedCard {
    std::string name;
    std::optional<SessionSetup> card;
    bool stored_id;     // the file holds a session_id of its own
    bool derived_name;  // the card's name was made from its id
    std::exception_ptr failure;
};

// Gives the id whose session_file_name is `name`, or no value.
std::optional<std::int64_t> id_of_file_name(std::string_view name) {
    const std::string_view digits = name.substr(9, name.size() - 9 - 5);  // "sessione_", ".json"
    std::int64_t id = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    if (error != std::errc() || end != digits.data() + digits.size() ||
        session_file_name(id) != name) {
        return std::nullopt;
    }
    return id;
}

// Sorts `cards` by session_id and makes the ids unique, so that no save of one card replaces
// the file of another. A card without a stored id (read as 1), or whose id an earlier card holds,
// takes the id of its file name when that is free, else the highest id plus one; of cards that
// share a stored id, the one stored in that id's own file keeps it, else the first listed. One
// console line names each card so renumbered; nothing is written.
void give_unique_ids(std::vector<LoadedCard*>& cards) {
    const auto by_id = [](const LoadedCard* a, const LoadedCard* b) {
        return a->card->session_id < b->card->session_id;
    };
    std::stable_sort(cards.begin(), cards.end(), by_id);
    std::unordered_map<std::int64_t, LoadedCard*> holder;
    for (LoadedCard* item : cards) {
        if (!item->stored_id) {
            continue;
        }
        const std::int64_t id = item->card->session_id;
        const auto [at, first] = holder.try_emplace(id, item);
        if (!first && at->second->name != session_file_name(id) &&
            item->name == session_file_name(id)) {
            at->second = item;
        }
    }
    std::optional<std::int64_t> highest;
    for (const auto& [id, item] : holder) {
        highest = std::max(highest.value_or(id), id);
    }
    const auto free_id = [&holder, &highest] {
        if (highest && *highest < std::numeric_limits<std::int64_t>::max()) {
            return *highest + 1;
        }
        std::int64_t id = 1;
        while (holder.contains(id)) {
            ++id;
        }
        return id;
    };
    // The cards to renumber take the ids of their file names first, then the rest the highest
    // id plus one, so that no card takes the number another one is named after.
    std::vector<std::pair<LoadedCard*, std::optional<std::int64_t>>> renumbered;
    for (LoadedCard* item : cards) {
        const auto held = holder.find(item->card->session_id);
        if (!item->stored_id || held == holder.end() || held->second != item) {
            renumbered.emplace_back(item, std::nullopt);
        }
    }
    const auto give = [&holder, &highest](std::optional<std::int64_t>& given, std::int64_t id,
                                          LoadedCard* item) {
        given = id;
        holder.emplace(id, item);
        highest = std::max(highest.value_or(id), id);
    };
    for (auto& [item, id] : renumbered) {
        const std::optional<std::int64_t> named = id_of_file_name(item->name);
        if (named && !holder.contains(*named)) {
            give(id, *named, item);
        }
    }
    for (auto& [item, id] : renumbered) {
        if (!id) {
            give(id, free_id(), item);
        }
        SessionSetup& card = *item->card;
        console_line("Session file " + item->name +
                     (item->stored_id ? " repeats session_id " + std::to_string(card.session_id)
                                      : std::string(" holds no session_id")) +
                     "; loaded as session " + std::to_string(*id));
        card.session_id = *id;
        if (item->derived_name) {
            card.session_name = SessionSetup::make(*id).session_name;
        }
    }
    if (!renumbered.empty()) {
        std::stable_sort(cards.begin(), cards.end(), by_id);
    }
}

// Writes `prefix` and the message of the exception `failure` to the console.
void report_failure(const std::exception_ptr& failure, const std::string& prefix) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        console_line(prefix + e.what());
    }
}

// One archive folder of a scan, as a helper thread read its profile.
struct FoundArchive {
    std::string folder;
    std::int64_t session_count;
    std::optional<ArchiveSummary> summary;
    std::exception_ptr failure;
};

// Gives the summary of the archive `folder` at or below `workspace`, reading its profile.
ArchiveSummary read_summary(const std::string& workspace, const std::string& folder,
                            std::int64_t session_count) {
    const ArchiveConfig config = ArchiveConfig::from_dict(
        or_null(load_json_file(paths::child_path(folder, paths::PROFILE_FILE))));
    std::string relative = folder.size() == workspace.size()
                               ? std::string(".")
                               : folder.substr(workspace.size() + (workspace.back() != '/'));
    return ArchiveSummary{folder,
                          std::move(relative),
                          trim_text(config.rider.name + " " + config.rider.surname),
                          config.bike.brand,
                          config.bike.model,
                          config.track.name,
                          config.date_created,
                          session_count,
                          config.organizer};
}

}  // namespace

std::string session_file_name(std::int64_t session_id) {
    return "sessione_" + std::to_string(session_id) + ".json";
}

ordered_json ArchiveSummary::to_dict() const {
    // An ordered_json keeps insertion order, so the order of these assignments is the key order of
    // the output.
    ordered_json map = ordered_json::object();
    map["path"] = path;
    map["relative_path"] = relative_path;
    map["rider_name"] = rider_name;
    map["bike_brand"] = bike_brand;
    map["bike_model"] = bike_model;
    map["track_name"] = track_name;
    map["date_created"] = date_created;
    map["session_count"] = session_count;
    map["organizer"] = organizer;
    return map;
}

FileManager::FileManager(std::optional<std::string> workspace_path)
    : workspace_path(make_workspace_path(workspace_path)) {
    fs::create_directories(this->workspace_path);
    staging::remove_abandoned(this->workspace_path);
}

std::string FileManager::_sanitize_filename(std::string_view name) const {
    std::string kept;
    kept.reserve(name.size());
    for (char c : name) {
        if (REMOVED_CHARACTERS.find(c) == std::string_view::npos) {
            kept += c;
        }
    }
    std::string result = trim_text(kept);
    for (char& c : result) {
        if (c == ' ') {
            c = '_';
        }
    }
    // An import's staging folder is taken for a leftover and removed, so no archive may look like
    // one.
    if (result.empty() || result == "." || result == ".." ||
        result.starts_with(paths::STAGING_PREFIX)) {
        return "Unspecified";
    }
    return result;
}

// Builds the path without touching the disk. The result lies three levels below the workspace, a
// depth that the parent cleanup in delete_archive matches.
std::string FileManager::get_archive_dir(std::string_view bike_model, std::string_view track_name,
                                         std::string_view archive_name) const {
    return (fs::path(workspace_path) / _sanitize_filename(bike_model) /
            _sanitize_filename(track_name) / _sanitize_filename(archive_name))
        .string();
}

std::string FileManager::create_new_archive(const ArchiveConfig& config) const {
    // Converted before any folder is made, so a configuration that fails here leaves nothing on
    // disk.
    const ordered_json profile = config.to_dict();
    // The fallback names shape the path only; the saved profile keeps the empty name.
    const std::string bike = config.bike.model.empty() ? "Moto_Generica" : config.bike.model;
    const std::string track = config.track.name.empty() ? "Circuito_Generico" : config.track.name;
    const fs::path base = get_archive_dir(bike, track, "Weekend_" + config.date_created);
    // Sanitizing does not filter out NUL characters, so the finished path is checked once for all
    // its parts.
    paths::refuse_nul(base.string(), "config");
    // Another archive with the same bike, track and date keeps its folder; the new one takes
    // the first free numbered folder beside it, as an import does.
    fs::path folder = base;
    // A base folder without archive files is reused, whereas a numbered one must not exist at all.
    // If the base is taken and "_1" exists, the archive goes to "_2". Each candidate is built from
    // `base`, so suffixes do not pile up.
    if (holds_archive_files(base)) {
        unsigned long counter = 1;
        do {
            folder =
                base.parent_path() / (base.filename().string() + "_" + std::to_string(counter++));
        } while (paths::entry_exists(folder));
    }
    fs::create_directories(folder);
    save_json((folder / paths::PROFILE_FILE).string(), profile);
    return folder.string();
}

std::string FileManager::save_session(std::string_view archive_dir,
                                      const SessionSetup& session) const {
    paths::refuse_nul(archive_dir, "archive_dir");
    std::error_code ec;
    if (archive_dir.empty() || !fs::exists(fs::path(archive_dir), ec)) {
        throw NotFoundError("Archive directory not found: " + std::string(archive_dir));
    }
    const ordered_json card = session.to_dict();
    const std::string path =
        (fs::path(archive_dir) / session_file_name(session.session_id)).string();
    save_json(path, card);
    return path;
}

LoadedArchive FileManager::load_archive(std::string_view archive_dir) const {
    paths::refuse_nul(archive_dir, "archive_dir");
    const fs::path folder(archive_dir);
    const fs::path profile = folder / paths::PROFILE_FILE;
    std::error_code ec;
    if (archive_dir.empty() || !fs::exists(profile, ec)) {
        throw NotFoundError("Missing config_scheda.json in archive: " + std::string(archive_dir));
    }
    LoadedArchive archive{ArchiveConfig::from_dict(or_null(load_json(profile.string()))), {}};
    parallel::Pipeline<LoadedCard> cards(
        parallel::Arrival::dense, [&folder, this](LoadedCard& item) {
            try {
                const ordered_json data = or_null(load_json((folder / item.name).string()));
                item.stored_id = data.is_object() && data.contains("session_id");
                const auto name = data.is_object() ? data.find("session_name") : data.end();
                item.derived_name = name == data.end() || (name->is_string() && name->empty());
                item.card = SessionSetup::from_dict(data);
            } catch (...) {
                item.failure = std::current_exception();
            }
        });
    std::vector<std::string> leftovers;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (paths::is_session_file_name(name)) {
            cards.add({std::move(name), {}, false, false, {}});
        } else if (paths::is_archive_temporary(name)) {
            leftovers.push_back(std::move(name));
        }
    }
    files::remove_abandoned(folder.string(), leftovers);
    // The list and the lines follow the listing, whichever thread read a card.
    std::vector<LoadedCard*> loaded;
    std::deque<LoadedCard>& items = cards.finish();
    for (LoadedCard& item : items) {
        if (item.card) {
            loaded.push_back(&item);
        } else {
            report_failure(item.failure, "Error loading session file " + item.name + ": ");
        }
    }
    give_unique_ids(loaded);
    archive.sessions.reserve(loaded.size());
    for (LoadedCard* item : loaded) {
        archive.sessions.push_back(std::move(*item->card));
    }
    return archive;
}

std::vector<ArchiveSummary> FileManager::scan_archives() const {
    parallel::Pipeline<FoundArchive> found(parallel::Arrival::sparse, [this](FoundArchive& item) {
        try {
            item.summary = read_summary(workspace_path, item.folder, item.session_count);
        } catch (...) {
            item.failure = std::current_exception();
        }
    });
    paths::walk_archives(workspace_path, [&found](std::string folder, std::int64_t session_count) {
        found.add({std::move(folder), session_count, {}, {}});
    });
    // The summaries and the lines follow the walk, whichever thread read a profile.
    std::vector<ArchiveSummary> summaries;
    for (FoundArchive& item : found.finish()) {
        if (item.summary) {
            summaries.push_back(std::move(*item.summary));
        } else {
            report_failure(item.failure, "Error reading archive config at " + item.folder + ": ");
        }
    }
    std::stable_sort(summaries.begin(), summaries.end(),
                     [](const ArchiveSummary& a, const ArchiveSummary& b) {
                         return a.date_created > b.date_created;
                     });
    return summaries;
}

void FileManager::save_json(std::string_view filepath, const ordered_json& data) const {
    // Arrays, null and plain values are refused before the file is touched.
    if (!data.is_object()) {
        throw KindError("data", "object", data.type_name());
    }
    save_json_file(std::string(filepath), data);
}

std::optional<ordered_json> FileManager::load_json(std::string_view filepath) const {
    return load_json_file(std::string(filepath));
}

void FileManager::delete_archive(std::string_view archive_dir) const {
    paths::refuse_nul(archive_dir, "archive_dir");
    if (archive_dir.empty()) {
        return;  // names nothing; never the current folder, which may lie inside an archive
    }
    const fs::path workspace(workspace_path);
    // Resolved first, so that ".." parts are gone before the comparisons with the workspace.
    const fs::path folder = paths::absolute_normal(archive_dir);
    std::error_code ec;
    // A folder that is already gone, or a path to a plain file, is quietly ignored, so deleting
    // twice is no error.
    if (!fs::is_directory(fs::status(folder, ec))) {
        return;
    }
    if (folder == workspace) {
        throw ValueError("Cannot delete the workspace folder: " + std::string(archive_dir));
    }
    if (!paths::strictly_below(folder, workspace)) {
        throw ValueError("Cannot delete a folder outside the workspace: " +
                         std::string(archive_dir));
    }
    // Every step from the workspace down must be a real folder, so nothing outside is reached.
    for (const fs::path& step : paths::steps_below(workspace, folder)) {
        if (fs::is_symlink(fs::symlink_status(step, ec))) {
            throw ValueError("Cannot delete through a symbolic link: " + std::string(archive_dir));
        }
    }
    // Refuses a bike or track folder that still holds archives. The whole tree is searched before
    // the removal, so a refusal leaves every file in place; the folder's own profile does not
    // count.
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (it->path().filename() == paths::PROFILE_FILE && it->path().parent_path() != folder &&
            !fs::is_directory(it->status(ec))) {
            throw ValueError("Cannot delete an archive folder that holds another archive: " +
                             it->path().parent_path().string());
        }
    }
    fs::remove_all(folder);

    // The track folder, then the bike folder, go when the deletion left them empty.
    fs::path parent = folder.parent_path();
    // Two levels match the bike/track layout. For an archive directly under the workspace the
    // first parent is the workspace itself, and the loop stops at once.
    for (int level = 0; level < 2; ++level) {
        if (!paths::strictly_below(parent, workspace) ||
            !fs::is_directory(fs::symlink_status(parent, ec)) || !fs::is_empty(parent, ec) || ec) {
            return;
        }
        // Removes an empty folder only: if something was added since the check, this throws and
        // the contents stay.
        fs::remove(parent);
        parent = parent.parent_path();
    }
}

}  // namespace ombrivo
