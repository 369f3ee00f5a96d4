/*
 * Checks the easing curves on their own, then the tweens that move, scale, rotate and fade objects
 * with them. Starting a tween takes an object and a list of named values; the change then happens
 * as the engine runs frames. TweenTest steps the engine by 0.1 s, so an expected value follows
 * from the number of steps, the duration and the curve. The tween system's running count shows
 * when tweens have ended or were not started.
 */
#include "gui/gui_fixture.h"
#include "engine/gui/easing.h"

namespace {

TEST(Easing, NamesMatchWithoutRegardToCase) {
    const std::pair<const char*, cv::EaseType> names[] = {
        {"easeOutQuint", cv::EaseType::EaseOutQuint},   {"easeincubic", cv::EaseType::EaseInCubic},
        {"easeInCubic", cv::EaseType::EaseInCubic},     {"easeOutBounce", cv::EaseType::EaseOutBounce},
        {"easeoutbounce", cv::EaseType::EaseOutBounce}, {"easeOutbounce", cv::EaseType::EaseOutBounce},
        {"easeinbounce", cv::EaseType::EaseInBounce},   {"easeOutElastic", cv::EaseType::EaseOutElastic},
        {"easeInBack", cv::EaseType::EaseInBack},       {"EASEOUTEXPO", cv::EaseType::EaseOutExpo},
    };
    for (const auto& [name, type] : names) EXPECT_EQ(cv::easeTypeNamed(name), type) << name;
    // One letter short of easeOutQuint: the beginning of a name is not a match.
    EXPECT_FALSE(cv::easeTypeNamed("easeOutQuin"));
    EXPECT_FALSE(cv::easeTypeNamed(""));
}

TEST(Easing, CurvesStartAtZeroEndAtOneAndHaveTheirShape) {
    using E = cv::EaseType;
    for (E e : {E::Linear, E::EaseInCubic, E::EaseOutQuint, E::EaseOutExpo, E::EaseInBounce, E::EaseOutBounce,
                E::EaseOutElastic, E::EaseInBack, E::EaseOutBack}) {
        EXPECT_FLOAT_EQ(cv::ease(e, 0), 0) << cv::easeName(e);
        // The ends have to be exact. The plain formula 1 - 2^(-10t) of the exponential curve
        // reaches only about 0.999 at 1, which would leave a tween short of its target.
        EXPECT_FLOAT_EQ(cv::ease(e, 1), 1) << cv::easeName(e);
    }
    EXPECT_FLOAT_EQ(cv::ease(E::EaseInCubic, 0.5f), 0.125f);
    // What remains at half time is 0.5 to the fifth power, 0.03125.
    EXPECT_FLOAT_EQ(cv::ease(E::EaseOutQuint, 0.5f), 1 - 0.03125f);
    EXPECT_NEAR(cv::ease(E::EaseOutExpo, 0.5f), 1 - 1 / 32.0f, 1e-6);
    EXPECT_NEAR(cv::ease(E::EaseOutBounce, 1 / 2.75f), 1, 1e-5);  // first landing
    // The in curve is the out curve mirrored, in(t) = 1 - out(1 - t), and at 0.5 both sides use
    // the same point.
    EXPECT_NEAR(cv::ease(E::EaseInBounce, 0.5f), 1 - cv::ease(E::EaseOutBounce, 0.5f), 1e-6);
    EXPECT_LT(cv::ease(E::EaseInBack, 0.2f), 0) << "backs up before it goes";
    EXPECT_GT(cv::ease(E::EaseOutBack, 0.8f), 1) << "overshoots before it settles";
    EXPECT_GT(cv::ease(E::EaseOutElastic, 0.1f), 1) << "springs past the end";
}

class TweenTest : public GuiTest {
protected:
    cv::GameObject& object(cv::vec3 position = {0, 0, 0}) {
        cv::GameObject& o = engine.world().createObject("box");
        o.transform().setPosition(position);
        return o;
    }
    // n frames of 0.1 s.
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(0.1f);
    }
};

