// The car controller's rules as plain functions: gear time factor, engine speed, shift
// points, drive and brake torques, fuel burn, crash blast, steering-wheel geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "vehicles/CarControllerV2.h"

namespace {

// Torque factor over speed, falling as the speed rises: six keys, six gears.
cv::AnimationCurve falling() {
    return cv::AnimationCurve::polyline({{0, 1}, {20, 0.95f}, {40, 0.85f}, {60, 0.7f}, {85, 0.55f}, {110, 0.4f}});
}

}  // namespace

TEST(CarRules, GearTimeFactorUsesTheKeyTimeAndDividesTheSecondToLastGear) {
    const struct {
        int gear;
        float shiftRate, maxSpeed, expected;
    } cases[] = {
        {0, 10, 180, 1},                // key time 0
        {2, 10, 180, 1 - 40.0f / 540},  // key time 40
        {3, 10, 180, 1 - 60.0f / 540},
        {4, 10, 180, 1 - 8.5f / 540},  // second-to-last key: 85 / gearShiftRate
        {4, 5, 180, 1 - 17.0f / 540},
        {5, 10, 180, 1 - 110.0f / 540},  // the last key is not divided
        {2, 10, 90, 1 - 40.0f / 270},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CarControllerV2::gearTimeFactor(falling(), c.gear, c.shiftRate, c.maxSpeed), c.expected)
            << "gear " << c.gear;
    EXPECT_EQ(CarControllerV2::gearTimeFactor(cv::AnimationCurve::polyline({{30, 0.8f}}), 0, 10, 180), 1);
    EXPECT_EQ(CarControllerV2::gearTimeFactor(cv::AnimationCurve(), 0, 10, 180), 1);
    // A gear index outside the curve reads its last key, never past the end.
    EXPECT_FLOAT_EQ(CarControllerV2::gearTimeFactor(falling(), 9, 10, 180), 1 - 110.0f / 540);
}

TEST(CarRules, EngineSpeedTakesTheClampedThrottleOnTheRightWheelAndTheRawOneOnTheLeft) {
    const struct {
        float rpmFR, rpmFL, input, ratio, expected;
    } cases[] = {
        {100, 100, 0.5f, 0.85f, 1000 + 0.5f * (500 + 500) * 0.85f},
        {100, 100, 1, 1, 1000 + 0.5f * 2000},
        {100, 100, 2, 1, 1000 + 0.5f * (1000 + 2000)},  // right wheel clamps the throttle to 1
        {100, 100, -0.5f, 1, 1000 + 0.5f * 500},        // |0 - 500|
        {0, 0, 0.5f, 1, 1000},
        {-200, -200, 0.5f, 1, 1000 + 0.5f * 2000},  // backwards: the magnitude
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CarControllerV2::engineRPM(1000, 1, c.rpmFR, c.rpmFL, 10, c.input, c.ratio), c.expected)
            << c.rpmFR << " " << c.input;
    EXPECT_FLOAT_EQ(CarControllerV2::engineRPM(1000, 0.5f, 100, 100, 10, 1, 1), 1500);
}

TEST(CarRules, ShiftGearPicksTheKeyJustBelowTheSpeed) {
    const struct {
        float speed;
        int from, expected;
    } cases[] = {
        {0, 3, 3},   // the curve equals the first key: no key qualifies, the gear stays
        {10, 3, 0},  // shifts down as well as up
        {30, 0, 1}, {50, 0, 2},  {59, 0, 2},
        {70, 0, 3}, {100, 0, 4}, {150, 0, 4},  // beyond the last key the curve holds its value: key 5 never qualifies
    };
    for (const auto& c : cases)
        EXPECT_EQ(CarControllerV2::shiftGear(falling(), c.speed, c.from), c.expected) << "speed " << c.speed;
    const cv::AnimationCurve one = cv::AnimationCurve::polyline({{30, 0.8f}});
    for (const float speed : {0.0f, 30.0f, 100.0f}) EXPECT_EQ(CarControllerV2::shiftGear(one, speed, 0), 0);
}

