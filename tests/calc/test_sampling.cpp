/*
 * Checks the even sampling of an interval and the linear lookup between samples, with exact
 * comparison where a value must come through unrounded.
 */
#include <gtest/gtest.h>

#include <vector>

#include "calc/sampling.h"

namespace ombrivo {
namespace {

TEST(Linspace, IncludesBothEndsExactly) {
    const std::vector<double> x = linspace(0.0, 120.0, 100);
    ASSERT_EQ(x.size(), 100U);
    EXPECT_EQ(x.front(), 0.0);
    EXPECT_EQ(x.back(), 120.0);
    // 100 samples make 99 steps, so index 33 lies a third of the way along, at about 40.
    EXPECT_DOUBLE_EQ(x[33], 33.0 * (120.0 / 99.0));
    // 0.1 steps do not add up to 0.3 exactly, yet the last sample is the end itself.
    EXPECT_EQ(linspace(0.0, 0.3, 4).back(), 0.3);
}

TEST(Linspace, HandlesOneAndNoSample) {
    EXPECT_EQ(linspace(5.0, 9.0, 1), std::vector<double>{5.0});
    EXPECT_TRUE(linspace(5.0, 9.0, 0).empty());
}

TEST(Interp, IsLinearBetweenSamplesAndHoldsTheEnds) {
    const std::vector<double> xs{0.0, 10.0, 20.0};
    const std::vector<double> ys{100.0, 200.0, 0.0};
    EXPECT_DOUBLE_EQ(interp(5.0, xs, ys), 150.0);
    EXPECT_DOUBLE_EQ(interp(10.0, xs, ys), 200.0);
    EXPECT_DOUBLE_EQ(interp(15.0, xs, ys), 100.0);
    // Nothing is extrapolated: -3 gets the first value, 100, and 99 below gets the last one, 0.
    EXPECT_DOUBLE_EQ(interp(-3.0, xs, ys), 100.0);
    EXPECT_DOUBLE_EQ(interp(0.0, xs, ys), 100.0);
    EXPECT_DOUBLE_EQ(interp(20.0, xs, ys), 0.0);
    EXPECT_DOUBLE_EQ(interp(99.0, xs, ys), 0.0);
}

TEST(Interp, GivesZeroForNoSamplesAndTheValueForOne) {
    EXPECT_EQ(interp(1.0, {}, {}), 0.0);
    EXPECT_EQ(interp(1.0, {4.0}, {7.0}), 7.0);
}

}  // namespace
}  // namespace ombrivo
