#include "support/sample_cards.h"

#include <utility>

namespace ombrivo::test {

using Json = nlohmann::ordered_json;

ArchiveConfig sample_profile(const std::string& rider, const std::string& date) {
    ArchiveConfig config;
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

SessionSetup sample_session(std::int64_t id, const std::string& best_lap) {
    SessionSetup s;
    s.session_id = id;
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
    s.suspension.fork_current = fork;
    auto& shock = s.suspension.shock;
    shock.compression = "8";
    shock.rebound = "14";
    shock.spring_rate = "95";
    shock.spring_length_free = "160";
    shock.spring_length_installed = "152";
    shock.bumpers = {{{"height", "10"}, {"k", "20"}}};
    s.suspension.shock_current = shock;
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
    s.engine.gears = Json::array();
    for (const char* pair : {"36/14", "32/16", "30/18", "29/20", "28/22", "27/24"}) {
        const std::string text(pair);
        s.engine.gears.push_back({{"primary", text.substr(0, 2)}, {"secondary", text.substr(3)}});
    }
    s.engine.clutch_data = {
        {"brand", "STM"}, {"springs", 6}, {"preload", 1.5}, {"plates", {2.5, 2.5, 3.0}}};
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

SessionSetup marked_columns_card(std::int64_t id) {
    SessionSetup s;
    s.session_id = id;
    s.session_name = "Libere " + std::to_string(id);
    s.date_time = "2025-06-0" + std::to_string(id) + " 10:30";
    s.weather = "Nuvoloso";
    s.air_temp = "2" + std::to_string(id);
    s.track_temp = "3" + std::to_string(id);
    s.barometric_pressure = "1013 hPa";
    s.track_condition = "Asciutto veloce";
    s.best_lap_time = "1:52.34" + std::to_string(id);
    s.notes = "note " + std::to_string(id);

    ForkSettings& fc = s.suspension.fork_current;
    fc.compression = "c12";
    fc.rebound = "c10";
    fc.spring_rate_left = "c9.5";
    fc.oil_density = "c7.5";
    ForkSettings& fn = s.suspension.fork;
    fn.compression = "n14";
    fn.spring_rate_left = "n10.0";
    fn.air_chamber = "n120";

    ShockSettings& sc = s.suspension.shock_current;
    sc.compression = "c8";
    sc.spring_rate = "c95";
    sc.bumpers = Json::array({bump_rubber("c10", "c5")});
    ShockSettings& sn = s.suspension.shock;
    sn.rebound = "n16";
    sn.spring_rate = "n100";
    sn.bumpers = Json::array({bump_rubber("n12", "n6"), bump_rubber("", "")});

    s.engine_current.final_drive = "c15/43";
    s.engine_current.gears = Json::array({gear_pair("c15", "c37"), gear_pair("c17", "c32")});
    s.engine_current.clutch_data = {{"springs", 6}};
    s.engine.final_drive = "n16/43";
    s.engine.mapping = "n2";
    s.engine.gears = Json::array({gear_pair("n14", "n38"), gear_pair("", "")});
    s.engine.clutch_data = {{"springs", 7}, {"stack", Json::array({2.5, 3.0})}};

    s.geometry = {"c302", "n300", "1430", "118", "c298"};
    s.tyres.front = {"Pirelli", "120/70-17", "SC1", "2.1", "2.4", "45",   "80",
                     "4.5",     "4.4",       "3.9", "3.8", "12",  "Nuova"};
    s.tyres.rear = {"Pirelli", "200/65-17", "SC0", "1.5", "1.7", "45",   "90",
                    "6.5",     "6.6",       "5.1", "5.0", "12",  "Nuova"};
    s.maintenance.brake_pads_new = "9.0";
    s.maintenance.fuel_before = "16";
    s.maintenance.laps_run = "1" + std::to_string(id);
    s.maintenance.is_race = true;
    return s;
}

SessionSetup front_tyre_card(std::int64_t id, const std::string& brand, const std::string& size,
                             const std::string& compound, const std::string& post_left,
                             const std::string& post_right) {
    SessionSetup session;
    session.session_id = id;
    session.tyres.front.brand = brand;
    session.tyres.front.size = size;
    session.tyres.front.compound = compound;
    session.tyres.front.wear_left_post = post_left;
    session.tyres.front.wear_right_post = post_right;
    return session;
}

}  // namespace ombrivo::test
