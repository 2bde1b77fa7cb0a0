#pragma once

// Evenly spaced samples and piecewise-linear interpolation, as the charts and curves use them:
// both ends of a range are exact, and interpolation holds the end values outside the samples.

#include <vector>

namespace ombrivo {

// count evenly spaced values from first to last, both ends exact.
std::vector<double> linspace(double first, double last, int count);

// ys at x, linear between the samples xs (ascending), the end values outside them.
double interpolate(double x, const std::vector<double>& xs, const std::vector<double>& ys);

}  // namespace ombrivo
