#pragma once

// What the fork and the shock force curves share: the curve itself, how a column's inputs are
// read, and the read-out under the pointer.
//
// A curve is computed from the inputs as typed, not from the card. An empty input counts as 0,
// so a rider can leave out what the suspension lacks; any other text must be a number (a comma
// counts as the decimal point), and the first one that is not stops that column's curve with the
// reading error as its reason. A text of blanks only is not empty and so is no number.
//
// The read-out rounds the pointer's stroke to a whole millimetre, ties to even, and reads each
// curve there by interpolating its samples, holding the end forces beyond the stroke.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ombrivo {

// Stroke samples (mm) and the force at each (N).
struct ForceCurve {
    std::vector<double> stroke;  // mm
    std::vector<double> force;   // N
};

enum class CurveStatus {
    drawn,       // the inputs give a curve
    none,        // the inputs are numbers but describe no curve (no stroke, no spring)
    unreadable,  // an input is not a number: see reason
};

// The curve of one column, or why there is none.
struct CurveResult {
    CurveStatus status = CurveStatus::none;
    ForceCurve curve;    // filled when drawn
    std::string reason;  // the reading error when unreadable
};

// Reads a column's inputs one after the other; after the first text that is no number every
// further read gives 0 and the first reason is kept.
class CurveTextReader {
  public:
    // Gives the number `text` holds (0 for the empty text), or 0 after a failure.
    double read(std::string_view text);
    bool failed() const { return failed_; }
    // The first reading error, such as "could not convert string to float: 'abc'".
    const std::string& reason() const { return reason_; }

  private:
    bool failed_ = false;
    std::string reason_;
};

// Takes a curve and a counter spring's rate (N/mm over the whole suspension) and length (mm);
// takes off the spring's push while the stroke is short of its length, never below 0 N.
void subtract_counter_spring(ForceCurve& curve, double rate, double length);

// The read-out at one pointer position.
struct CurveReading {
    double stroke = 0.0;                  // mm, the pointer's stroke rounded to a whole number
    std::optional<double> current_force;  // N, when the current curve exists
    std::optional<double> next_force;     // N, when the next curve exists
    std::optional<double> delta;          // N, next minus current, when both exist
};

// Takes the pointer's stroke (mm) and the curves that exist (null for none); gives the reading.
CurveReading read_curves_at(double pointer_stroke, const ForceCurve* current,
                            const ForceCurve* next);

}  // namespace ombrivo
