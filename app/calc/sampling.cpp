#include "calc/sampling.h"

#include <algorithm>
#include <iterator>

namespace ombrivo {

std::vector<double> linspace(double first, double last, std::size_t count) {
    std::vector<double> samples;
    samples.reserve(count);
    if (count == 0) {
        return samples;
    }
    if (count == 1) {
        samples.push_back(first);
        return samples;
    }
    const double step = (last - first) / static_cast<double>(count - 1);
    for (std::size_t i = 0; i < count; ++i) {
        samples.push_back(static_cast<double>(i) * step + first);
    }
    samples.back() = last;
    return samples;
}

double interp(double x, const std::vector<double>& xs, const std::vector<double>& ys) {
    const std::size_t n = std::min(xs.size(), ys.size());
    if (n == 0) {
        return 0.0;
    }
    if (!(x > xs.front())) {
        return ys.front();
    }
    if (!(x < xs[n - 1])) {
        return ys[n - 1];
    }
    // The last sample not above x; x lies before the one after it.
    const auto after = std::upper_bound(xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(n), x);
    const auto j = static_cast<std::size_t>(std::distance(xs.begin(), after)) - 1;
    const double width = xs[j + 1] - xs[j];
    if (width == 0.0) {
        return ys[j];
    }
    const double slope = (ys[j + 1] - ys[j]) / width;
    return slope * (x - xs[j]) + ys[j];
}

}  // namespace ombrivo
