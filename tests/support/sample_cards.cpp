/*
 * Builds rider and bike profiles and session cards from literal values, as input for tests.
 * Profiles grow in layers: r6_profile is the base of sheet_profile and workspace_profile, and
 * season_profile puts the sheet's tyre lists on top of the latter. Cards keep suspension and
 * engine values in two sets, a current one and a next one, and several builders fill just one of
 * them on purpose or make the two differ. season_sessions repeats the two sheet cards, so an edit
 * to either reaches the season too. Every call returns a new object that the caller may change.
 */
#include "support/sample_cards.h"

#include <utility>

#include "models/json_access.h"

namespace ombrivo::test {

using Json = nlohmann::ordered_json;

namespace {

// The rider and bike that sheet_profile and workspace_profile share.
ArchiveConfig r6_profile() {
    // A value changed here reaches sheet_profile, workspace_profile and, through the latter,
    // season_profile.
    ArchiveConfig config;
    config.rider.name = "Marco";
    config.rider.surname = "Bianchi";
    config.rider.category = "Amatore";
    config.bike.brand = "Yamaha";
    config.bike.model = "R6";
    config.bike.has_slipper_clutch = true;
    config.track.name = "Mugello";
    config.date_created = "2026-03-07";
    return config;
}

// Replaces all six lists of the bike. They contain what first_sheet_card mounts (front Pirelli,
// 120/70 ZR17, SC1; rear Pirelli, 200/65 ZR17, SC0), so a new spelling here no longer matches that
// card.
void set_sheet_tyre_lists(Bike& bike) {
    bike.allowed_front_brands = {"Pirelli", "Dunlop"};
    bike.allowed_front_sizes = {"120/70 ZR17", "120/75 R17"};
    bike.allowed_front_compounds = {"SC1", "SC2"};
    bike.allowed_rear_brands = {"Pirelli", "Dunlop"};
    bike.allowed_rear_sizes = {"200/65 ZR17", "190/55 ZR17"};
    bike.allowed_rear_compounds = {"SC0", "SC1"};
}

}  // namespace

// Only the rider's first name and the creation date vary; two calls with the same arguments give
// equal profiles.
ArchiveConfig sample_profile(const std::string& rider, const std::string& date) {
    ArchiveConfig config;
    // Filled by position, so the values must follow the order in which the rider's fields are
    // declared.
    config.rider = {rider, "Rossi", "Pro", "LIC-46", ""};
    config.bike.brand = "Ducati";
    config.bike.model = "Panigale V4 R";
    config.bike.year = "2023";
    config.bike.has_slipper_clutch = true;
    config.bike.fuel_system = "Iniezione";
    config.bike.wheel_size = "17";
    config.bike.allowed_front_brands = {"Pirelli", "Dunlop"};
    // Sizes are written with a hyphen here, as in sample_session (120/70-17 and 200/65-17), and
    // not in the ZR17 form of the sheet lists.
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

ArchiveConfig sheet_profile() {
    ArchiveConfig config = r6_profile();
    set_sheet_tyre_lists(config.bike);
    return config;
}

// Describes the tyres only in the two free texts; the six allowed lists stay at their defaults
// until season_profile fills them.
ArchiveConfig workspace_profile() {
    ArchiveConfig config = r6_profile();
    config.bike.chassis_number = "JYARJ16E";
    config.bike.fuel_system = "Iniezione";
    config.bike.wheel_size = "17";
    config.bike.allowed_tyres_front = "Pirelli SC1";
    config.bike.allowed_tyres_rear = "Pirelli SC0";
    config.organizer = "Moto Club Scarperia";
    return config;
}

ArchiveConfig season_profile() {
    ArchiveConfig config = workspace_profile();
    set_sheet_tyre_lists(config.bike);
    // Overwrites the short text from workspace_profile. Three groups are parted by " | ": brands,
    // then full tyre names with sizes, then compounds, each a comma-separated list. The lists set
    // above remain, so this profile carries both forms at once.
    config.bike.allowed_tyres_front =
        "Pirelli, Dunlop | Pirelli Diablo Superbike NHS 120/70, Dunlop KR109 Slick 125/80 | "
        "Pirelli SC1, Pirelli SC2";
    config.bike.allowed_tyres_rear =
        "Pirelli, Dunlop | Pirelli Diablo Superbike NHS 200/65, Dunlop KR108 Slick 195/65 | "
        "Pirelli SC0, Pirelli SC1";
    return config;
}

// Takes the profile by value, so the caller's own stays as it was. The four texts contain no space
// at which a line could wrap; the organizer alone is 46 characters long.
ArchiveConfig with_long_words(ArchiveConfig profile) {
    profile.organizer = "MotoclubInternazionaleDelleSquadreCorseRiunite";
    profile.track.name = "AutodromoInternazionaleEnzoEDinoFerrari";
    profile.bike.chassis_number = "ZDM1RB8W0GB0123456789ABCDEF";
    profile.rider.name = "Massimilianoalessandrogiuseppe";
    return profile;
}

// Starts from a blank profile with no rider or track. Sizes and compounds carry the brand in front
// ("Pirelli SC1" where the sheet lists have "SC1"), and Dunlop is a front brand without any size
// or compound of its own.
ArchiveConfig named_tyres_profile() {
    ArchiveConfig profile;
    Bike& bike = profile.bike;
    bike.allowed_front_brands = text_list({"Pirelli", "Dunlop"});
    bike.allowed_front_sizes = text_list({"Pirelli Diablo Superbike NHS 120/70"});
    bike.allowed_front_compounds = text_list({"Pirelli SC1", "Pirelli SC2", "Pirelli SCR1"});
    bike.allowed_rear_brands = text_list({"Pirelli"});
    bike.allowed_rear_sizes = text_list({"Pirelli Diablo Superbike NHS 200/65"});
    bike.allowed_rear_compounds = text_list({"Pirelli SC0", "Pirelli SCR1"});
    return profile;
}

// The id also goes into the name, so id 3 gives "Sessione 3"; best_lap is stored as it comes, an
// empty text included.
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
    // Copied once every fork field is set, so the current and next fork are equal; a field set on
    // fork after this line would differ between them. The shock follows the same order.
    s.suspension.fork_current = fork;
    auto& shock = s.suspension.shock;
    shock.compression = "8";
    shock.rebound = "14";
    shock.spring_rate = "95";
    shock.spring_length_free = "160";
    shock.spring_length_installed = "152";
    // The outer braces make an array and the inner ones its single object, with the keys height
    // and k.
    shock.bumpers = {{{"height", "10"}, {"k", "20"}}};
    s.suspension.shock_current = shock;
    // Writes the values both tyres share, the compound included; the sizes differ and follow after
    // the loop.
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
        // Splits at fixed places: "36/14" gives "36" from the first two characters and "14" from
        // the fourth on, so the primary must have exactly two digits.
        s.engine.gears.push_back({{"primary", text.substr(0, 2)}, {"secondary", text.substr(3)}});
    }
    // Mixes a text, a whole number, a fraction and an array, unlike the text-only fields around
    // it.
    s.engine.clutch_data = {
        {"brand", "STM"}, {"springs", 6}, {"preload", 1.5}, {"plates", {2.5, 2.5, 3.0}}};
    // Must come after the gears and the clutch data, or the current engine would lack them.
    s.engine_current = s.engine;
    s.geometry.fork_height = "5";
    s.geometry.shock_length = "312";
    s.geometry.wheelbase = "1470";
    s.maintenance.brake_pads_min = "2";
    // 12 before and 4.5 after make 7.5 of fuel used over the 8 laps.
    s.maintenance.fuel_before = "12";
    s.maintenance.fuel_after = "4.5";
    s.maintenance.laps_run = "8";
    // The line break makes this a note of two lines.
    s.notes = "Anteriore che chiude in curva 9.\nProvare +1 click in compressione.";
    s.barometric_pressure = "1013";
    s.track_condition = "Asciutto";
    return s;
}

