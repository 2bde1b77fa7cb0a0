#pragma once

// Archives for the workspace and wizard views: a profile filled as a rider fills one, session
// cards, and a writer that puts both into a FileManager's workspace.

#include <cstdint>
#include <string>
#include <vector>

#include "models/archive_config.h"
#include "models/session_setup.h"
#include "storage/file_manager.h"
#include "ui/session_detail_fixture.h"

namespace ombrivo::test {

inline ArchiveConfig workspace_profile() {
    ArchiveConfig config;
    config.rider.name = "Marco";
    config.rider.surname = "Bianchi";
    config.rider.category = "Amatore";
    config.bike.brand = "Yamaha";
    config.bike.model = "R6";
    config.bike.chassis_number = "JYARJ16E";
    config.bike.has_slipper_clutch = true;
    config.bike.fuel_system = "Iniezione";
    config.bike.wheel_size = "17";
    config.bike.allowed_tyres_front = "Pirelli SC1";
    config.bike.allowed_tyres_rear = "Pirelli SC0";
    config.track.name = "Mugello";
    config.date_created = "2026-03-07";
    config.organizer = "Moto Club Scarperia";
    return config;
}

inline SessionSetup workspace_session(std::int64_t id, std::string name = {},
                                      std::string best_lap = {}) {
    SessionSetup card;
    card.session_id = id;
    card.session_name = name.empty() ? "Sessione " + std::to_string(id) : std::move(name);
    card.date_time = "2026-03-07 1" + std::to_string(id % 10) + ":00";
    card.weather = "Soleggiato";
    card.air_temp = "2" + std::to_string(id % 10);
    card.track_temp = "3" + std::to_string(id % 10);
    card.best_lap_time = std::move(best_lap);
    card.suspension.fork.compression = "next " + std::to_string(id);
    card.suspension.fork_current.compression = "current " + std::to_string(id);
    card.maintenance.laps_run = std::to_string(10 + id);
    return card;
}

// Creates an archive with config and sessions in the workspace and gives its folder.
inline std::string write_archive(const FileManager& files, const ArchiveConfig& config,
                                 const std::vector<SessionSetup>& sessions) {
    const std::string dir = files.create_new_archive(config);
    for (const SessionSetup& session : sessions) {
        files.save_session(dir, session);
    }
    return dir;
}

// A profile as the new-archive form stores one with real tyre rules: the sidebar's tyre lines
// run over several lines, and the sheet's tyre boxes offer the lists.
inline ArchiveConfig season_profile() {
    ArchiveConfig config = workspace_profile();
    const ArchiveConfig lists = sheet_profile();
    Bike& bike = config.bike;
    bike.allowed_front_brands = lists.bike.allowed_front_brands;
    bike.allowed_front_sizes = lists.bike.allowed_front_sizes;
    bike.allowed_front_compounds = lists.bike.allowed_front_compounds;
    bike.allowed_rear_brands = lists.bike.allowed_rear_brands;
    bike.allowed_rear_sizes = lists.bike.allowed_rear_sizes;
    bike.allowed_rear_compounds = lists.bike.allowed_rear_compounds;
    bike.allowed_tyres_front =
        "Pirelli, Dunlop | Pirelli Diablo Superbike NHS 120/70, Dunlop KR109 Slick 125/80 | "
        "Pirelli SC1, Pirelli SC2";
    bike.allowed_tyres_rear =
        "Pirelli, Dunlop | Pirelli Diablo Superbike NHS 200/65, Dunlop KR108 Slick 195/65 | "
        "Pirelli SC0, Pirelli SC1";
    return config;
}

// The sessions of a season, ids 1 to count: filled as a rider fills them, every other one with
// its current columns left to the previous session's plans.
inline std::vector<SessionSetup> season_sessions(int count) {
    std::vector<SessionSetup> sessions;
    sessions.reserve(static_cast<std::size_t>(count));
    for (int id = 1; id <= count; ++id) {
        SessionSetup card = id % 2 == 1 ? first_sheet_card() : second_sheet_card();
        card.session_id = id;
        card.session_name = "Sessione " + std::to_string(id);
        card.best_lap_time = id % 7 == 0 ? "" : "1:5" + std::to_string(id % 10) + ".230";
        sessions.push_back(std::move(card));
    }
    return sessions;
}

// Writes a season's archive of count sessions and gives its folder.
inline std::string write_season(const FileManager& files, int count) {
    return write_archive(files, season_profile(), season_sessions(count));
}

}  // namespace ombrivo::test
