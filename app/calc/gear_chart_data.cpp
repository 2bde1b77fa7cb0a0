/*
 * Turns one straight-line measurement and two columns of ratios into a complete chart description,
 * and later turns a road speed back into engine speeds. gear_chart_data checks its inputs, fixes k
 * and samples the engine speeds before add_curves runs, since that function reads both from the
 * same object while it fills the curves and the hover drives. The ranges come after the curves
 * because they are measured from them. gear_readout works from the hover part alone and inverts
 * the formula of the curves: speed = rpm x (final drive / ratio) x k.
 */
#include "calc/gear_chart_data.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "calc/numbers.h"

namespace ombrivo {

namespace {

constexpr int SAMPLE_COUNT = 300;
constexpr double LOWEST_RPM = 1000;
// Upper end of the samples when the measured maximum is not above LOWEST_RPM, so that they still
// run upward: a maximum of 900 gives samples from 1000 to 12000, and the rpm range then starts
// from 900 before its margin.
constexpr double DEFAULT_TOP_RPM = 12000;
constexpr double MARGIN = 0.05;       // of the data's extent, on each side
constexpr double NOTE_OFFSET = 0.03;  // of the horizontal axis's span
constexpr int RULE_LENGTH = 35;       // characters of the read-out's rules

// The engine speed at road speed `speed` of a gear with `drive`, or nothing when it is zero or
// cannot be worked out (a final drive of 0 puts every speed at 0 km/h).
std::optional<double> engine_speed_at(const std::optional<GearDrive>& drive, double k,
                                      double speed) {
    if (!drive) {
        return std::nullopt;
    }
    // Road speed per rpm in this gear. A final drive of 3, a ratio of 2 and a k of 0.01 give
    // 0.015, so 150 km/h means 10000 rpm.
    const double divisor = drive->final_drive / drive->gear_ratio * k;
    if (divisor == 0) {
        return std::nullopt;
    }
    const double rpm = speed / divisor;
    if (rpm == 0 || !std::isfinite(rpm)) {
        return std::nullopt;
    }
    return rpm;
}

// Pads on the left up to width. A text that is already as long is returned whole, because the
// unsigned subtraction would wrap around for a longer one.
std::string right_aligned(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string cell(std::optional<double> rpm, std::size_t width) {
    return rpm ? right_aligned(format_fixed(*rpm, 0), width) : right_aligned("---", width);
}

// An extent of 0 to 200 becomes -10 to 210.
AxisRange with_margins(double lowest, double highest) {
    const double span = highest - lowest;
    return {lowest - MARGIN * span, highest + MARGIN * span};
}

bool finite(const AxisRange& range) {
    return std::isfinite(range.lower) && std::isfinite(range.upper);
}

// Adds the curves of one column, in gear order, for each gear with a ratio above zero.
void add_curves(GearChartData& data, GearColumn column, const GearRatios& ratios,
                double final_drive, std::array<std::optional<GearDrive>, GEAR_COUNT>& hover) {
    for (std::size_t i = 0; i < ratios.size(); ++i) {
        // A skipped gear leaves its hover slot empty too, so the curves and the read-out agree on
        // which gears exist.
        if (!ratios[i] || *ratios[i] <= 0) {
            continue;
        }
        GearCurve curve{static_cast<int>(i) + 1, column, {}};
        curve.road_speed.reserve(data.rpm.size());
        for (const double rpm : data.rpm) {
            curve.road_speed.push_back(rpm * (final_drive / *ratios[i]) * data.k);
        }
        data.curves.push_back(std::move(curve));
        // Stored by gear index, unlike data.curves, which closes up over skipped gears.
        hover[i] = GearDrive{final_drive, *ratios[i]};
    }
}

}  // namespace

GearChartData gear_chart_data(const GearChartInputs& inputs) {
    GearChartData data;
    // The straight-line data is read in order; the first text that holds no number leaves it
    // and the ones after it missing.
    std::optional<std::int64_t> gear;
    std::optional<double> gps;
    const std::optional<double> max_rpm = parse_decimal(inputs.max_rpm);
    if (max_rpm) {
        gear = parse_whole(inputs.reference_gear);
        if (gear) {
            gps = parse_decimal(inputs.gps_speed);
        }
    }
    const std::optional<double>& fd_current = inputs.final_drive_current;
    // A speed of 0 or below measures nothing: a negative one would mirror the chart.
    if (!max_rpm || *max_rpm <= 0 || !gps || *gps <= 0 || !gear || !fd_current ||
        *fd_current <= 0) {
        // data still has its initial status, missing_inputs, so returning it untouched reports
        // just that.
        return data;
    }
    // Must come before the array access below, which uses gear - 1 as its index. An out-of-range
    // gear fails the chart only when the rest of the measurement is usable.
    if (*gear < 1 || *gear > GEAR_COUNT) {
        data.status = GearChartStatus::failed;
        data.failure = "reference gear " + std::to_string(*gear) + " is not one of 1 to 6";
        return data;
    }
    const std::optional<double> reference_ratio =
        inputs.current[static_cast<std::size_t>(*gear - 1)];
    if (!reference_ratio || *reference_ratio <= 0) {
        return data;
    }

    data.max_rpm = *max_rpm;
    data.reference_gear = static_cast<int>(*gear);
    data.gps_speed = *gps;
    // Solves gps = max_rpm x (final drive / ratio) x k for k. With 150 km/h at 10000 rpm, a ratio
    // of 2 and a final drive of 3, k is 150 x 2 / (10000 x 3) = 0.01.
    data.k = *gps * *reference_ratio / (*max_rpm * *fd_current);
    data.rpm =
        linspace(LOWEST_RPM, *max_rpm > LOWEST_RPM ? *max_rpm : DEFAULT_TOP_RPM, SAMPLE_COUNT);
    // Without a next final drive the next column uses the current one, so planned gear ratios
    // alone still give curves. A value that is present is used as given, 0 included.
    const double fd_next = inputs.final_drive_next ? *inputs.final_drive_next : *fd_current;
    add_curves(data, GearColumn::current, inputs.current, *fd_current, data.hover.current);
    add_curves(data, GearColumn::next, inputs.next, fd_next, data.hover.next);
    data.hover.k = data.k;

    double slowest = data.gps_speed;
    double fastest = data.gps_speed;
    for (const GearCurve& curve : data.curves) {
        // Both ends are searched for, because a negative next final drive gives speeds that fall
        // as the engine speed rises.
        const auto [low, high] =
            std::minmax_element(curve.road_speed.begin(), curve.road_speed.end());
        slowest = std::min(slowest, *low);
        fastest = std::max(fastest, *high);
    }
    data.road_speed_range = with_margins(slowest, fastest);
    data.rpm_range = with_margins(std::min(data.rpm.front(), data.max_rpm),
                                  std::max(data.rpm.back(), data.max_rpm));
    // NaN fails every comparison, so a scale that overflowed is caught by the ranges.
    if (!std::isfinite(data.k) || !finite(data.road_speed_range) || !finite(data.rpm_range)) {
        // Drops everything built so far, so a failed chart carries no curves, hover drives or
        // measurement.
        data = GearChartData{};
        data.status = GearChartStatus::failed;
        data.failure = "the chart's scale is not a finite number";
        return data;
    }

    const std::string gear_text = std::to_string(data.reference_gear);
    data.max_rpm_label = "RPM max " + format_grouped(data.max_rpm);
    data.gps_label = "V GPS " + format_fixed(data.gps_speed, 0) + " km/h";
    data.marker_label = "M" + gear_text + " @ rettilineo";
    data.note_text = "  M" + gear_text + "  " + format_grouped(data.max_rpm) + " g/min\n  " +
                     format_fixed(data.gps_speed, 0) + " km/h";
    // The offset is 3% of the span with its margins: on a range of 0 to 200, a measured 150 km/h
    // puts the text at 156.
    data.note_x =
        data.gps_speed + NOTE_OFFSET * (data.road_speed_range.upper - data.road_speed_range.lower);
    data.note_y = data.max_rpm;
    data.status = GearChartStatus::drawn;
    return data;
}

std::string gear_readout(const GearHoverData& hover, double speed) {
    std::string line_rule;
    for (int i = 0; i < RULE_LENGTH; ++i) {
        // Appended piece by piece because this character takes several bytes in UTF-8, while the
        // repeating string constructor takes a single char.
        line_rule += "─";
    }
    std::string text = "     Attuale  Prossima    Δ RPM\n" + line_rule +
                       "\n  V = " + format_fixed(speed, 0) + " km/h\n" + line_rule;
    for (std::size_t i = 0; i < GEAR_COUNT; ++i) {
        // A gear with a drive in one column only keeps its row, with dashes for the other column
        // and for the difference.
        if (!hover.current[i] && !hover.next[i]) {
            continue;
        }
        const std::optional<double> now = engine_speed_at(hover.current[i], hover.k, speed);
        const std::optional<double> planned = engine_speed_at(hover.next[i], hover.k, speed);
        std::string difference = "    ---";
        if (now && planned) {
            const double delta = *planned - *now;
            // The plus sign stands before the padding, so 350 rpm more reads "+   350". A negative
            // difference brings its own sign inside the six characters.
            difference = (delta >= 0 ? "+" : "") + right_aligned(format_fixed(delta, 0), 6);
        }
        text += "\nM" + std::to_string(i + 1) + "  " + cell(now, 7) + "  " + cell(planned, 8) +
                "  " + difference;
    }
    return text;
}

}  // namespace ombrivo
