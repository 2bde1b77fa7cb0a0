/*
 * Turns the panel's texts and held plate lists into per-column figures, then into two
 * force-over-rpm curves that are compared. Both entry points pull texts through the same callback
 * and share spring_force, directly or through compute_ftot_curve, but they treat unreadable input
 * differently: the statistics go on with 0, the chart drops the curve. The chart takes its
 * preloads as arguments, and chart_preload in the statistics is the figure meant for that, so the
 * statistics come first. Nothing is kept between calls. Per-column arrays are indexed through
 * side_index, current at 0 and next at 1.
 */
#include "calc/clutch_calc.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "calc/numbers.h"

namespace ombrivo {

namespace {

double number_or_zero(const std::string& text) {
    // A blank or mistyped input can't be told from a typed 0 after this, so callers that must know
    // the difference use parse_decimal directly.
    return parse_decimal(text).value_or(0.0);
}

double sum(const std::vector<double>& values) {
    double total = 0.0;
    for (const double value : values) {
        total += value;
    }
    return total;
}

// The ten progressive spring values of one column, in PROGRESSIVE_SPRING_KEYS order.
struct ProgressiveSprings {
    double k_prim_init, k_prim_final, k_prim_xmax;           // N/mm, N/mm, mm
    double k_sec_init, k_sec_final, k_sec_xmax;              // N/mm, N/mm, mm
    double free_length_primary, assembly_space_primary;      // mm
    double free_length_secondary, assembly_space_secondary;  // mm
};

// The progressive springs of a column as read reads each text; nothing when one is unreadable.
template <typename Read>
std::optional<ProgressiveSprings> progressive_springs(ClutchSide side, const ClutchInputText& text,
                                                      Read read) {
    // The read callable decides how strict the result is: one that always yields a value makes the
    // optional always full, while a plain parse stops at the first unreadable text.
    std::array<double, PROGRESSIVE_SPRING_KEYS.size()> v{};
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::optional<double> value = read(text(side, PROGRESSIVE_SPRING_KEYS[i]));
        if (!value) {
            return std::nullopt;
        }
        v[i] = *value;
    }
    // Position alone ties key, array slot and member together. Reordering the keys or the struct's
    // members would swap values of the same type without a compile error.
    return ProgressiveSprings{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]};
}

StackStatistics stack_statistics(const ClutchValues& held, ClutchSide side,
                                 const ClutchInputText& text) {
    // Calling at on a const JSON object throws for a missing key, so held must carry both plate
    // lists for both columns, even when they are empty.
    const std::vector<double> friction =
        plate_thicknesses(held.column(side).at(std::string(FRICTION_PLATES_KEY)));
    const std::vector<double> steel =
        plate_thicknesses(held.column(side).at(std::string(STEEL_PLATES_KEY)));
    StackStatistics stack;
    stack.measured = number_or_zero(text(side, MEASURED_STACK_KEY));
    const double housing = number_or_zero(text(side, HOUSING_SPACE_KEY));
    stack.calculated = sum(friction) + sum(steel);
    const std::size_t plates = friction.size() + steel.size();
    // Negative once the measured stack is thinner than its plates' sum: eight plates of 3.0 and
    // seven of 2.0 give 38.0, so a measured 37.7 yields -0.3, or -0.02 for each of the 15 plates.
    // With a housing space of 37.0 the preload is 0.7.
    stack.wear_delta = stack.measured - stack.calculated;
    stack.delta_per_plate = plates > 0 ? stack.wear_delta / static_cast<double>(plates) : 0.0;
    stack.preload = stack.measured - housing;
    return stack;
}

bool all_finite(const std::vector<double>& values) {
    // True for an empty list too, so a curve that was never filled passes and simply stays empty.
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// The next curve's rpm at force: 0 when the whole curve lies above it, nothing when it lies
// below the whole curve or cannot be read back.
std::optional<double> predicted_rpm(double force, const std::vector<double>& rpm,
                                    const std::vector<double>& curve) {
    // The curve must not be empty, since both iterators are dereferenced. The two ends are tested
    // here because inverse_interpolate answers nothing on either side and could not tell "slips at
    // once" from "beyond the chart".
    const auto [low, high] = std::minmax_element(curve.begin(), curve.end());
    if (force < *low) {
        return 0.0;
    }
    if (force > *high) {
        return std::nullopt;
    }
    return inverse_interpolate(force, rpm, curve);
}

}  // namespace

std::string format_signed(double value, int decimals) {
    std::string text = format_fixed(value, decimals);
    // The sign is judged from the formatted text, not from the value, so a text that already
    // starts with a minus never gets a second sign. The empty test must come first, as front needs
    // at least one character.
    if (text.empty() || text.front() != '-') {
        text.insert(text.begin(), '+');
    }
    return text;
}