// The fullest of the sheet cards: it sets current and next values for fork, shock, gears, final
// drive and shock length. season_sessions uses it for odd ids, and second_sheet_card borrows its
// tyres and maintenance.
SessionSetup first_sheet_card() {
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
    // Copies the finished current fork, then changes four fields: compression 12 to 14, both
    // spring rates 9.5 to 10.0 and the air chamber 110 to 120. The rest, such as rebound 10, stays
    // equal on both sides.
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
    // Same pattern as the fork: rebound goes from 12 to 14, the spring rate from 95 to 100, and
    // one bump rubber is replaced by two.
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
    // A decimal comma among values with a point, so whatever reads this card as numbers meets both
    // forms.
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
    // Taken over after the loop has filled the list, so all six pairs are equal on both sides and
    // only the final drive differs, 16/43 against 15/43.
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
    // 12 before and 6.5 after make 5.5 of fuel used.
    m.fuel_before = "12";
    m.fuel_after = "6.5";
    m.laps_run = "10";
    m.inlap_outlap = "2";
    m.target_laps_next = "12";
    return card;
}

// Sets next values only: fork compression, shock preload and shock length. Both current sets and
// the whole engine stay at their defaults, unlike in first_sheet_card.
SessionSetup second_sheet_card() {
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
    // Replaces the whole tyre set, so it has to stand before the change to is_new; the maintenance
    // copy likewise precedes its new laps_run.
    card.tyres = first_sheet_card().tyres;
    card.tyres.front.is_new = "Usata";
    card.maintenance = first_sheet_card().maintenance;
    card.maintenance.laps_run = "12";
    return card;
}

