// Keyed curves hold their end values outside their keys and never read past them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/curve.h"

namespace {

// Tries a keyed curve at its limits: times before, after and at its keys, infinite times, NaN, and
// keys that hold such numbers. Between keys the polyline is straight, so time 2000 gives 4000,
// halfway from 5000 to 3000.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(AnimationCurve, HoldsItsEndValuesForEveryTimeOutsideItsKeysAndAtNaN) {
    const cv::AnimationCurve curve = cv::AnimationCurve::polyline({{0, 5000}, {4000, 3000}, {8000, 0}});
    const std::pair<float, float> cases[] = {
        {-1, 5000}, {0, 5000}, {2000, 4000}, {8000, 0}, {9e9f, 0}, {kInf, 0}, {-kInf, 5000}, {kNaN, 5000},
    };
    for (const auto& [time, value] : cases) EXPECT_FLOAT_EQ(curve.evaluate(time), value) << time;
}

TEST(AnimationCurve, DropsKeysThatAreNotFinite) {
    // Only {0, 1} and {2, 3} stay: one bad number, even the third, drops the whole key.
    const cv::AnimationCurve curve({{kNaN, 7}, {0, 1}, {1, kInf}, {2, 3}, {kInf, 9}, {3, 4, kNaN, 0}});
    ASSERT_EQ(curve.keys().size(), 2u);
    EXPECT_FLOAT_EQ(curve.evaluate(-5), 1);
    EXPECT_FLOAT_EQ(curve.evaluate(5), 3);
    EXPECT_TRUE(std::isfinite(curve.evaluate(1)));
    EXPECT_FLOAT_EQ(cv::AnimationCurve({{kNaN, 1}}).evaluate(0), 0);  // no keys left
}

}  // namespace
