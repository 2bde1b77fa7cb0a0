#pragma once

// The gearing of a session card: tooth-count ratios, the final drive's stored form, the gears
// and final drive that the current column shows, and the engine speed after a gear change.
//
// Every ratio comes from two tooth counts by one rule: each text is read as a decimal (a comma
// counts as the point, blanks around it are fine) and the first is divided by the second. There
// is no ratio when either text holds no number or the second is zero; a zero or negative first
// count still gives one, so each reader decides what it accepts.
//
// Gear lists are the card's JSON lists of {"primary", "secondary"} maps. A count stored as a
// number (a hand-edited file) reads as its JSON text, so it is shown and saved back as text; an
// entry that is no map, or a count that is neither text nor number, reads as empty instead of
// failing the sheet.
//
// A stored final drive is "pinion/crown"; the sheet never writes one without "/", so such a text
// comes from elsewhere and is not shown. Saving keeps it while both boxes stay empty, since the
// rider never saw it and so never cleared it; anything typed into the boxes replaces it.

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ombrivo {

// Gears per column.
inline constexpr int GEAR_COUNT = 6;

// One ratio per gear, gear 1 first; none for a gear without one.
using GearRatios = std::array<std::optional<double>, GEAR_COUNT>;

// The two tooth counts of a gear or a final drive, as typed.
struct ToothCounts {
    std::string first;   // primary, or pinion
    std::string second;  // secondary, or crown
};

// Gives first / second read as decimals, or nothing (see above).
std::optional<double> tooth_ratio(std::string_view first, std::string_view second);
// Gives the ratio with three decimals ("2.571"), or "-" when there is none.
std::string ratio_text(std::string_view first, std::string_view second);
// Gives the ratio of a pair of tooth counts, or nothing.
std::optional<double> tooth_ratio(const ToothCounts& teeth);
// Gives the ratio of each gear, gear 1 first.
GearRatios gear_ratios(const std::array<ToothCounts, GEAR_COUNT>& gears);

// Gives the pinion and crown pieces of a stored final drive, trimmed (pieces after the second
// "/" are dropped), or nothing when the text holds no "/".
std::optional<ToothCounts> split_final_drive(std::string_view stored);
// Gives the final drive to store: "pinion/crown" of the trimmed boxes when either is filled;
// with both empty, `stored` when it holds no "/" (never shown, see above), else "".
std::string final_drive_to_store(std::string_view pinion, std::string_view crown,
                                 std::string_view stored);

// Gives the tooth counts of the first six entries of a gear list, as stored (not trimmed).
std::vector<ToothCounts> gear_rows(const nlohmann::ordered_json& gears);
// Gives a new list of six gear maps from the rows' texts, trimmed.
nlohmann::ordered_json gears_to_store(const std::array<ToothCounts, GEAR_COUNT>& rows);

// Gives the gear list the current column shows: the card's own (six empty gears when it is
// empty), or the previous session's next gears, whole, when none of the card's own gears has a
// primary and that list is not empty. `previous_next` is null without a previous session.
nlohmann::ordered_json current_gears_shown(const nlohmann::ordered_json& own,
                                           const nlohmann::ordered_json* previous_next);
// Gives the final drive the current column shows: the card's own, or the previous session's
// next one when the card's is empty. `previous_next` is null without a previous session.
std::string current_final_drive_shown(const std::string& own, const std::string* previous_next);

// What the shift simulator found.
enum class ShiftStatus {
    done,            // engine_speed holds the engine speed after the change
    no_speed,        // the engine-speed text is empty
    unreadable,      // the engine speed or a gear number is not a number
    missing_ratios,  // a chosen gear has no next-column ratio, or the gear shifted from is 0
};

struct ShiftResult {
    ShiftStatus status = ShiftStatus::no_speed;
    double engine_speed = 0;  // rpm
};

// Gives the engine speed after shifting from gear `gear_from` to gear `gear_to` (typed whole
// numbers; a gear outside 1 to 6 has no ratio) at `engine_speed` rpm (typed decimal), with the
// next column's gear ratios and the two final drives' ratio as factor (1 unless both exist and
// the next one is not zero).
ShiftResult simulate_shift(std::string_view engine_speed, std::string_view gear_from,
                           std::string_view gear_to, const GearRatios& next_gears,
                           std::optional<double> final_drive_current,
                           std::optional<double> final_drive_next);
// Gives a simulated engine speed as shown: grouped, no decimals, then " giri/min".
std::string shift_text(double engine_speed);

}  // namespace ombrivo