// Derives most values from the id, so cards can be told apart. Id 3 gives 13:00, air 23, track 33
// and 13 laps.
SessionSetup workspace_session(std::int64_t id, std::string name, std::string best_lap) {
    SessionSetup card;
    card.session_id = id;
    // An empty name falls back to "Sessione " and the id.
    card.session_name = name.empty() ? "Sessione " + std::to_string(id) : std::move(name);
    // The remainder keeps this to one digit: id 12 gives 12:00, the same hour as id 2.
    card.date_time = "2026-03-07 1" + std::to_string(id % 10) + ":00";
    card.weather = "Soleggiato";
    card.air_temp = "2" + std::to_string(id % 10);
    card.track_temp = "3" + std::to_string(id % 10);
    card.best_lap_time = std::move(best_lap);
    // The words "next" and "current" in the values reveal a reader that takes the wrong set.
    card.suspension.fork.compression = "next " + std::to_string(id);
    card.suspension.fork_current.compression = "current " + std::to_string(id);
    card.maintenance.laps_run = std::to_string(10 + id);
    return card;
}

// Gives cards with ids 1 to count, and none for 0. The count must not be negative: the cast would
// turn it into a huge size, which reserve refuses with an exception.
std::vector<SessionSetup> season_sessions(int count) {
    std::vector<SessionSetup> sessions;
    sessions.reserve(static_cast<std::size_t>(count));
    for (int id = 1; id <= count; ++id) {
        // Odd ids copy the first sheet card and even ids the second. Id, name and best lap are
        // then replaced, while date, weather and notes repeat through the season.
        SessionSetup card = id % 2 == 1 ? first_sheet_card() : second_sheet_card();
        card.session_id = id;
        card.session_name = "Sessione " + std::to_string(id);
        // Every seventh card has no lap time. Otherwise the last digit of the id sets the seconds:
        // id 8 gives 1:58.230 and id 10 gives 1:50.230.
        card.best_lap_time = id % 7 == 0 ? "" : "1:5" + std::to_string(id % 10) + ".230";
        sessions.push_back(std::move(card));
    }
    return sessions;
}

