#include "app/scenario.h"
#include "game_fixture.h"

namespace {

class ScenarioTest : public GameTest {
protected:
    void play(const std::string& text) {
        std::vector<ScenarioCommand> commands;
        std::string error;
        ASSERT_TRUE(parseScenario(text, "test", commands, error)) << error;
        player = &engine.addSystem(std::make_unique<ScenarioPlayer>(engine, std::move(commands), 60.0, "test"));
    }
    ScenarioPlayer* player = nullptr;
};

// Records what the input looked like in each frame.
struct InputProbe : cv::Behaviour {
    std::vector<std::string> seen;
    void onUpdate() override {
        const cv::Input& in = engine().input();
        std::string s = in.pointerDown() ? "down" : in.pointerUp() ? "up" : in.pointerHeld() ? "held" : "-";
        for (const cv::Touch& t : in.touches()) s += " t" + std::to_string(t.fingerId) + ":" + std::to_string(static_cast<int>(t.phase));
        if (in.key("UpArrow")) s += " up-key";
        seen.push_back(s);
    }
};

TEST_F(ScenarioTest, TapGoesDownInItsFrameAndUpInTheNext) {
    auto& probe = engine.world().createObject("probe").addComponent<InputProbe>();
    play("at 0.05 tap 100 200\nat 0.1 key down UpArrow\nat 0.1 press 5 5\nat 0.15 release\n");
    frames(11);
    // Frame 3 (t = 0.05 s) taps; frame 7 (t = 0.1 s) presses.
    EXPECT_EQ(probe.seen[3], "down t0:0");
    EXPECT_EQ(probe.seen[4], "up t0:3");
    EXPECT_EQ(probe.seen[5], "-");
    EXPECT_EQ(probe.seen[6], "down t0:0 up-key");
    EXPECT_EQ(probe.seen[7], "held t0:2 up-key");
    EXPECT_EQ(probe.seen[9], "up t0:3 up-key");
    EXPECT_EQ(engine.input().pointerPosition(), cv::vec2(5, 5));
}

TEST_F(ScenarioTest, SeveralFingersAxesAndTilt) {
    play("at 0 touch 1 begin 10 10\nat 0 touch 2 begin 50 50\nat 0.02 touch 2 move 60 55\n"
         "at 0 axis Horizontal -0.5\nat 0 tilt 0.1 -0.2 0.3\n");
    frames(3);  // 0.02 s falls due in the third frame (t = 2/60 s)
    const cv::Input& in = engine.input();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.touches()[1].phase, cv::TouchPhase::Moved);
    EXPECT_EQ(in.touches()[1].deltaPosition, cv::vec2(10, 5));
    EXPECT_EQ(in.touches()[0].phase, cv::TouchPhase::Stationary);
    EXPECT_EQ(in.axis("Horizontal"), -0.5f);
    EXPECT_FLOAT_EQ(in.acceleration().y, -0.2f);
}

TEST_F(ScenarioTest, LinesAtOneTimeRunInFileOrderAndLogsCanBeExpected) {
    cv::Log::info("truck ready");
    play("at 0.5 quit\nat 0 expect-log truck ready\nat 0 expect-log # not a comment here\n");
    frames(1);
    EXPECT_NE(player->failure().find("test:3: no log line so far contains \"# not a comment here\""), std::string::npos)
        << player->failure();
}

TEST_F(ScenarioTest, TapOnAnObjectThatIsNotShownFails) {
    engine.world().createObject("plain");
    play("at 0 tap-object plain\n");
    frames(1);
    EXPECT_NE(player->failure().find("not shown on the screen"), std::string::npos);
    EXPECT_TRUE(engine.quitRequested());
}

TEST(ScenarioParse, MalformedLinesNameTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"at x tap 1 2", "test:1: expected \"at SECONDS COMMAND\""},
        {"\n\nat 1 tap 1", "test:3: tap takes 2 numbers"},
        {"at 1 touch 1 wiggle 2 3", "test:1: touch takes"},
        {"at 1 key sideways Space", "test:1: key takes"},
        {"at 1 axis Sideways 1", "test:1: axis takes"},
        {"at 1 quit now", "test:1: quit takes nothing more"},
        {"at 1 background 2", "test:1: background takes nothing more"},
        {"at 1 expect-scene", "test:1: expect-scene needs a text"},
        {"tap 1 2", "test:1: expected"},
    };
    for (const auto& [text, expected] : cases) {
        std::vector<ScenarioCommand> commands;
        std::string error;
        EXPECT_FALSE(parseScenario(text, "test", commands, error)) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << text << " -> " << error;
    }
}

} // namespace
