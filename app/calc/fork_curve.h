#pragma once

// The force a fork develops over its stroke: two leg springs with their preloads, the air
// trapped above the oil of both legs, and a counter spring that holds the fork against the
// start of its stroke.
//
// A column with only the left spring filled counts that spring, with its preload, for both
// legs. The air is compressed from the air chamber plus the stroke (the internal length above
// the 70 mm of cap and damper matters only in that it must exist), starting at 0.1 N/mm² over a
// 962 mm² section in each leg. The counter spring works on both legs while the stroke is short of
// its length, and the fork never pulls: the force stays at 0 or above.

#include <string>

#include "calc/force_curve.h"

namespace ombrivo {

// The texts of one fork column that the curve reads, as typed.
struct ForkCurveInputs {
    std::string stroke;                 // S, mm
    std::string total_length;           // L, mm
    std::string spring_rate_left;       // kL, N/mm
    std::string preload_left;           // pL, mm
    std::string spring_rate_right;      // kR, N/mm
    std::string preload_right;          // pR, mm
    std::string air_chamber;            // A, mm
    std::string counter_spring_k;       // cK, N/mm
    std::string counter_spring_length;  // cL, mm
};

// Takes one column's texts; gives its curve over 100 samples from 0 to the stroke, no curve
// without a stroke or a spring above 0, or the reading error of the first text that is no
// number.
CurveResult fork_force_curve(const ForkCurveInputs& column);

}  // namespace ombrivo
