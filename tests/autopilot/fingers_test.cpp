// The autopilot's fingers write touches and pointer taps as the window's touch screen would.
#include <gtest/gtest.h>

#include "autopilot/fingers.h"

namespace {

using autopilot::Fingers;

// One frame of input: last frame's ended touches go, then the fingers carry on.
void nextFrame(cv::Input& input, Fingers& fingers) {
    // The order matters: beginFrame writes this frame's Moved and Ended touches, and newFrame
    // after it would clear away the ended ones before a test could see them.
    input.newFrame();
    fingers.beginFrame(input);
}

TEST(Fingers, ATapIsDownForOneFrameAndUpInTheNext) {
    cv::Input input;
    Fingers fingers;
    fingers.beginFrame(input);
    ASSERT_TRUE(fingers.tap(input, Fingers::Pedals, {10, 20}));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, cv::TouchPhase::Began);
    EXPECT_EQ(input.touches()[0].position, cv::vec2(10, 20));
    // A refused tap must add no touch: the count of 2 in the next frame is the first Pedals tap
    // and the Steering one.
    EXPECT_FALSE(fingers.tap(input, Fingers::Pedals, {30, 40})) << "the finger is still down";
    EXPECT_TRUE(fingers.tap(input, Fingers::Steering, {30, 40})) << "another finger is free";
    nextFrame(input, fingers);
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touches()[0].phase, cv::TouchPhase::Ended);
    // A finger is idle again in the same frame that shows its touch as Ended, while the touch
    // itself stays listed until the next newFrame.
    EXPECT_TRUE(fingers.idle(Fingers::Pedals));
    nextFrame(input, fingers);
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(Fingers, ADragMovesInTheSecondFrameAndLiftsInTheThird) {
    cv::Input input;
    Fingers fingers;
    fingers.beginFrame(input);
    // The whole way is covered in a single step, so the next frame's delta is end minus start:
    // (100, 90) - (100, 100) = (0, -10).
    ASSERT_TRUE(fingers.drag(input, Fingers::Lever, {100, 100}, {100, 90}));
    nextFrame(input, fingers);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, cv::TouchPhase::Moved);
    EXPECT_EQ(input.touches()[0].deltaPosition, cv::vec2(0, -10));
    EXPECT_FALSE(fingers.idle(Fingers::Lever));
    nextFrame(input, fingers);
    EXPECT_EQ(input.touches()[0].phase, cv::TouchPhase::Ended);
    EXPECT_TRUE(fingers.idle(Fingers::Lever));
}

TEST(Fingers, AClickPressesThePrimaryPointerForOneFrame) {
    cv::Input input;
    Fingers fingers;
    fingers.beginFrame(input);
    fingers.click(input, {5, 6});
    EXPECT_TRUE(input.pointerDown());
    nextFrame(input, fingers);
    // The release comes from beginFrame without another call by the test, and the pointer stays
    // where it was clicked.
    EXPECT_TRUE(input.pointerUp());
    EXPECT_EQ(input.pointerPosition(), cv::vec2(5, 6));
}

}  // namespace