double spring_force(double x_defl, double k0, double k_final, double x_max) {
    if (x_defl <= 0.0) {
        return 0.0;
    }
    // Also keeps the division by x_max below away from zero.
    if (x_max <= 0.0) {
        return k0 * x_defl;
    }
    // The rate climbs linearly from k0 to k_final, and the force is the area under it. With k0 10,
    // k_final 20 and x_max 5, a deflection of 2 gives 20 + 1 * 4 = 24 N; a deflection of 8 is cut
    // to 5 and gives 50 + 25 = 75 N.
    const double x = std::min(x_defl, x_max);
    return k0 * x + (k_final - k0) / (2.0 * x_max) * (x * x);
}

std::vector<double> compute_ftot_curve(const std::vector<double>& delta_x_arr, double x0_prim_base,
                                       double preload_pacco, double k0p, double kfp, double xmp,
                                       double x0_sec, double k0s, double kfs, double xms) {
    // Taken off every sample, so the primary spring counts only for what preload and lift add:
    // with both at 0 its share is 0. Each spring stops at its own maximum lift, so one may go flat
    // while the other still rises.
    const double primary_at_rest = spring_force(x0_prim_base, k0p, kfp, xmp);
    const double primary_start = x0_prim_base + preload_pacco;
    std::vector<double> forces;
    forces.reserve(delta_x_arr.size());
    for (const double dx : delta_x_arr) {
        forces.push_back(spring_force(primary_start + dx, k0p, kfp, xmp) - primary_at_rest +
                         spring_force(x0_sec + dx, k0s, kfs, xms));
    }
    return forces;
}

std::optional<double> inverse_interpolate(double y, const std::vector<double>& xs,
                                          const std::vector<double>& ys) {
    const std::size_t n = std::min(xs.size(), ys.size());
    if (n == 0) {
        return std::nullopt;
    }
    const auto [low, high] =
        std::minmax_element(ys.begin(), ys.begin() + static_cast<std::ptrdiff_t>(n));
    // Written as a negated range test so that a NaN y, for which every comparison is false, is
    // refused as well.
    if (!(*low <= y && y <= *high)) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < n; ++i) {
        // Exact hits are handled before the segment test, whose strict comparisons also keep a
        // flat segment from causing a division by zero. With xs 0, 10, 20, 30 and ys 5, 8, 8, 12,
        // y = 8 gives 20, the end of the flat stretch, and y = 10 gives 2.5 * 2 + 20 = 25.
        if (ys[i] == y) {
            std::size_t last = i;
            while (last + 1 < n && ys[last + 1] == y) {
                ++last;
            }
            return std::isfinite(xs[last]) ? std::optional<double>(xs[last]) : std::nullopt;
        }
        if (i + 1 < n && ((ys[i] < y && y < ys[i + 1]) || (ys[i] > y && y > ys[i + 1]))) {
            const double slope = (xs[i + 1] - xs[i]) / (ys[i + 1] - ys[i]);
            const double x = slope * (y - ys[i]) + xs[i];
            return std::isfinite(x) ? std::optional<double>(x) : std::nullopt;
        }
    }
    return std::nullopt;
}

ClutchStatistics compute_clutch_statistics(std::string_view brand, const ClutchValues& held,
                                           const ClutchInputText& text) {
    ClutchStatistics statistics;
    // The stacks are filled for both columns before any spring work, because the spring blocks
    // read the stack preload and the early return below must still leave stack and chart_preload
    // set.
    for (const ClutchSide side : CLUTCH_SIDES) {
        ColumnStatistics& column = statistics.columns[ClutchValues::side_index(side)];
        column.stack = stack_statistics(held, side, text);
        column.chart_preload = column.stack.preload;
    }

    if (is_oem_clutch(brand)) {
        std::array<std::optional<std::int64_t>, 2> counts;
        for (const ClutchSide side : CLUTCH_SIDES) {
            counts[ClutchValues::side_index(side)] = read_spring_count(text(side, NUM_SPRINGS_KEY));
        }
        // One unreadable count withholds the spring block from both columns, and passing this
        // check is what makes dereferencing the counts below valid.
        statistics.springs_available = counts[0].has_value() && counts[1].has_value();
        if (!statistics.springs_available) {
            return statistics;
        }
        for (const ClutchSide side : CLUTCH_SIDES) {
            const std::size_t index = ClutchValues::side_index(side);
            ColumnStatistics& column = statistics.columns[index];
            OemSpringStatistics oem;
            oem.preload_measured = number_or_zero(text(side, OEM_SPRING_KEYS[0]));
            oem.k0 = number_or_zero(text(side, OEM_SPRING_KEYS[1]));
            oem.k_final = number_or_zero(text(side, OEM_SPRING_KEYS[2]));
            oem.max_lift = number_or_zero(text(side, OEM_SPRING_KEYS[3]));
            const auto springs = static_cast<double>(*counts[index]);
            // Force of one spring times the count; the same rates are evaluated again below at the
            // stack preload, so the two forces differ only through the preload used.
            oem.force_measured =
                spring_force(oem.preload_measured, oem.k0, oem.k_final, oem.max_lift) * springs;
            oem.preload_stack = column.stack.preload;
            oem.force_stack =
                spring_force(oem.preload_stack, oem.k0, oem.k_final, oem.max_lift) * springs;
            column.oem = oem;
            // Replaces the stack preload set earlier: for OEM the chart starts from the measured
            // preload.
            column.chart_preload = oem.preload_measured;
        }
        return statistics;
    }

    for (const ClutchSide side : CLUTCH_SIDES) {
        ColumnStatistics& column = statistics.columns[ClutchValues::side_index(side)];
        // This reader never returns nothing, so the dereference always finds a value.
        const ProgressiveSprings s = *progressive_springs(side, text, [](const std::string& t) {
            return std::optional<double>(number_or_zero(t));
        });
        ProgressiveSpringStatistics progressive;
        // Only the primary spring is compressed further by the stack preload; the secondary
        // depends on its free length and assembly space alone.
        progressive.x0_primary =
            s.free_length_primary - s.assembly_space_primary + column.stack.preload;
        progressive.x0_secondary = s.free_length_secondary - s.assembly_space_secondary;
        progressive.force_primary =
            spring_force(progressive.x0_primary, s.k_prim_init, s.k_prim_final, s.k_prim_xmax);
        progressive.force_secondary =
            spring_force(progressive.x0_secondary, s.k_sec_init, s.k_sec_final, s.k_sec_xmax);
        progressive.force_total = progressive.force_primary + progressive.force_secondary;
        column.progressive = progressive;
    }
    return statistics;
}

