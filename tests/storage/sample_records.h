/*
 * Builds a filled ArchiveConfig and a filled SessionSetup through two inline functions, whose
 * parameters are the parts a caller may vary. The remaining values are fixed here, so equal
 * arguments give equal records. The "current" fork, shock and engine are copies taken once their
 * source is complete.
 */
#pragma once

// Realistic records for the storage tests, the benchmark and the fuzz seeds: a profile and a
// session card filled as a rider fills them, with accents, a note with a line break and a
// clutch map holding whole and fractional numbers.

#include <cstdint>
#include <string>

#include "models/archive_config.h"
#include "models/session_setup.h"

namespace ombrivo::test {

inline ArchiveConfig sample_profile(const std::string& rider = "Valentino",
                                    const std::string& date = "2024-05-01") {
    ArchiveConfig config;
    // Filled by position, so the values depend on the order of the rider's members; the last one
    // is left empty.
    config.rider = {rider, "Rossi", "Pro", "LIC-46", ""};
    config.bike.brand = "Ducati";
    config.bike.model = "Panigale V4 R";
    config.bike.year = "2023";
    config.bike.has_slipper_clutch = true;
    config.bike.fuel_system = "Iniezione";
    config.bike.wheel_size = "17";
    config.bike.allowed_front_brands = {"Pirelli", "Dunlop"};
    config.bike.allowed_front_sizes = {"120/70-17"};
    config.bike.allowed_front_compounds = {"SC1", "SC2"};
    config.bike.allowed_rear_brands = {"Pirelli"};
    config.bike.allowed_rear_sizes = {"200/65-17"};
    config.bike.allowed_rear_compounds = {"SCX", "SC0"};
    config.track.name = "Mugello";
    config.track.length_m = "5245";
    config.date_created = date;
    config.organizer = "Moto Club Città di Scarperia";
    return config;
}

inline SessionSetup sample_session(std::int64_t id, const std::string& best_lap = "1:52.340") {
    SessionSetup s;
    s.session_id = id;
    // A default-constructed card derives no name or date, so both are set by hand, the name in the
    // same form that make gives it.
    s.session_name = "Sessione " + std::to_string(id);
    s.date_time = "2024-05-01 10:30";
    s.weather = "Soleggiato";
    s.air_temp = "24";
    s.track_temp = "38";
    s.best_lap_time = best_lap;
    auto& fork = s.suspension.fork;
    fork.compression = "12";
    fork.rebound = "10";
    fork.spring_rate_left = "10.0";
    fork.spring_rate_right = "10.0";
    fork.preload_left = "5";
    fork.preload_right = "5";
    fork.oil_density = "7.5";
    fork.air_chamber = "120";
    // fork is a reference into the card and this is a copy by value: a fork field set after this
    // line would be missing from fork_current.
    s.suspension.fork_current = fork;
    auto& shock = s.suspension.shock;
    shock.compression = "8";
    shock.rebound = "14";
    shock.spring_rate = "95";
    shock.spring_length_free = "160";
    shock.spring_length_installed = "152";
    shock.bumpers = {{{"height", "10"}, {"k", "20"}}};
    s.suspension.shock_current = shock;
    // The loop holds what both tyres share; the sizes differ and follow after it.
    for (TyreDetails* tyre : {&s.tyres.front, &s.tyres.rear}) {
        tyre->brand = "Pirelli";
        tyre->compound = "SC1";
        tyre->pressure_hot = "2.10";
        tyre->warmer_temp = "80";
        tyre->wear_left_pre = "4.5";
        tyre->wear_right_pre = "4.5";
        tyre->wear_left_post = "4.1";
        tyre->wear_right_post = "4.0";
        tyre->laps = "8";
    }
    s.tyres.front.size = "120/70-17";
    s.tyres.rear.size = "200/65-17";
    s.engine.final_drive = "15/41";
    // Starts from an empty list, so the card has exactly the six pairs pushed below, whatever the
    // default engine holds.
    s.engine.gears = nlohmann::ordered_json::array();
    for (const char* pair : {"36/14", "32/16", "30/18", "29/20", "28/22", "27/24"}) {
        const std::string text(pair);
        // Cuts at fixed places: "36/14" gives 36 from the first two characters and 14 from index 3
        // on. The first number must therefore have two digits.
        s.engine.gears.push_back({{"primary", text.substr(0, 2)}, {"secondary", text.substr(3)}});
    }
    s.engine.clutch_data = {
        {"brand", "STM"}, {"springs", 6}, {"preload", 1.5}, {"plates", {2.5, 2.5, 3.0}}};
    // Must follow the gears and the clutch map, or the current engine would lack them.
    s.engine_current = s.engine;
    s.geometry.fork_height = "5";
    s.geometry.shock_length = "312";
    s.geometry.wheelbase = "1470";
    s.maintenance.brake_pads_min = "2";
    s.maintenance.fuel_before = "12";
    s.maintenance.fuel_after = "4.5";
    s.maintenance.laps_run = "8";
    s.notes = "Anteriore che chiude in curva 9.\nProvare +1 click in compressione.";
    s.barometric_pressure = "1013";
    s.track_condition = "Asciutto";
    return s;
}

}  // namespace ombrivo::test
