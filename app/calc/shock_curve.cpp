/*
 * Computes a shock's force at evenly spaced strokes by adding up its parts. The texts are read
 * first through one reader, whose failure is checked once before any arithmetic. The spring line
 * comes first, each bump rubber adds to it, and the counter spring is taken off the finished curve
 * last.
 */
#include "calc/shock_curve.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "calc/sampling.h"

namespace ombrivo {

namespace {

constexpr int SAMPLE_COUNT = 100;

struct BumpRubber {
    double height;  // mm
    double k;       // N/mm
};

}  // namespace

CurveResult shock_force_curve(const ShockCurveInputs& column) {
    CurveTextReader reader;
    const double k = reader.read(column.spring_rate);
    const double free_length = reader.read(column.spring_length_free);
    const double installed_length = reader.read(column.spring_length_installed);
    const double added_preload = reader.read(column.preload_added);
    const double s = reader.read(column.total_stroke);
    const double counter_k = reader.read(column.counter_spring_k);
    const double counter_length = reader.read(column.counter_spring_length);
    std::vector<BumpRubber> rubbers;
    for (const BumpRubberText& row : column.bump_rubbers) {
        // A half-filled row is skipped before the reader sees it, so its other text can't cause a
        // reading error.
        if (!row.height.empty() && !row.k.empty()) {
            const double height = reader.read(row.height);
            rubbers.push_back({height, reader.read(row.k)});
        }
    }

    CurveResult result;
    // Comes before the check for zero, so an unreadable text is reported even when there is no
    // stroke.
    if (reader.failed()) {
        result.status = CurveStatus::unreadable;
        result.reason = reader.reason();
        return result;
    }
    if (s <= 0.0 || k <= 0.0) {
        return result;
    }

    const std::vector<double> x = linspace(0.0, s, SAMPLE_COUNT);
    // Lengths 160 free and 150 installed with 2 added give 12 mm. An installed length above the
    // free one counts as 0, and the added preload still applies.
    const double preload = std::max(0.0, free_length - installed_length) + added_preload;
    std::vector<double> force(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        force[i] = k * (x[i] + preload);
    }
    for (const BumpRubber& rubber : rubbers) {
        // Stroke 60 and height 15 engage at 45, so at 50 mm the rubber adds 5 * k. A rubber higher
        // than the stroke engages from 0.
        const double engagement = std::max(0.0, s - rubber.height);
        for (std::size_t i = 0; i < x.size(); ++i) {
            if (x[i] > engagement) {
                force[i] += rubber.k * (x[i] - engagement);
            }
        }
    }
    result.status = CurveStatus::drawn;
    result.curve = ForceCurve{x, std::move(force)};
    if (counter_k > 0.0 && counter_length > 0.0) {
        subtract_counter_spring(result.curve, counter_k, counter_length);
    }
    return result;
}

}  // namespace ombrivo