RampChart compute_ramp_chart(std::string_view brand, double preload_current, double preload_next,
                             const ClutchInputText& text) {
    RampChart chart;
    // At the last sample, 2500 rpm, the lift is 2500 * 0.0008 = 2.0 mm.
    chart.rpm = linspace(0.0, RAMP_MAX_RPM, RAMP_SAMPLES);
    chart.lift.reserve(chart.rpm.size());
    for (const double rpm : chart.rpm) {
        chart.lift.push_back(rpm * LIFT_PER_RPM);
    }

    // Must stay in side_index order, as the loop picks each preload by that index.
    const std::array<double, 2> preloads{preload_current, preload_next};
    std::array<std::vector<double>, 2> curves;
    const auto read = [](const std::string& t) { return parse_decimal(t); };
    for (const ClutchSide side : CLUTCH_SIDES) {
        const std::size_t i = ClutchValues::side_index(side);
        std::vector<double>& curve = curves[i];
        if (is_oem_clutch(brand)) {
            const std::optional<double> rate = read(text(side, OEM_SPRING_KEYS[1]));
            const std::optional<std::int64_t> count =
                read_spring_count(text(side, NUM_SPRINGS_KEY));
            if (rate && count) {
                const double k = *rate;
                const auto n = static_cast<double>(*count);
                curve.reserve(chart.lift.size());
                for (const double lift : chart.lift) {
                    // A straight line from the initial rate alone: with preload 2, rate 10 and 6
                    // springs it starts at 120 N, and at 1000 rpm (0.8 mm) it reaches 120 + 48 =
                    // 168 N.
                    curve.push_back(preloads[i] * k * n + k * n * lift);
                }
            }
        } else if (const auto s = progressive_springs(side, text, read)) {
            curve =
                compute_ftot_curve(chart.lift, s->free_length_primary - s->assembly_space_primary,
                                   preloads[i], s->k_prim_init, s->k_prim_final, s->k_prim_xmax,
                                   s->free_length_secondary - s->assembly_space_secondary,
                                   s->k_sec_init, s->k_sec_final, s->k_sec_xmax);
        }
        // Finite inputs can still overflow when multiplied; dropping the whole curve keeps
        // infinities and NaN out of the thresholds and interpolation.
        if (!all_finite(curve)) {
            curve.clear();
        }
    }
    chart.force_current = std::move(curves[0]);
    chart.force_next = std::move(curves[1]);
    if (!chart.force_current.empty()) {
        chart.threshold_current = chart.force_current.front();
    }
    if (!chart.force_next.empty()) {
        chart.threshold_next = chart.force_next.front();
    }

    // Set before the early returns, so the detected value is there even when no curve is. The
    // input sits in the next column, although it is looked up on the current curve.
    chart.detected_rpm = number_or_zero(text(ClutchSide::next, DELTA_RPM_KEY));
    if (chart.force_current.empty()) {
        return chart;
    }
    chart.measured_force = interpolate(chart.detected_rpm, chart.rpm, chart.force_current);
    if (chart.force_next.empty()) {
        return chart;
    }
    chart.predicted_rpm = predicted_rpm(*chart.measured_force, chart.rpm, chart.force_next);
    if (chart.predicted_rpm) {
        // Positive when the next clutch reaches the same force at a higher rpm: 1200 predicted
        // against 1000 detected gives 200.
        chart.gap = *chart.predicted_rpm - chart.detected_rpm;
    }
    return chart;
}

}  // namespace ombrivo