TEST_F(TweenTest, MoveChangesOnlyTheNamedCoordinatesAndEndsOnTheTarget) {
    cv::GameObject& o = object({0.1f, 0.2f, 3});
    cv::tween::moveTo(o, {{"y", 0.8f}, {"time", 0.5f}, {"easetype", "linear"}});
    steps(2);
    // Two steps are 0.2 s of 0.5 s, so y has covered 0.4 of the way from 0.2 to 0.8 and stands at
    // 0.44.
    EXPECT_NEAR(o.transform().position().y, 0.2f + 0.6f * 0.4f, 1e-5);
    steps(3);
    // Compared exactly: the move must land on the target itself, and x and z must not have been
    // touched.
    EXPECT_EQ(o.transform().position(), cv::vec3(0.1f, 0.8f, 3));
    EXPECT_EQ(tweens->running(), 0u);
}

TEST_F(TweenTest, DefaultsAreOneSecondNoDelayEaseOutExpo) {
    cv::GameObject& o = object();
    cv::tween::moveTo(o, {{"x", 1}});
    steps(5);
    // With only x given, five steps must be half of the default duration.
    EXPECT_NEAR(o.transform().position().x, cv::ease(cv::EaseType::EaseOutExpo, 0.5f), 1e-5);
    steps(5);
    EXPECT_FLOAT_EQ(o.transform().position().x, 1);
}

TEST_F(TweenTest, DelayRunsOnTheGameClockAndTimeScaleZeroStopsTweens) {
    cv::GameObject& o = object();
    cv::tween::moveTo(o, {{"x", 1}, {"time", 1}, {"delay", 0.5f}, {"easetype", "linear"}});
    // These steps use up the 0.5 s delay, so the move has not yet left 0.
    steps(5);
    EXPECT_FLOAT_EQ(o.transform().position().x, 0);
    steps(2);
    EXPECT_NEAR(o.transform().position().x, 0.2f, 1e-5);
    engine.clock().setTimeScale(0);
    // Twenty frames pass without any game time, so x stays at 0.2; the eight steps after the clock
    // restarts supply the missing 0.8 s.
    steps(20);
    EXPECT_NEAR(o.transform().position().x, 0.2f, 1e-5);
    engine.clock().setTimeScale(1);
    steps(8);
    EXPECT_FLOAT_EQ(o.transform().position().x, 1);
}

TEST_F(TweenTest, FadeScaleAndMoveOfOneElementRunTogether) {
    cv::GuiTexture& e = element("title", {0.5f, -0.5f, 0}, {0, 0, 10, 10});
    // The fade starts from the colour's current alpha, so half way from 0 to 1 is 0.5.
    e.color.w = 0;
    cv::tween::fadeTo(e.gameObject(), {{"alpha", 1}, {"time", 1}, {"easetype", "linear"}});
    cv::tween::scaleTo(e.gameObject(), {{"x", 0.2f}, {"y", 0.4f}, {"time", 1}, {"easetype", "linear"}});
    cv::tween::moveTo(e.gameObject(), {{"y", 0.5f}, {"time", 1}, {"easetype", "linear"}});
    steps(5);
    EXPECT_NEAR(e.color.w, 0.5f, 1e-5);
    // Half way to 0.2 is 0.1, which means the element's scale starts at 0 in x and y. No z is
    // named, and it stays 1.
    EXPECT_NEAR(e.transform().localScale().x, 0.1f, 1e-5);
    EXPECT_NEAR(e.transform().localScale().y, 0.2f, 1e-5);
    EXPECT_NEAR(e.transform().position().y, 0, 1e-5);
    steps(5);
    EXPECT_FLOAT_EQ(e.color.w, 1);
    EXPECT_EQ(e.transform().localScale(), cv::vec3(0.2f, 0.4f, 1));
    EXPECT_FLOAT_EQ(e.transform().position().y, 0.5f);
}

