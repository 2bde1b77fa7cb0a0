/*
 * Makes evenly spaced sample points and reads values between such points. Both functions are pure
 * and handle the end points apart from the general formula.
 */
#include "calc/sampling.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace ombrivo {

std::vector<double> linspace(double first, double last, int count) {
    std::vector<double> values;
    if (count <= 0) {
        return values;
    }
    values.reserve(static_cast<std::size_t>(count));
    if (count == 1) {
        values.push_back(first);
        return values;
    }
    const double step = (last - first) / static_cast<double>(count - 1);
    for (int i = 0; i < count; ++i) {
        values.push_back(static_cast<double>(i) * step + first);
    }
    // Rounding in i * step can miss the end slightly, so it is set outright.
    values.back() = last;
    return values;
}

double interpolate(double x, const std::vector<double>& xs, const std::vector<double>& ys) {
    const std::size_t n = std::min(xs.size(), ys.size());
    if (n == 0) {
        return 0.0;
    }
    if (std::isnan(x)) {
        return x;
    }
    if (x >= xs[n - 1]) {
        return ys[n - 1];
    }
    if (x < xs[0]) {
        return ys[0];
    }
    // The last sample at or below x.
    const auto above = std::upper_bound(xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(n), x);
    // The end checks leave xs[0] <= x < xs[n - 1], so j + 1 is a valid index. With repeated xs, j
    // is the last of them, so the divisor below isn't zero.
    const std::size_t j = static_cast<std::size_t>(above - xs.begin()) - 1;
    if (xs[j] == x) {
        return ys[j];
    }
    const double slope = (ys[j + 1] - ys[j]) / (xs[j + 1] - xs[j]);
    double y = slope * (x - xs[j]) + ys[j];
    // An infinite left value with a finite right one gives inf - inf here; measuring from the
    // right sample gives the infinity instead.
    if (std::isnan(y)) {
        y = slope * (x - xs[j + 1]) + ys[j + 1];
        if (std::isnan(y) && ys[j] == ys[j + 1]) {
            y = ys[j];
        }
    }
    return y;
}

}  // namespace ombrivo
