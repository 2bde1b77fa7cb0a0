#pragma once

// The slipper-clutch tool's calculations: the force of a progressive spring, the ramp force of a
// two-spring clutch, the plate-stack and spring statistics of both columns, and the ramp-force
// chart with the delta rpm detected in the session just run and the one predicted for the next.
//
// Everything reads the panel's input texts when it runs. The statistics count an unreadable
// number as 0, while the chart needs every value a column's curve uses: a column with one it
// cannot read (or whose forces go beyond the range of a number) has no curve, rather than one
// made up of guessed values. The rpm samples are evenly spaced with both ends exact; the curves
// are read back by piecewise-linear interpolation that holds the end values outside the
// samples. The prediction needs both curves and reads the next one backwards: the first stretch
// from 0 rpm that reaches the measured force, and where the curve is flat at that force the
// last rpm of the flat stretch, which for a rising curve is what the forward rule gives. A force
// below the whole next curve predicts 0 rpm (the next clutch slips at once); one above it
// predicts nothing, since the answer lies beyond the chart.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/clutch_data.h"
#include "calc/sampling.h"

namespace ombrivo {

inline constexpr int RAMP_SAMPLES = 500;
inline constexpr double RAMP_MAX_RPM = 2500.0;  // rpm
inline constexpr double LIFT_PER_RPM = 0.0008;  // mm per rpm

// Force in N of one progressive spring at deflection x_defl (mm), with initial rate k0 and rate
// k_final (N/mm) at the maximum lift x_max (mm): 0 for no deflection, linear without a lift,
// held at the maximum lift's force beyond it.
double spring_force(double x_defl, double k0, double k_final, double x_max);

// Ramp force in N of a two-spring clutch at each lift of delta_x_arr (mm): the primary spring
// with what the stack preload and the lift add to its base compression x0_prim_base, the
// secondary spring with its whole force from x0_sec plus the lift. Lengths in mm, rates in N/mm.
std::vector<double> compute_ftot_curve(const std::vector<double>& delta_x_arr, double x0_prim_base,
                                       double preload_pacco, double k0p, double kfp, double xmp,
                                       double x0_sec, double k0s, double kfs, double xms);

// The x at which ys first reaches y (see the top of this file); nothing when y lies outside the
// range of ys or no finite x comes out.
std::optional<double> inverse_interpolate(double y, const std::vector<double>& xs,
                                          const std::vector<double>& ys);

// Gives value with decimals digits after the point and a sign: "+" before zero and positive
// values ("+0.00"), "-" before negative ones, also those that round to zero ("-0.00").
std::string format_signed(double value, int decimals);

// The plate stack of one column (mm).
struct StackStatistics {
    double calculated = 0.0;       // sum of the plates
    double measured = 0.0;         // M
    double wear_delta = 0.0;       // M minus the sum
    double delta_per_plate = 0.0;  // wear delta per plate, 0 without plates
    double preload = 0.0;          // M minus the housing space
};

// The OEM spring block of one column.
struct OemSpringStatistics {
    double max_lift = 0.0;          // mm
    double k0 = 0.0;                // N/mm
    double k_final = 0.0;           // N/mm
    double preload_measured = 0.0;  // mm
    double force_measured = 0.0;    // N, all springs at the measured preload
    double preload_stack = 0.0;     // mm, the stack preload
    double force_stack = 0.0;       // N, all springs at the stack preload
};

// The progressive spring block of one column (STM, SUTER).
struct ProgressiveSpringStatistics {
    double x0_primary = 0.0;       // mm
    double x0_secondary = 0.0;     // mm
    double force_primary = 0.0;    // N
    double force_secondary = 0.0;  // N
    double force_total = 0.0;      // N, at no lift
};

struct ColumnStatistics {
    StackStatistics stack;
    std::optional<OemSpringStatistics> oem;  // brand OEM with both spring counts readable
    std::optional<ProgressiveSpringStatistics> progressive;  // brands STM and SUTER
    double chart_preload = 0.0;  // mm, the preload the chart uses for this column
};

struct ClutchStatistics {
    std::array<ColumnStatistics, 2> columns;  // current, next
    // False when an OEM spring count cannot be read: neither column has a spring block then.
    bool springs_available = true;

    const ColumnStatistics& column(ClutchSide side) const {
        return columns[ClutchValues::side_index(side)];
    }
};

// The statistics of both columns for brand, from the inputs' texts and the held plate lists.
ClutchStatistics compute_clutch_statistics(std::string_view brand, const ClutchValues& held,
                                           const ClutchInputText& text);

// The ramp-force chart of both columns.
struct RampChart {
    std::vector<double> rpm;   // the samples, 0 to RAMP_MAX_RPM
    std::vector<double> lift;  // mm at each sample
    // N at each sample; empty for a column that cannot be computed.
    std::vector<double> force_current;
    std::vector<double> force_next;
    std::optional<double> threshold_current;  // N, the current curve at 0 rpm
    std::optional<double> threshold_next;     // N
    double detected_rpm = 0.0;                // the delta rpm input, 0 when unreadable
    std::optional<double> measured_force;     // N, the current curve at the detected rpm
    // Where the next curve reaches the measured force, 0 when the whole curve lies above it;
    // nothing without both curves or when the whole curve lies below it.
    std::optional<double> predicted_rpm;
    std::optional<double> gap;  // rpm, predicted minus detected, with a prediction
};

// The chart for brand with each column's preload (mm) and the inputs' texts.
RampChart compute_ramp_chart(std::string_view brand, double preload_current, double preload_next,
                             const ClutchInputText& text);

}  // namespace ombrivo