TEST(CarRules, DriveTorqueFollowsTheCurveAndStopsAboveTheTopSpeed) {
    const cv::AnimationCurve curve = falling();
    const struct {
        float input, speed;
        bool reversing;
        float expected;
    } cases[] = {
        {0.5f, 0, false, 600 * 0.5f * 1},       // the override's half throttle
        {0.5f, 40, false, 600 * 0.5f * 0.85f},  // torque curve points
        {0.5f, 85, false, 600 * 0.5f * 0.55f},
        {1, 110, false, 600 * 0.4f},
        {2, 20, false, 600 * 0.95f},  // the throttle clamps to 1
        {0, 20, false, 0},
        {0.5f, 181, false, 0},  // above maxSpeed
        {0.5f, 180, false, 600 * 0.5f * 0.4f},
        {-1, 29, true, 600 * -1 * 0.25f},  // reversing, slowly
        {-1, 30, true, 0},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CarControllerV2::driveTorque(600, c.input, c.speed, 180, c.reversing, curve.evaluate(c.speed)),
                        c.expected)
            << c.input << " at " << c.speed;
}

TEST(CarRules, FootBrakeHoldsLightlyWithoutThrottleAndFullyWhenReversingTheRollingCar) {
    const struct {
        float input, rpmFL, expected;
    } cases[] = {
        {0, 100, 20}, {0, -100, 20}, {-0.5f, 100, 100}, {-1, 1, 200}, {-1, 0, 0}, {-1, -50, 0}, {0.5f, 100, 0},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CarControllerV2::footBrakeTorque(200, c.input, c.rpmFL), c.expected)
            << c.input << " " << c.rpmFL;
}

TEST(CarRules, FuelGaugeLosesATenthOfWhatIsLeftAndAnEmptyTankStaysEmpty) {
    float height = 100;
    for (const float expected : {90.0f, 81.0f, 72.9f, 65.61f}) {
        height = CarControllerV2::fuelAfterBurn(height);
        EXPECT_FLOAT_EQ(height, expected);
    }
    EXPECT_EQ(CarControllerV2::fuelAfterBurn(0), 0);
    float h = 100;
    for (int i = 0; i < 10000; ++i) h = CarControllerV2::fuelAfterBurn(h);
    EXPECT_TRUE(std::isfinite(h));
    EXPECT_GE(h, 0);
}

TEST(CarRules, CrashBlastArmsAboveFiftyAndFiresOnceBelowFortyForThePlayer) {
    const struct {
        float speed;
        int count;
        bool player, crashed;
        int expectedCount;
        bool blast;
    } cases[] = {
        {50, 0, true, false, 0, false},                                          // exactly 50 does not arm
        {50.01f, 0, true, false, 1, false}, {30, 0, true, false, 0, false},      // never armed: no blast
        {40, 1, true, false, 1, false},                                          // exactly 40 does not blast
        {39.9f, 1, true, false, 1, true},   {39.9f, 1, false, false, 1, false},  // not tagged "Player"
        {39.9f, 1, true, true, 1, false},                                        // another car blasted in this scene
        {60, 1, true, false, 1, false},
    };
    for (const auto& c : cases) {
        const CarControllerV2::BlastState s = CarControllerV2::blastRule(c.speed, c.count, c.player, c.crashed);
        EXPECT_EQ(s.count, c.expectedCount) << c.speed;
        EXPECT_EQ(s.blast, c.blast) << c.speed;
    }
}

TEST(CarRules, SteeringWheelGeometry) {
    const struct {
        cv::vec2 v;
        float angle;
    } angles[] = {{{0, 10}, 0}, {{10, 0}, 90}, {{-10, 0}, 90}, {{0, -10}, 180}, {{10, 10}, 45}, {{0, 0}, 0}};
    for (const auto& c : angles)
        EXPECT_NEAR(CarControllerV2::angleFromUp(c.v), c.angle, 1e-4f) << c.v.x << "," << c.v.y;
    const struct {
        float angle, speed, dt, expected;
    } returns[] = {
        {3, 200, 0.02f, 0}, {10, 200, 0.02f, 6}, {-10, 200, 0.02f, -6}, {0, 200, 0.02f, 0}, {4, 200, 0.02f, 4 - 4}};
    for (const auto& c : returns)
        EXPECT_FLOAT_EQ(CarControllerV2::steeringWheelReturn(c.angle, c.speed, c.dt), c.expected) << c.angle;
}
