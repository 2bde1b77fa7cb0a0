#pragma once

// Archives for the workspace and wizard views: a profile filled as a rider fills one, session
// cards, and a writer that puts both into a FileManager's workspace.

#include <cstdint>
#include <string>
#include <vector>

#include "models/archive_config.h"
#include "models/session_setup.h"
#include "storage/file_manager.h"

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

}  // namespace ombrivo::test
