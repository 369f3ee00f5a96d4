// Presses that fall between physics steps, and taps the game makes itself.
#include <functional>
#include <map>

#include "engine_fixture.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace {

// Counts what the scripts that read input in the physics step see.
class StepReader : public cv::Behaviour {
public:
    int pointerDowns = 0, pointerUps = 0, keyDowns = 0, keyUps = 0, steps = 0, pointerHolds = 0, keyHolds = 0;
    void onFixedUpdate() override {
        const cv::Input& input = engine().input();
        ++steps;
        pointerHolds += input.pointerHeld();
        keyHolds += input.key("Escape");
        pointerDowns += input.pointerDown();
        pointerUps += input.pointerUp();
        keyDowns += input.keyDown("Escape");
        keyUps += input.keyUp("Escape");
    }
};

// Writes the input of chosen frames, as a window's events would.
class FrameFeed : public cv::EngineSystem {
public:
    explicit FrameFeed(cv::Engine& engine) : engine_(engine) {}
    std::map<int, std::function<void(cv::Input&)>> at;
    void beginFrame() override {
        if (auto f = at.find(frame_++); f != at.end()) f->second(engine_.input());
    }

private:
    cv::Engine& engine_;
    int frame_ = 0;
};

class LatchedInputTest : public EngineTest {
protected:
    LatchedInputTest() {
        engine.clock().setFixedDeltaTime(0.05f);  // a step every third frame of 1/60 s
        feed = &engine.addSystem(std::make_unique<FrameFeed>(engine));
        reader = &engine.world().createObject("reader").addComponent<StepReader>();
    }
    FrameFeed* feed = nullptr;
    StepReader* reader = nullptr;
};

}  // namespace

TEST_F(LatchedInputTest, APressAndReleaseBetweenTwoStepsReachTheNextStepOnce) {
    frames(3);  // the first step falls into the third frame
    ASSERT_EQ(reader->steps, 1);
    feed->at[3] = [](cv::Input& in) {
        in.setPointer({10, 10}, true);
        in.setKey("Escape", true);
    };
    feed->at[4] = [](cv::Input& in) {
        in.setPointer({10, 10}, false);
        in.setKey("Escape", false);
    };
    frames(2);
    EXPECT_EQ(reader->steps, 1) << "the press and the release fell between two steps";
    frames(1);
    EXPECT_EQ(reader->steps, 2);
    EXPECT_EQ(reader->pointerDowns, 1);
    EXPECT_EQ(reader->pointerUps, 1);
    EXPECT_EQ(reader->keyDowns, 1);
    EXPECT_EQ(reader->keyUps, 1);
    EXPECT_EQ(reader->pointerHolds, 1) << "a script that asks whether the pointer is held sees the tap";
    EXPECT_EQ(reader->keyHolds, 1);
    frames(6);
    EXPECT_EQ(reader->pointerHolds, 1);
    EXPECT_EQ(reader->steps, 4);
    EXPECT_EQ(reader->pointerDowns, 1) << "and only once";
    EXPECT_EQ(reader->keyDowns, 1);
}

TEST_F(LatchedInputTest, SeveralStepsInOneFrameSeeAPressOnlyInTheFirst) {
    engine.clock().setFixedDeltaTime(0.005f);  // three or four steps a frame
    feed->at[0] = [](cv::Input& in) { in.setKey("Escape", true); };
    frames(1);
    EXPECT_GE(reader->steps, 3);
    EXPECT_EQ(reader->keyDowns, 1);
    // Outside the step the frame's own press is still there for the frame updates.
    EXPECT_TRUE(engine.input().keyDown("Escape"));
}

TEST_F(LatchedInputTest, ATapTheGameMakesGoesDownNextFrameAndUpTheFrameAfter) {
    cv::Input& input = engine.input();
    frames(1);
    input.tapAt({40, 30});
    EXPECT_FALSE(input.pointerDown());
    frames(1);
    EXPECT_TRUE(input.pointerDown());
    EXPECT_TRUE(input.pointerTapMade());
    EXPECT_EQ(input.pointerPosition(), cv::vec2(40, 30));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, cv::TouchPhase::Began);
    input.movePointer({300, 300});  // the mouse moving meanwhile does not drag the tap away
    EXPECT_EQ(input.pointerPosition(), cv::vec2(40, 30));
    frames(1);
    EXPECT_TRUE(input.pointerUp());
    EXPECT_FALSE(input.pointerTapMade());
    EXPECT_EQ(input.touches()[0].phase, cv::TouchPhase::Ended);
    frames(1);
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(LatchedInputTest, ATapTheGameMakesWaitsForNoHeldPointerAndTakesAFreeFinger) {
    cv::Input& input = engine.input();
    feed->at[0] = [](cv::Input& in) {
        in.setPointer({5, 5}, true);
        in.setTouch(0, cv::TouchPhase::Began, {5, 5});
    };
    frames(1);
    input.tapAt({40, 30});  // the mouse is held: no tap
    frames(2);
    EXPECT_EQ(input.pointerPosition(), cv::vec2(5, 5));
    input.setPointer({5, 5}, false);
    input.setTouch(3, cv::TouchPhase::Began, {80, 80});  // a second finger stays down
    frames(1);
    input.tapAt({40, 30});
    frames(1);
    EXPECT_TRUE(input.pointerDown());
    bool tapFinger = false;
    for (const cv::Touch& t : input.touches()) tapFinger |= t.phase == cv::TouchPhase::Began && t.fingerId != 3;
    EXPECT_TRUE(tapFinger);
}