// Marks suspension, engine and some geometry values with "c" for current or "n" for next, so a
// value shown in the wrong column is recognised by its first letter.
SessionSetup marked_columns_card(std::int64_t id) {
    SessionSetup s;
    s.session_id = id;
    s.session_name = "Libere " + std::to_string(id);
    // The zero is fixed, so only ids 1 to 9 give a valid day; id 3 gives 2025-06-03.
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
    // Rebound and oil density exist only on the current side, the air chamber only on the next
    // one, so each side has gaps where the other holds a value.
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
    // The second bump rubber has empty texts: an entry that exists but holds no values. The next
    // gears end with such a pair as well.
    sn.bumpers = Json::array({bump_rubber("n12", "n6"), bump_rubber("", "")});

    s.engine_current.final_drive = "c15/43";
    s.engine_current.gears = Json::array({gear_pair("c15", "c37"), gear_pair("c17", "c32")});
    s.engine_current.clutch_data = {{"springs", 6}};
    s.engine.final_drive = "n16/43";
    s.engine.mapping = "n2";
    s.engine.gears = Json::array({gear_pair("n14", "n38"), gear_pair("", "")});
    // Differs from the current clutch in the spring count, 7 against 6, and has a stack array that
    // the current one lacks.
    s.engine.clutch_data = {{"springs", 7}, {"stack", Json::array({2.5, 3.0})}};

    // Filled by position: first and last are current values, the second is the next one, and the
    // middle two bear no mark.
    s.geometry = {"c302", "n300", "1430", "118", "c298"};
    // Thirteen texts by position. As all are text, a field added in the middle of TyreDetails
    // would shift the later values without a compile error.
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

// Sets only the next side; the current fork and shock stay at their defaults. The fork has a left
// spring and preload but no right ones, and its spring rate uses a decimal comma.
SessionSetup planned_suspension_card() {
    SessionSetup card;
    card.session_id = 1;
    ForkSettings& fork = card.suspension.fork;
    fork.compression = "12";
    fork.rebound = "10";
    fork.stroke = "120";
    fork.total_length = "720";
    fork.spring_rate_left = "9,5";
    fork.preload_left = "10";
    fork.oil_density = "7.5";
    fork.air_chamber = "110";
    fork.counter_spring_k = "20";
    fork.counter_spring_length = "15";
    card.geometry.fork_height = "4";
    card.geometry.shock_length = "312";
    ShockSettings& shock = card.suspension.shock;
    shock.compression = "8";
    shock.rebound = "9";
    shock.total_stroke = "60";
    shock.spring_rate = "95";
    shock.spring_length_free = "160";
    shock.spring_length_installed = "150";
    shock.preload_added = "2";
    shock.bumpers = nlohmann::ordered_json::array({bump_rubber("10", "200")});
    return card;
}

// Carries id 2, after id 1 of planned_suspension_card, with most values moved on: compression 12
// to 13, fork height 4 to 5, shock length 312 to 314. Stroke, total length and shock rebound stay
// equal.
SessionSetup next_suspension_card() {
    SessionSetup card;
    card.session_id = 2;
    // The card's only current value. It differs from the 12 that planned_suspension_card has as
    // next, so the two sources cannot be confused.
    card.suspension.fork_current.compression = "11";
    ForkSettings& fork = card.suspension.fork;
    fork.compression = "13";
    fork.rebound = "11";
    fork.stroke = "120";
    fork.total_length = "720";
    fork.spring_rate_left = "10";
    fork.preload_left = "12";
    // Both fork sides are filled here, whereas planned_suspension_card leaves the right one unset.
    fork.spring_rate_right = "10";
    fork.preload_right = "12";
    fork.oil_density = "7.5";
    fork.air_chamber = "95";
    card.geometry.fork_height = "5";
    card.geometry.shock_length = "314";
    ShockSettings& shock = card.suspension.shock;
    shock.compression = "9";
    shock.rebound = "9";
    shock.total_stroke = "60";
    shock.spring_rate = "100";
    shock.spring_length_free = "160";
    shock.spring_length_installed = "151";
    shock.preload_added = "1";
    shock.counter_spring_k = "60";
    shock.counter_spring_length = "8";
    shock.bumpers =
        nlohmann::ordered_json::array({bump_rubber("12,5", "180"), bump_rubber("4", "600")});
    return card;
}

// Sets no session id and leaves gaps on both wheels: the front has no compound, the rear no
// pressure. The front loses 0.5 on the left and 0.4 on the right in 10 laps.
SessionSetup worn_tyres_card() {
    SessionSetup card;
    TyreDetails& front = card.tyres.front;
    front.pressure_hot = "2.40";
    front.warmer_temp = "90";
    front.laps = "10";
    front.wear_left_pre = "2.5";
    front.wear_right_pre = "2.5";
    front.wear_left_post = "2.0";
    front.wear_right_post = "2.1";
    TyreDetails& rear = card.tyres.rear;
    rear.compound = "Pirelli SCR1";
    rear.is_new = "Usata";
    rear.laps = "8";
    rear.wear_left_pre = "4.0";
    rear.wear_right_pre = "3.8";
    rear.wear_left_post = "3.4";
    // Not a number, so only the left side of the rear gives a difference: 4.0 to 3.4, or 0.6 in 8
    // laps.
    rear.wear_right_post = "abc";
    return card;
}

// Sets only the maintenance part, with figures that are easy to check by hand. The front pads lose
// 0.9 on the left and 0.8 on the right, the rear one nothing.
SessionSetup race_maintenance_card() {
    SessionSetup card;
    MaintenanceSettings& m = card.maintenance;
    m.brake_discs_sets = "2";
    m.brake_discs_min = "4.5";
    m.brake_discs_new = "5.0";
    m.brake_discs_rem = "4.8";
    m.brake_pads_sets = "3";
    m.brake_pads_min = "5.0";
    m.brake_pads_new = "9.5";
    m.pads_rem_before_fl = "9.0";
    // A decimal comma again; its partner after the run, 8.2, has a point.
    m.pads_rem_before_fr = "9,0";
    m.pads_rem_before_r = "7.0";
    m.pads_rem_after_fl = "8.1";
    m.pads_rem_after_fr = "8.2";
    m.pads_rem_after_r = "7.0";
    m.chain_sets = "1";
    m.chain_pitch = "520";
    m.chain_links = "112";
    m.swingarm_length = "580";
    m.chain_slack = "30";
    // Uses 6.0 of fuel, which divides evenly by the 10 laps run (0.6) and also by 12, with the 2
    // of inlap_outlap added (0.5).
    m.fuel_before = "10.0";
    m.fuel_after = "4.0";
    m.laps_run = "10";
    m.inlap_outlap = "2";
    m.target_fuel_rem = "1.5";
    m.target_laps_next = "12";
    m.is_race = true;
    return card;
}

// Sets the id and five front tyre fields, with everything else at its default. The texts are
// stored unchecked, so a test can pass an empty or non-numeric wear. All five share one type, so
// the compiler does not notice swapped arguments.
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
