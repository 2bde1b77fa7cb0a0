/*
 * Turns pairs of typed tooth counts into ratios, moves gears and final drives between the card's
 * stored form and the sheet's boxes, and works out the engine speed after a gear change. Every
 * ratio goes through the two-text tooth_ratio, and one that cannot be formed travels on as an
 * empty optional until ratio_text shows "-" or simulate_shift reports a status. The functions
 * share no state and hand back new values, leaving their arguments as they were.
 */
#include "calc/gearing.h"

#include <cstddef>
#include <cstdint>

#include "calc/numbers.h"
#include "calc/stored_text.h"
#include "models/engine_settings.h"
#include "models/json_access.h"
#include "text/text.h"

namespace ombrivo {

namespace {

// The ratio of gear `gear` (1 to 6), or nothing for a gear outside them.
std::optional<double> ratio_of_gear(const GearRatios& ratios, std::int64_t gear) {
    // Checked on the 64-bit value before the cast, so a huge typed gear number, which parse_whole
    // saturates, is refused instead of indexing outside the array.
    if (gear < 1 || gear > GEAR_COUNT) {
        return std::nullopt;
    }
    return ratios[static_cast<std::size_t>(gear - 1)];
}

}  // namespace

std::optional<double> tooth_ratio(std::string_view first, std::string_view second) {
    const std::optional<double> top = parse_decimal(first);
    const std::optional<double> bottom = parse_decimal(second);
    // Only a zero divisor is refused: "0" over "40" still gives the ratio 0, which simulate_shift
    // has to catch itself.
    if (!top || !bottom || *bottom == 0) {
        return std::nullopt;
    }
    return *top / *bottom;
}

std::string ratio_text(std::string_view first, std::string_view second) {
    const std::optional<double> ratio = tooth_ratio(first, second);
    return ratio ? format_fixed(*ratio, 3) : std::string("-");
}

std::optional<double> tooth_ratio(const ToothCounts& teeth) {
    return tooth_ratio(teeth.first, teeth.second);
}

GearRatios gear_ratios(const std::array<ToothCounts, GEAR_COUNT>& gears) {
    GearRatios ratios;
    for (std::size_t i = 0; i < gears.size(); ++i) {
        ratios[i] = tooth_ratio(gears[i]);
    }
    return ratios;
}

std::optional<ToothCounts> split_final_drive(std::string_view stored) {
    const auto slash = stored.find('/');
    if (slash == std::string_view::npos) {
        return std::nullopt;
    }
    // "15/41/2" gives "15" and "41"; without a second "/" the inner find returns npos and substr
    // keeps the whole rest.
    const std::string_view rest = stored.substr(slash + 1);
    return ToothCounts{trim_text(stored.substr(0, slash)),
                       trim_text(rest.substr(0, rest.find('/')))};
}

std::string final_drive_to_store(std::string_view pinion, std::string_view crown,
                                 std::string_view stored) {
    const std::string p = trim_text(pinion);
    const std::string c = trim_text(crown);
    // One filled box is enough: "15" with an empty crown stores "15/", which split_final_drive
    // reads back as "15" and "".
    if (!p.empty() || !c.empty()) {
        return p + "/" + c;
    }
    // With both boxes empty, a stored "2.6" is kept, while "15/41" was shown and then cleared, so
    // it becomes "".
    return stored.find('/') == std::string_view::npos ? std::string(stored) : std::string();
}

std::vector<ToothCounts> gear_rows(const nlohmann::ordered_json& gears) {
    std::vector<ToothCounts> rows;
    // A shorter list gives fewer than six rows, so callers must check the size.
    for (std::size_t i = 0; i < list_size(gears) && i < GEAR_COUNT; ++i) {
        rows.push_back(
            {stored_text_at(gears, i, "primary"), stored_text_at(gears, i, "secondary")});
    }
    return rows;
}

nlohmann::ordered_json gears_to_store(const std::array<ToothCounts, GEAR_COUNT>& rows) {
    nlohmann::ordered_json gears = nlohmann::ordered_json::array();
    for (const ToothCounts& row : rows) {
        gears.push_back(gear_pair(trim_text(row.first), trim_text(row.second)));
    }
    return gears;
}

nlohmann::ordered_json current_gears_shown(const nlohmann::ordered_json& own,
                                           const nlohmann::ordered_json* previous_next) {
    const nlohmann::ordered_json gears = list_size(own) == 0 ? default_gears() : own;
    // A single filled primary keeps the card's whole list; secondaries alone do not.
    for (std::size_t i = 0; i < list_size(gears); ++i) {
        if (!stored_text_at(gears, i, "primary").empty()) {
            return gears;
        }
    }
    if (previous_next != nullptr && list_size(*previous_next) > 0) {
        return *previous_next;
    }
    return gears;
}

std::string current_final_drive_shown(const std::string& own, const std::string* previous_next) {
    // Any text of the card's own wins, even one without "/" that split_final_drive cannot show.
    if (own.empty() && previous_next != nullptr) {
        return *previous_next;
    }
    return own;
}

ShiftResult simulate_shift(std::string_view engine_speed, std::string_view gear_from,
                           std::string_view gear_to, const GearRatios& next_gears,
                           std::optional<double> final_drive_current,
                           std::optional<double> final_drive_next) {
    // Tests the raw text, so blanks alone pass here and end as unreadable.
    if (engine_speed.empty()) {
        return {ShiftStatus::no_speed};
    }
    const std::optional<double> rpm = parse_decimal(engine_speed);
    const std::optional<std::int64_t> from = parse_whole(gear_from);
    const std::optional<std::int64_t> to = parse_whole(gear_to);
    if (!rpm || !from || !to) {
        return {ShiftStatus::unreadable};
    }
    const std::optional<double> r_from = ratio_of_gear(next_gears, *from);
    const std::optional<double> r_to = ratio_of_gear(next_gears, *to);
    // Only the gear shifted from is a divisor; a target ratio of 0 passes and gives 0 rpm.
    if (!r_from || !r_to || *r_from == 0) {
        return {ShiftStatus::missing_ratios};
    }
    double factor = 1.0;
    if (final_drive_current && final_drive_next && *final_drive_next != 0) {
        factor = *final_drive_current / *final_drive_next;
    }
    // 10000 rpm from ratio 2.0 to 1.5 gives 7500; final drives of 2.5 now and 2.0 next make the
    // factor 1.25 and the result 9375.
    return {ShiftStatus::done, *rpm * (*r_to / *r_from) * factor};
}

std::string shift_text(double engine_speed) {
    return format_grouped(engine_speed) + " giri/min";
}

}  // namespace ombrivo
