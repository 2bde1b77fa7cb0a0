/*
 * Works out how fast the last session used up the brake pads and the fuel, and carries those rates
 * forward to the pad minimum and the next session. project_maintenance settles the laps run first,
 * because both parts derive their per-lap figures from them. The pads and the fuel then each write
 * their own part of the result, so a failure in one leaves the other intact. The fuel part is a
 * chain of early returns that checks computed results for overflow before storing them, with the
 * session question in the middle, once consumption is known to be positive.
 */
#include "calc/maintenance_projection.h"

#include <cmath>

#include "calc/numbers.h"

namespace ombrivo {

namespace {

constexpr double INOUT_LAP_WEIGHT = 0.8;
constexpr double WARMUP_LAP_WEIGHT = 0.95;
constexpr double RACE_WARMUP_LAPS = 2.0;
constexpr double NEXT_INOUT_LAPS = 1.6;
constexpr double NEXT_RACE_WARMUP_LAPS = 1.9;
// Laps left reported when the wear per lap underflows to zero and the division would have no
// finite result.
constexpr double NO_WEAR_LAPS_LEFT = 999.0;

// A reading with a comma or a point, or the field and text that hold no number.
struct Reading {
    std::optional<double> value;
    // Filled on success as well, so value alone tells whether the reading worked.
    UnreadableNumber failure;
};

Reading read(const char* field, const std::string& text) {
    return {parse_decimal(text, DecimalPoint::comma_or_point), {field, text}};
}

// A reading that counts as 0 when nothing is typed.
Reading read_or_zero(const char* field, const std::string& text) {
    // Used for the in- and out-laps and for the fuel reserve, where nothing typed means none.
    return text.empty() ? Reading{0.0, {field, text}} : read(field, text);
}

// The pad starts as no_line, so an early return that sets no status leaves it without a line.
// laps_run must be above zero, which project_maintenance has checked.
PadProjection project_pad(PadPosition position, const std::string& before_text,
                          const std::string& after_text, double laps_run, double minimum) {
    PadProjection pad;
    pad.position = position;
    if (before_text.empty() || after_text.empty()) {
        return pad;
    }
    const auto before = parse_decimal(before_text);
    const auto after = parse_decimal(after_text);
    if (!before || !after) {
        return pad;
    }
    const double wear = *before - *after;
    // Comes before the sign test, because an infinite wear would pass as wear, or as no wear when
    // negative.
    if (!std::isfinite(wear)) {
        return pad;
    }
    // A pad that is thicker afterwards, such as 5.0 mm before and 6.0 after, also ends here.
    if (!(wear > 0.0)) {
        pad.status = PadStatus::no_wear;
        return pad;
    }
    const double wear_per_lap = wear / laps_run;
    // With 6.0 mm before, 5.0 after, 8 laps and a minimum of 2.2, the wear is 0.125 mm per lap and
    // 2.8 / 0.125 gives 22.4 laps, cut to 22 below.
    const double laps_left =
        wear_per_lap > 0.0 ? (*after - minimum) / wear_per_lap : NO_WEAR_LAPS_LEFT;
    if (!std::isfinite(wear_per_lap) || !std::isfinite(laps_left)) {
        return pad;
    }
    pad.wear_per_lap = wear_per_lap;
    pad.laps_left = std::trunc(laps_left);
    pad.status = PadStatus::wear;
    return pad;
}

void project_pads(const MaintenanceReadings& r, MaintenanceProjection& out) {
    if (r.brake_pads_min.empty()) {
        out.pads_status = PadsStatus::minimum_missing;
        return;
    }
    // Read once for all three pads; if it fails, the list of pads stays empty.
    const Reading minimum = read("brake_pads_min", r.brake_pads_min);
    if (!minimum.value) {
        out.pads_status = PadsStatus::minimum_invalid;
        out.pads_failure = minimum.failure;
        return;
    }
    out.pads_status = PadsStatus::ok;
    // Each pad is judged alone, so an unreadable reading costs only that pad its line.
    out.pads = {
        project_pad(PadPosition::front_left, r.pads_rem_before_fl, r.pads_rem_after_fl,
                    out.laps_run, *minimum.value),
        project_pad(PadPosition::front_right, r.pads_rem_before_fr, r.pads_rem_after_fr,
                    out.laps_run, *minimum.value),
        project_pad(PadPosition::rear, r.pads_rem_before_r, r.pads_rem_after_r, out.laps_run,
                    *minimum.value),
    };
}

// Leaves the other fields as they are, so results stored before the failure survive it.
void fail(FuelProjection& fuel, const Reading& reading) {
    fuel.status = FuelStatus::failed;
    fuel.failure = reading.failure;
}

// Fails the fuel part when value went beyond the range of a double; tells whether it did.
bool beyond_range(FuelProjection& fuel, double value, FuelResult result) {
    // False for NaN as well as for infinity, so an undefined result also fails the fuel part.
    if (std::isfinite(value)) {
        return false;
    }
    fuel.status = FuelStatus::failed;
    fuel.beyond_range = result;
    return true;
}

void project_fuel(const MaintenanceReadings& r, double laps_run, const SessionKindsAsker& ask,
                  FuelProjection& fuel) {
    if (r.fuel_before.empty() || r.fuel_after.empty()) {
        fuel.status = FuelStatus::readings_missing;
        return;
    }
    const Reading before = read("fuel_before", r.fuel_before);
    if (!before.value) {
        return fail(fuel, before);
    }
    const Reading after = read("fuel_after", r.fuel_after);
    if (!after.value) {
        return fail(fuel, after);
    }
    const double consumed = *before.value - *after.value;
    if (beyond_range(fuel, consumed, FuelResult::consumed)) {
        return;
    }
    if (!(consumed > 0.0)) {
        fuel.status = FuelStatus::no_consumption;
        return;
    }

    // An asker that holds no function counts as a closed prompt; calling an empty std::function
    // would throw.
    const std::optional<SessionKinds> kinds = ask ? ask() : std::nullopt;
    if (!kinds) {
        fuel.status = FuelStatus::cancelled;
        return;
    }
    fuel.kinds = *kinds;

    const Reading inout = read_or_zero("inlap_outlap", r.inlap_outlap);
    if (!inout.value) {
        return fail(fuel, inout);
    }
    const double inout_laps = *inout.value;
    const double warmup_laps = kinds->past_is_race ? RACE_WARMUP_LAPS : 0.0;
    const double standard_laps = laps_run - inout_laps - warmup_laps;
    // A race of 20 laps with 2 in- and out-laps leaves 16 standard laps, and 16 + 1.6 + 1.9 gives
    // 19.5. More in- and out-laps than laps run make the standard laps negative, and the test
    // below stops a total of zero or less.
    const double effective_laps =
        standard_laps + INOUT_LAP_WEIGHT * inout_laps + WARMUP_LAP_WEIGHT * warmup_laps;
    if (beyond_range(fuel, effective_laps, FuelResult::effective_laps)) {
        return;
    }
    // Stored before that test, so a result of no_effective_laps still carries the figure.
    fuel.effective_laps = effective_laps;
    if (!(fuel.effective_laps > 0.0)) {
        fuel.status = FuelStatus::no_effective_laps;
        return;
    }

    const double fuel_per_lap = consumed / fuel.effective_laps;
    if (beyond_range(fuel, fuel_per_lap, FuelResult::fuel_per_lap)) {
        return;
    }
    fuel.fuel_per_lap = fuel_per_lap;
    // A use of 3.9 kg over 19.5 laps is 0.2 kg per lap, so 5.1 kg left lasts 25.5 laps, cut to 25.
    // A use per lap that underflows to zero gives 0 laps instead of a division by zero.
    const double laps_left = fuel.fuel_per_lap > 0.0 ? *after.value / fuel.fuel_per_lap : 0.0;
    if (beyond_range(fuel, laps_left, FuelResult::laps_left)) {
        return;
    }
    fuel.laps_left = std::trunc(laps_left);
    fuel.status = FuelStatus::projected;
    // Set before the next session is looked at, because a bad target or reserve below changes the
    // status to failed.
    fuel.has_consumption = true;

    if (r.target_laps_next.empty()) {
        return;
    }
    const Reading planned = read("target_laps_next", r.target_laps_next);
    if (!planned.value) {
        return fail(fuel, planned);
    }
    const Reading reserve = read_or_zero("target_fuel_rem", r.target_fuel_rem);
    if (!reserve.value) {
        return fail(fuel, reserve);
    }
    const double next_laps =
        *planned.value + NEXT_INOUT_LAPS + (kinds->next_is_race ? NEXT_RACE_WARMUP_LAPS : 0.0);
    // A race of 10 planned laps counts as 10 + 1.6 + 1.9 = 13.5 laps; at 0.2 kg per lap with a
    // reserve of 1 kg, the load is 3.7 kg.
    const double load = next_laps * fuel.fuel_per_lap + *reserve.value;
    if (beyond_range(fuel, load, FuelResult::load)) {
        return;
    }
    fuel.has_load = true;
    fuel.planned_laps = *planned.value;
    fuel.load = load;
}

}  // namespace

MaintenanceProjection project_maintenance(const MaintenanceReadings& readings,
                                          const SessionKindsAsker& ask) {
    MaintenanceProjection out;
    if (readings.laps_run.empty()) {
        out.laps_status = LapsRunStatus::empty;
        return out;
    }
    const auto laps = parse_decimal(readings.laps_run, DecimalPoint::point_only);
    if (!laps) {
        out.laps_status = LapsRunStatus::not_a_number;
        out.laps_failure = UnreadableNumber{"laps_run", readings.laps_run};
        return out;
    }
    // The negated comparison would also refuse a NaN, which "laps <= 0" would let through.
    if (!(*laps > 0.0)) {
        out.laps_status = LapsRunStatus::not_positive;
        return out;
    }
    out.laps_status = LapsRunStatus::ok;
    // Must be set before project_pads, which takes the laps from out and not from the readings.
    out.laps_run = *laps;
    project_pads(readings, out);
    project_fuel(readings, out.laps_run, ask, out.fuel);
    return out;
}

}  // namespace ombrivo
