/*
 * Computes a fork's force over its stroke from the springs of both legs, the air column above the
 * oil and an optional counter spring. The inputs are all read before the first check, then the
 * spring forces are sampled, the air force is added to each sample and the counter spring is taken
 * off last. A return before the end leaves the status at none, unless an input was unreadable.
 */
#include "calc/fork_curve.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "calc/sampling.h"

namespace ombrivo {

namespace {

constexpr int SAMPLE_COUNT = 100;
constexpr double CAP_LENGTH = 70.0;     // mm above the oil that holds no air
constexpr double START_PRESSURE = 0.1;  // N/mm²
constexpr double AIR_SECTION = 962.0;   // mm² per leg
constexpr double LEGS = 2.0;

}  // namespace

CurveResult fork_force_curve(const ForkCurveInputs& column) {
    CurveTextReader reader;
    // The order of the reads decides which bad input is reported, since the reader keeps the first
    // error.
    const double s = reader.read(column.stroke);
    const double l = reader.read(column.total_length);
    const double k_left = reader.read(column.spring_rate_left);
    const double p_left = reader.read(column.preload_left);
    double k_right = reader.read(column.spring_rate_right);
    double p_right = reader.read(column.preload_right);
    const double a = reader.read(column.air_chamber);
    const double counter_k = reader.read(column.counter_spring_k);
    const double counter_length = reader.read(column.counter_spring_length);

    CurveResult result;
    if (reader.failed()) {
        result.status = CurveStatus::unreadable;
        result.reason = reader.reason();
        return result;
    }
    if (s <= 0.0) {
        return result;
    }
    // A right rate of 0 means both legs are alike, so the left preload replaces the right one as
    // well. It does not work the other way: a right spring alone stays alone.
    if (k_left > 0.0 && k_right == 0.0) {
        k_right = k_left;
        p_right = p_left;
    }
    if (k_left <= 0.0 && k_right <= 0.0) {
        return result;
    }

    const std::vector<double> x = linspace(0.0, s, SAMPLE_COUNT);
    std::vector<double> force(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        // Preload acts as extra travel: two springs of 9 N/mm with 10 mm each start at 180 N.
        force[i] = k_left * (x[i] + p_left) + k_right * (x[i] + p_right);
    }

    if (a > 0.0 && l > CAP_LENGTH) {
        const double internal = l - CAP_LENGTH;
        const double oil = internal - s - a;
        // This comes to stroke plus air chamber, as the total length cancels out. With a stroke of
        // 120 and an air chamber of 100 it is 220; at full stroke 100 remain, giving (0.1 * 220 /
        // 100 - 0.1) * 962 * 2, about 231 N.
        const double start_volume = internal - oil;  // mm of air column
        double previous = 0.0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            const double volume = start_volume - x[i];
            // An air column squeezed to nothing would give an endless force: past that point
            // the force keeps doubling instead, from 0 when it is the first sample.
            const double air =
                volume > 0.0
                    ? (START_PRESSURE * start_volume / volume - START_PRESSURE) * AIR_SECTION * LEGS
                    : previous * 2.0;
            force[i] += air;
            previous = air;
        }
    }

    result.status = CurveStatus::drawn;
    result.curve = ForceCurve{x, std::move(force)};
    // Comes after the air force because the subtraction stops at 0 N, which has to apply to the
    // total. The rate is per leg, hence the doubling.
    if (counter_k > 0.0 && counter_length > 0.0) {
        subtract_counter_spring(result.curve, counter_k * LEGS, counter_length);
    }
    return result;
}

}  // namespace ombrivo