TEST_F(TweenTest, ALaterMoveTakesOverTheCoordinatesItNames) {
    cv::GameObject& o = object();
    cv::tween::moveTo(o, {{"x", 10}, {"y", 10}, {"time", 2}, {"easetype", "linear"}});
    cv::tween::moveTo(o, {{"x", -1}, {"time", 0.5f}, {"delay", 0.5f}, {"easetype", "linear"}});
    // The later move ends after 0.5 s of delay and 0.5 s of movement, while the older one runs for
    // the full 2 s. If the older one still drove x, it would end at 10.
    steps(20);
    EXPECT_FLOAT_EQ(o.transform().position().x, -1) << "the older move no longer drives x";
    EXPECT_FLOAT_EQ(o.transform().position().y, 10) << "but still drives y";
}

TEST_F(TweenTest, MovesInTheParentSpaceWhenLocal) {
    cv::GameObject& parent = object({5, 0, 0});
    cv::GameObject& child = engine.world().createObject("child", &parent.transform());
    // Local x 1 under a parent at 5 is world x 6. The second move, without islocal, aims at world
    // x 1. A time of 0 completes within one step.
    cv::tween::moveTo(child, {{"x", 1}, {"time", 0}, {"islocal", true}});
    steps(1);
    EXPECT_FLOAT_EQ(child.transform().localPosition().x, 1);
    cv::tween::moveTo(child, {{"x", 1}, {"time", 0}});
    steps(1);
    EXPECT_FLOAT_EQ(child.transform().position().x, 1);
}

TEST_F(TweenTest, RotateTurnsTheNamedAnglesAndKeepsTheOthers) {
    cv::GameObject& o = object();
    o.transform().setEulerAngles({0, 208, 0});
    cv::tween::rotateTo(o, {{"x", 180}, {"time", 0.5f}, {"easetype", "easeInBack"}});
    steps(5);
    const cv::quat expected = cv::eulerToQuat({180, 208, 0});
    // A quaternion and its negative are the same rotation, so the size of the dot product is
    // compared with 1.
    EXPECT_NEAR(std::fabs(glm::dot(o.transform().rotation(), expected)), 1, 1e-5);
}

TEST_F(TweenTest, ATweenEndsWithItsObject) {
    cv::GameObject& o = object();
    cv::tween::moveTo(o, {{"x", 1}, {"time", 1}});
    steps(2);
    // Destroyed 0.2 s into a 1 s move: the frames that follow must drop the tween instead of
    // driving an object that is gone.
    engine.world().destroy(o);
    steps(2);
    EXPECT_EQ(tweens->running(), 0u);
}

TEST_F(TweenTest, AnUnknownEaseFallsBackToTheDefaultWithAWarning) {
    cv::GameObject& o = object();
    cv::tween::moveTo(o, {{"x", 1}, {"easetype", "easeSideways"}});
    // The warning comes from the call itself, before a frame has run, and the move still starts.
    EXPECT_TRUE(cv::Log::contains("unknown easetype \"easeSideways\", using easeOutExpo"));
    steps(5);
    EXPECT_NEAR(o.transform().position().x, cv::ease(cv::EaseType::EaseOutExpo, 0.5f), 1e-5);
}

TEST_F(TweenTest, EaseCanBeGivenAsAValue) {
    cv::GameObject& o = object();
    cv::tween::scaleTo(o, {{"x", 2}, {"time", 1}, {"easetype", cv::EaseType::EaseOutBack}});
    steps(5);
    // The scale goes from 1 to 2, so the eased fraction is added to 1.
    EXPECT_NEAR(o.transform().localScale().x, 1 + cv::ease(cv::EaseType::EaseOutBack, 0.5f), 1e-5);
}

TEST_F(TweenTest, FadingAnObjectWithoutAPictureIsRefused) {
    cv::GameObject& o = object();
    cv::tween::fadeTo(o, {{"alpha", 1}});
    // The box has no picture, so the call starts nothing and logs the reason straight away.
    EXPECT_EQ(tweens->running(), 0u);
    EXPECT_TRUE(cv::Log::contains("has no GUI texture to fade"));
}

}  // namespace
