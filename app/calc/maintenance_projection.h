#pragma once

// The maintenance projection: brake-pad wear per lap with the laps left to the pad minimum, and
// fuel use per lap with the laps left and the fuel load for the next session.
//
// It reads the tab's texts as typed each time it runs. The laps run take a point only as the
// decimal separator; every other reading also takes a comma. Emptiness is tested on the raw
// text, so a reading of blanks only is no empty reading but a number that does not read.
//
// Laps are weighted: an in- or out-lap counts 0.8 of a lap, each of the 2 warm-up laps of a race
// 0.95; the next session adds 1.6 laps for its in- and out-lap and 1.9 more for a race's warm-up.
// Whether the session just run was a race and whether the next one will be is asked only once
// some fuel was used, through the caller's asker (a blocking prompt in the program), so the
// projection runs as one call that hands back everything the result lines need.
//
// Pad laps left and fuel laps left are cut toward zero. Readings that each hold a number can still
// give a result beyond the range of a double (a wear of 1e308 mm over 1e-300 laps): any such
// intermediate result fails its part, so no line ever shows "inf" or "nan". A pad then has no
// line; the fuel reports what went beyond range.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ombrivo {

// The readings the projection uses, as typed (untrimmed).
struct MaintenanceReadings {
    std::string laps_run;
    std::string brake_pads_min;      // mm
    std::string pads_rem_before_fl;  // mm
    std::string pads_rem_before_fr;  // mm
    std::string pads_rem_before_r;   // mm
    std::string pads_rem_after_fl;   // mm
    std::string pads_rem_after_fr;   // mm
    std::string pads_rem_after_r;    // mm
    std::string fuel_before;         // kg
    std::string fuel_after;          // kg
    std::string inlap_outlap;        // laps
    std::string target_laps_next;    // laps
    std::string target_fuel_rem;     // kg
};

// The answers of the race-or-practice prompt.
struct SessionKinds {
    bool past_is_race = false;  // the session just run was a race
    bool next_is_race = false;  // the next session will be a race
};

// Asks for the session kinds; nothing when the user closed the prompt without confirming.
using SessionKindsAsker = std::function<std::optional<SessionKinds>()>;

// A reading that holds no number: the field's name and its text as typed.
struct UnreadableNumber {
    std::string field;
    std::string text;
};

enum class LapsRunStatus {
    ok,
    empty,         // nothing typed
    not_a_number,  // see failure
    not_positive,  // zero or less
};

enum class PadsStatus {
    ok,               // the pads are in pads
    minimum_missing,  // brake_pads_min is empty: no pad is computed
    minimum_invalid,  // brake_pads_min holds no number: see failure
};

enum class PadStatus {
    no_line,  // a reading is empty or holds no number, or a result is beyond range: no line
    no_wear,  // the pad lost no thickness
    wear,     // wear_per_lap and laps_left hold the projection
};

enum class PadPosition { front_left, front_right, rear };

struct PadProjection {
    PadPosition position = PadPosition::front_left;
    PadStatus status = PadStatus::no_line;
    double wear_per_lap = 0.0;  // mm/lap
    double laps_left = 0.0;     // whole laps to the minimum, cut toward zero; negative below it
};

enum class FuelStatus {
    readings_missing,   // fuel_before or fuel_after is empty
    no_consumption,     // the fuel after is not below the fuel before
    cancelled,          // the prompt was closed without an answer
    no_effective_laps,  // the weighted laps come out at zero or less
    projected,          // fuel_per_lap and laps_left hold the projection
    failed,             // a reading holds no number, or a result is beyond range
};

// The fuel results that can go beyond the range of a double.
enum class FuelResult {
    none,
    consumed,        // fuel before minus fuel after
    effective_laps,  // the weighted laps of the session run
    fuel_per_lap,
    laps_left,
    load,  // the next session's load
};

struct FuelProjection {
    FuelStatus status = FuelStatus::readings_missing;
    SessionKinds kinds;           // the prompt's answers, from cancelled on
    double effective_laps = 0.0;  // weighted laps of the session run
    double fuel_per_lap = 0.0;    // kg/lap
    double laps_left = 0.0;       // whole laps the fuel after lasts, cut toward zero
    // The next session's load, when target_laps_next was filled and read.
    bool has_load = false;
    double planned_laps = 0.0;     // as read, uncut
    double load = 0.0;             // kg, reserve included
    bool has_consumption = false;  // a failed projection may still have its consumption line
    std::optional<UnreadableNumber> failure;     // with failed: the reading at fault, or nothing
                                                 // when a result went beyond range
    FuelResult beyond_range = FuelResult::none;  // with failed and no failure: which one
};

struct MaintenanceProjection {
    LapsRunStatus laps_status = LapsRunStatus::empty;
    double laps_run = 0.0;
    std::optional<UnreadableNumber> laps_failure;  // with not_a_number
    // The parts below are computed only when the laps run are ok.
    PadsStatus pads_status = PadsStatus::minimum_missing;
    std::optional<UnreadableNumber> pads_failure;  // with minimum_invalid
    std::vector<PadProjection> pads;               // front left, front right, rear
    FuelProjection fuel;
};

// Projects the pads and the fuel from readings; calls ask at most once, and only when fuel was
// used. Never throws but for what ask throws.
MaintenanceProjection project_maintenance(const MaintenanceReadings& readings,
                                          const SessionKindsAsker& ask);

}  // namespace ombrivo
