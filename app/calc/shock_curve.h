#pragma once

// The force a shock develops over its stroke: the spring with its preload, the bump rubbers that
// stiffen the end of the stroke, and a counter spring that holds the shock against its start.
//
// The preload is what the installed length takes off the free length (never below 0) plus the
// preload added on top. A rubber of height h acts over the last h mm of the stroke, strictly
// after its engagement point; rubbers add up. The counter spring works while the stroke is short
// of its length (one spring, unlike the fork's two legs), and the shock never pulls.

#include <string>
#include <vector>

#include "calc/force_curve.h"

namespace ombrivo {

// One bump-rubber row as typed.
struct BumpRubberText {
    std::string height;  // h, mm
    std::string k;       // kb, N/mm
};

// The texts of one shock column that the curve reads, as typed.
struct ShockCurveInputs {
    std::string spring_rate;              // k, N/mm
    std::string spring_length_free;       // Lf, mm
    std::string spring_length_installed;  // Li, mm
    std::string preload_added;            // Pa, mm
    std::string total_stroke;             // S, mm
    std::string counter_spring_k;         // cK, N/mm
    std::string counter_spring_length;    // cL, mm
    // Every row of the column; only rows with both texts non-empty as typed count.
    std::vector<BumpRubberText> bump_rubbers;
};

// Takes one column's texts; gives its curve over 100 samples from 0 to the stroke, no curve
// without a stroke or a spring rate above 0, or the reading error of the first text that is no
// number.
CurveResult shock_force_curve(const ShockCurveInputs& column);

}  // namespace ombrivo
