#pragma once

// What the setup sheet's tests and its render need: a workspace context of their own, and two
// cards filled as a rider fills them, the second one a session after the first with its current
// columns left empty, so the sheet shows the first one's plans there.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/archive_config.h"
#include "models/session_setup.h"
#include "storage/file_manager.h"
#include "ui/sheet/sheet_tab.h"

namespace ombrivo::test {

// A workspace for a sheet: a profile, the cards in ascending id, a FileManager and an archive
// path (none open while it is empty). Tests change the members freely between sheets.
class SheetContext : public SessionContext {
  public:
    explicit SheetContext(const std::string& workspace_path) : files_(workspace_path) {}

    const ArchiveConfig& config() const override { return profile; }
    const std::vector<std::shared_ptr<SessionSetup>>& sessions() const override { return cards; }
    std::optional<std::vector<SessionSetup>> stored_sessions() const override {
        if (archive.empty()) {
            return std::nullopt;
        }
        return files_.load_archive(archive).sessions;
    }
    const FileManager& file_manager() const { return files_; }

    ArchiveConfig profile;
    std::vector<std::shared_ptr<SessionSetup>> cards;
    std::string archive;

  private:
    FileManager files_;
};

// A profile with allowed tyres for both axles and a slipper clutch.
inline ArchiveConfig sheet_profile() {
    ArchiveConfig config;
    config.rider.name = "Marco";
    config.rider.surname = "Bianchi";
    config.rider.category = "Amatore";
    config.bike.brand = "Yamaha";
    config.bike.model = "R6";
    config.bike.has_slipper_clutch = true;
    config.bike.allowed_front_brands = {"Pirelli", "Dunlop"};
    config.bike.allowed_front_sizes = {"120/70 ZR17", "120/75 R17"};
    config.bike.allowed_front_compounds = {"SC1", "SC2"};
    config.bike.allowed_rear_brands = {"Pirelli", "Dunlop"};
    config.bike.allowed_rear_sizes = {"200/65 ZR17", "190/55 ZR17"};
    config.bike.allowed_rear_compounds = {"SC0", "SC1"};
    config.track.name = "Mugello";
    config.date_created = "2026-03-07";
    return config;
}

// The first session of the weekend, both columns filled.
inline SessionSetup first_sheet_card() {
    SessionSetup card;
    card.session_id = 1;
    card.session_name = "Libere 1";
    card.date_time = "2026-03-07 09:30";
    card.weather = "Nuvoloso";
    card.air_temp = "14";
    card.track_temp = "19";
    card.barometric_pressure = "1009 hPa";
    card.track_condition = "Asciutto lento";
    card.best_lap_time = "1:56.230";
    card.notes = "Anteriore che chiude in ingresso alla San Donato.";

    ForkSettings& fc = card.suspension.fork_current;
    fc.compression = "12";
    fc.rebound = "10";
    fc.spring_rate_left = "9.5";
    fc.spring_rate_right = "9.5";
    fc.preload_left = "8";
    fc.preload_right = "8";
    fc.oil_density = "7.5";
    fc.air_chamber = "110";
    fc.total_length = "725";
    fc.stroke = "120";
    ForkSettings& fn = card.suspension.fork;
    fn = fc;
    fn.compression = "14";
    fn.spring_rate_left = "10.0";
    fn.spring_rate_right = "10.0";
    fn.air_chamber = "120";

    ShockSettings& sc = card.suspension.shock_current;
    sc.compression = "8";
    sc.rebound = "12";
    sc.spring_rate = "95";
    sc.spring_length_free = "160";
    sc.spring_length_installed = "151";
    sc.preload_added = "9";
    sc.total_stroke = "60";
    sc.bumpers = nlohmann::ordered_json::array({bump_rubber("10", "5")});
    ShockSettings& sn = card.suspension.shock;
    sn = sc;
    sn.rebound = "14";
    sn.spring_rate = "100";
    sn.bumpers = nlohmann::ordered_json::array({bump_rubber("12", "6"), bump_rubber("8", "12")});
    card.geometry.fork_height = "4";
    card.geometry.shock_length = "312";
    card.geometry.shock_length_current = "310";

    TyreDetails& front = card.tyres.front;
    front.brand = "Pirelli";
    front.size = "120/70 ZR17";
    front.compound = "SC1";
    front.pressure_hot = "2.30";
    front.warmer_temp = "80";
    front.laps = "10";
    front.wear_left_pre = "2.5";
    front.wear_right_pre = "2.5";
    front.wear_left_post = "2,0";
    front.wear_right_post = "2.1";
    TyreDetails& rear = card.tyres.rear;
    rear.brand = "Pirelli";
    rear.size = "200/65 ZR17";
    rear.compound = "SC0";
    rear.pressure_hot = "1.60";
    rear.warmer_temp = "90";
    rear.laps = "10";
    rear.wear_left_pre = "4.0";
    rear.wear_right_pre = "4.0";
    rear.wear_left_post = "3.1";
    rear.wear_right_post = "3.3";

    const std::vector<std::pair<std::string, std::string>> gears{
        {"31", "15"}, {"32", "20"}, {"30", "22"}, {"28", "23"}, {"27", "24"}, {"26", "25"}};
    card.engine_current.gears = nlohmann::ordered_json::array();
    for (const auto& [primary, secondary] : gears) {
        card.engine_current.gears.push_back(gear_pair(primary, secondary));
    }
    card.engine.gears = card.engine_current.gears;
    card.engine_current.final_drive = "16/43";
    card.engine.final_drive = "15/43";

    MaintenanceSettings& m = card.maintenance;
    m.brake_discs_sets = "1";
    m.brake_discs_min = "4.5";
    m.brake_discs_new = "5.0";
    m.brake_pads_min = "1.5";
    m.brake_pads_new = "4.0";
    m.pads_rem_before_fl = "3.6";
    m.pads_rem_after_fl = "3.5";
    m.chain_pitch = "520";
    m.chain_links = "112";
    m.fuel_before = "12";
    m.fuel_after = "6.5";
    m.laps_run = "10";
    m.inlap_outlap = "2";
    m.target_laps_next = "12";
    return card;
}

// The session after it: conditions, tyres and notes of its own, the current columns empty (the
// sheet shows the first session's plans there), the next column partly planned.
inline SessionSetup second_sheet_card() {
    SessionSetup card;
    card.session_id = 2;
    card.session_name = "Qualifiche";
    card.date_time = "2026-03-07 14:05";
    card.weather = "Soleggiato";
    card.air_temp = "18";
    card.track_temp = "31";
    card.barometric_pressure = "1011 hPa";
    card.track_condition = "Asciutto veloce";
    card.best_lap_time = "1:54.871";
    card.notes = "Più preload dietro.\nProvare SC0 anche davanti domani.";
    card.suspension.fork.compression = "15";
    card.suspension.shock.preload_added = "10";
    card.geometry.shock_length = "313";
    card.tyres = first_sheet_card().tyres;
    card.tyres.front.is_new = "Usata";
    card.maintenance = first_sheet_card().maintenance;
    card.maintenance.laps_run = "12";
    return card;
}

}  // namespace ombrivo::test
