/*
 * Holds the steps the force curves share: reading typed numbers, taking off a counter spring and
 * reading curves at the pointer. CurveTextReader remembers its first failure, so a caller can read
 * all its inputs in a row and check failed() once at the end.
 */
#include "calc/force_curve.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "calc/numbers.h"
#include "calc/sampling.h"

namespace ombrivo {

double CurveTextReader::read(std::string_view text) {
    if (failed_ || text.empty()) {
        return 0.0;
    }
    if (const auto value = parse_decimal(text, DecimalPoint::comma_or_point)) {
        return *value;
    }
    std::string shown(text);
    for (char& c : shown) {
        if (c == ',') {
            c = '.';
        }
    }
    // Set once, because the check at the top returns before a later text is parsed. The message
    // shows commas as points.
    failed_ = true;
    reason_ = "could not convert string to float: '" + shown + "'";
    return 0.0;
}

void subtract_counter_spring(ForceCurve& curve, double rate, double length) {
    for (std::size_t i = 0; i < curve.force.size() && i < curve.stroke.size(); ++i) {
        // With a rate of 2 and a length of 30, a stroke of 10 loses 40 N; from 30 on nothing is
        // taken off.
        const double counter = std::max(0.0, rate * (length - curve.stroke[i]));
        curve.force[i] = std::max(0.0, curve.force[i] - counter);
    }
}

CurveReading read_curves_at(double pointer_stroke, const ForceCurve* current,
                            const ForceCurve* next) {
    CurveReading reading;
    // Adding 0.0 turns the -0 of a pointer just left of 0 into 0.
    reading.stroke = std::nearbyint(pointer_stroke) + 0.0;
    if (current != nullptr) {
        reading.current_force = interpolate(reading.stroke, current->stroke, current->force);
    }
    if (next != nullptr) {
        reading.next_force = interpolate(reading.stroke, next->stroke, next->force);
    }
    if (reading.current_force && reading.next_force) {
        reading.delta = *reading.next_force - *reading.current_force;
    }
    return reading;
}

}  // namespace ombrivo
