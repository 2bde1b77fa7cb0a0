#pragma once

// Evenly spaced samples and piecewise-linear interpolation over them, for the sheet's curves.
//
// Both follow the array library the curves were first worked out with: a sample is
// first + i * step with step = (last - first) / (count - 1), the last one set to `last` exactly;
// interpolation holds the end values outside the sampled range.

#include <cstddef>
#include <vector>

namespace ombrivo {

// Gives `count` values from `first` to `last`, both ends included (one value: `first`).
std::vector<double> linspace(double first, double last, std::size_t count);

// Gives the value at `x` of the polyline through (xs[i], ys[i]) (xs ascending, as long as ys),
// the first or last y outside the range; 0 for empty samples.
double interp(double x, const std::vector<double>& xs, const std::vector<double>& ys);

}  // namespace ombrivo
