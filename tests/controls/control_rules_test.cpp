// The steering angle and the gear lever as plain rules.
#include <gtest/gtest.h>

#include "controls/changetexture.h"
#include "controls/steerworking.h"

namespace {

// Feeds each result back in as the next frame's angle at a fixed 1/60 s, so 60 frames are one
// second of holding the same buttons.
float hold(float angle, bool left, bool right, bool direct, int frames) {
    for (int i = 0; i < frames; ++i) angle = steerworking::steer(angle, left, right, direct, 1.0f / 60);
    return angle;
}

TEST(SteeringAngle, GrowsTwentyDegreesPerSecondAndRestartsFromZeroOnTheOtherSide) {
    // Left counts downwards: 180 frames are 3 s, and 3 x 20 degrees gives -60.
    const float left = hold(0, true, false, false, 180);
    EXPECT_NEAR(left, -60, 1e-3);
    const float right = hold(left, false, true, false, 1);
    EXPECT_NEAR(right, 20.0f / 60, 1e-5);  // set to 0, then one frame's worth
    EXPECT_NEAR(hold(right, false, true, false, 59), 20, 1e-3);
}

TEST(SteeringAngle, KeepsCountingOnTheSameSideAndHasNoLimit) {
    EXPECT_NEAR(hold(-30, true, false, false, 60), -50, 1e-3);
    // 1800 frames are 30 s, and 30 x 20 degrees gives 600; rounding adds up over so many float
    // steps, hence the wider tolerance.
    EXPECT_NEAR(hold(0, false, true, false, 60 * 30), 600, 0.05);
}

TEST(SteeringAngle, StraightAheadIsExactlyZeroInTheFrameItIsSelected) {
    EXPECT_EQ(steerworking::steer(-47.3f, false, false, true, 1.0f / 60), 0);
    // Even with no frame time the angle becomes 0, because it is set rather than stepped towards
    // zero.
    EXPECT_EQ(steerworking::steer(12.0f, false, false, true, 0), 0);
    // Paused (no frame time): a selected side holds its angle.
    EXPECT_EQ(steerworking::steer(-12.0f, true, false, false, 0), -12.0f);
}

TEST(GearLever, TwoPixelsMoveTheLeverOneDoesNot) {
    using Move = changetexture::LeverMove;
    // From 100 to 98 is -2, so Down; to 99 is -1, so None. A long drag to 40 gives the same single
    // move.
    const struct {
        float start, touch;
        Move move;
    } cases[] = {{100, 98, Move::Down},  {100, 99, Move::None}, {100, 102, Move::Up},
                 {100, 101, Move::None}, {100, 40, Move::Down}, {100, 100, Move::None}};
    for (const auto& c : cases) EXPECT_EQ(changetexture::leverMove(c.start, c.touch), c.move) << c.touch;
}

}  // namespace
