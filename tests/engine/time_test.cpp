/*
 * Runs frames and checks how game time, real time, physics steps, routines and timed calls advance
 * against each other. Counter counts its hooks and notes the frame in which a wait ended, while
 * the tests change the clock between runs. The expected numbers rest on 60 frames making one
 * second of real time.
 */
#include "engine_fixture.h"

namespace {

struct Counter : cv::Behaviour {
    int updates = 0;
    int fixedUpdates = 0;
    std::vector<std::string> events;
    void onUpdate() override { ++updates; }
    void onFixedUpdate() override { ++fixedUpdates; }

    // The label is taken by value because the routine goes on after the call that made it has
    // returned; a reference to a temporary string would dangle by then.
    cv::Routine waits(cv::WaitKind kind, float seconds, std::string label) {
        if (kind == cv::WaitKind::GameSeconds)
            co_await cv::WaitSeconds{seconds};
        else if (kind == cv::WaitKind::RealSeconds)
            co_await cv::WaitRealSeconds{seconds};
        else
            co_await cv::NextFrame{};
        events.push_back(label + "@" + std::to_string(engine().clock().frameCount()));
    }
};

class TimeTest : public EngineTest {
protected:
    // Initialised after the base class, so the engine already exists.
    Counter& counter = engine.world().createObject("counter").addComponent<Counter>();
};

TEST_F(TimeTest, TimeScaleZeroStopsGameTimeAndPhysicsButNotFrames) {
    frames(60);
    EXPECT_NEAR(engine.clock().time(), 1.0, 1e-4);
    EXPECT_EQ(counter.fixedUpdates, 50);  // 0.02 s steps
    engine.clock().setTimeScale(0);
    frames(60);
    EXPECT_NEAR(engine.clock().time(), 1.0, 1e-4);
    EXPECT_NEAR(engine.clock().realTime(), 2.0, 1e-4);
    EXPECT_EQ(counter.fixedUpdates, 50);
    EXPECT_EQ(counter.updates, 120);
    EXPECT_EQ(engine.clock().deltaTime(), 0.0f);
    engine.clock().setTimeScale(2);
    // Half a real second at double speed is one game second, which adds 50 steps of 0.02 s.
    frames(30);
    EXPECT_NEAR(engine.clock().time(), 2.0, 1e-4);
    EXPECT_EQ(counter.fixedUpdates, 100);
}

TEST_F(TimeTest, BadClockValuesAreRefused) {
    engine.clock().setTimeScale(-1);
    engine.clock().setFixedDeltaTime(0);
    // NaN is a case of its own: comparisons such as "less than zero" are false for it, so a plain
    // range check can let it through.
    engine.clock().setTimeScale(NAN);
    EXPECT_EQ(engine.clock().timeScale(), 1.0f);
    EXPECT_EQ(engine.clock().fixedDeltaTime(), 0.02f);
    engine.clock().setFixedDeltaTime(0.01f);
    // Six frames last 0.1 s, which holds ten steps of 0.01 s.
    frames(6);
    EXPECT_EQ(counter.fixedUpdates, 10);
}

TEST_F(TimeTest, RoutinesWaitInGameTimeRealTimeOrOneFrame) {
    frames(1);  // frame 1 done
    counter.startRoutine(counter.waits(cv::WaitKind::GameSeconds, 1, "game"));
    counter.startRoutine(counter.waits(cv::WaitKind::RealSeconds, 1, "real"));
    counter.startRoutine(counter.waits(cv::WaitKind::Frame, 0, "frame"));
    engine.clock().setTimeScale(0.5f);
    frames(120);
    // The frame wait ends in the next frame, the real one after 60 frames and the game one
    // after two seconds of real time at half speed.
    EXPECT_EQ(counter.events, (std::vector<std::string>{"frame@2", "real@61", "game@121"}));
}

TEST_F(TimeTest, GameWaitsStandStillAtTimeScaleZero) {
    counter.startRoutine(counter.waits(cv::WaitKind::GameSeconds, 0.5f, "game"));
    counter.startRoutine(counter.waits(cv::WaitKind::RealSeconds, 0.5f, "real"));
    engine.clock().setTimeScale(0);
    frames(100);
    EXPECT_EQ(counter.events, std::vector<std::string>{"real@30"});
    engine.clock().setTimeScale(1);
    // The game wait has used up none of its half second so far, so it needs all 30 frames.
    frames(30);
    EXPECT_EQ(counter.events.size(), 2u);
}

TEST_F(TimeTest, RoutinesAndTimedCallsEndWithTheirObject) {
    int calls = 0;
    counter.invoke([&calls] { ++calls; }, 0.5f, 0.25f);
    counter.startRoutine(counter.waits(cv::WaitKind::GameSeconds, 2, "late"));
    frames(60);  // due at 0.5, 0.75 and 1.0 s
    EXPECT_EQ(calls, 3);
    // The routine has one of its two seconds left. The 120 frames that follow would be enough for
    // it to end and for eight more calls.
    engine.world().destroy(counter.gameObject());
    frames(120);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(TimeTest, StoppingRoutinesKeepsTimedCalls) {
    int calls = 0;
    counter.invoke([&calls] { ++calls; }, 0.1f);
    counter.startRoutine(counter.waits(cv::WaitKind::GameSeconds, 0.2f, "stopped"));
    counter.stopRoutines();
    // Half a second is well past both delays, so a routine that was still alive would have left an
    // event.
    frames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(counter.events.empty());
}

}  // namespace
