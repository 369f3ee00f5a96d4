/*
 * Feeds scenario text to the parser and plays the commands in an engine at 60 frames a second,
 * then looks at the input, the screen and the player's failure text. A command runs in the first
 * frame whose time has reached its own, counting from frame 0 at 0 s. Taps, keys and controller
 * lines must reach game code as a real device's events would. The last test needs no engine: it
 * checks the messages for lines that do not parse.
 */
#include "app/scenario.h"
#include "game_fixture.h"

namespace {

class ScenarioTest : public GameTest {
protected:
    // Parses the text and hands the commands to a new player, which works them off as frames are
    // run, so this comes before frames(). "test" stands in for the file name in messages such as
    // "test:3:".
    void play(const std::string& text) {
        std::vector<ScenarioCommand> commands;
        std::string error;
        ASSERT_TRUE(parseScenario(text, "test", commands, error)) << error;
        player = &engine.addSystem(std::make_unique<ScenarioPlayer>(engine, std::move(commands), 60.0, "test"));
    }
    // Owned by the engine as one of its systems; null until play() has succeeded.
    ScenarioPlayer* player = nullptr;
};

// Records what the input looked like in each frame.
struct InputProbe : cv::Behaviour {
    // One entry a frame, so seen[n] describes frame n, counted from 0.
    std::vector<std::string> seen;
    void onUpdate() override {
        const cv::Input& in = engine().input();
        // The first state that holds is written, so a press or release in this frame takes
        // precedence over a pointer that is merely held.
        std::string s = in.pointerDown() ? "down" : in.pointerUp() ? "up" : in.pointerHeld() ? "held" : "-";
        for (const cv::Touch& t : in.touches())
            s += " t" + std::to_string(t.fingerId) + ":" + std::to_string(static_cast<int>(t.phase));
        if (in.key("UpArrow")) s += " up-key";
        seen.push_back(s);
    }
};

TEST_F(ScenarioTest, TapGoesDownInItsFrameAndUpInTheNext) {
    auto& probe = engine.world().createObject("probe").addComponent<InputProbe>();
    // At 60 frames a second 0.05 s is frame 3, 0.1 s is frame 6 and 0.15 s is frame 9. The number
    // after the finger is the touch phase: 0 as it goes down, 2 while it rests, 3 as it lifts.
    play("at 0.05 tap 100 200\nat 0.1 key down UpArrow\nat 0.1 press 5 5\nat 0.15 release\n");
    frames(11);
    // Frame 3 (t = 0.05 s) taps; frame 7 (t = 0.1 s) presses.
    EXPECT_EQ(probe.seen[3], "down t0:0");
    EXPECT_EQ(probe.seen[4], "up t0:3");
    EXPECT_EQ(probe.seen[5], "-");
    EXPECT_EQ(probe.seen[6], "down t0:0 up-key");
    EXPECT_EQ(probe.seen[7], "held t0:2 up-key");
    EXPECT_EQ(probe.seen[9], "up t0:3 up-key");
    // The pointer stays where it last was after the release.
    EXPECT_EQ(engine.input().pointerPosition(), cv::vec2(5, 5));
}

TEST_F(ScenarioTest, SeveralFingersAxesAndTilt) {
    play(
        "at 0 touch 1 begin 10 10\nat 0 touch 2 begin 50 50\nat 0.02 touch 2 move 60 55\n"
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
    // The object has nothing to draw, so there is no place on the screen to tap.
    engine.world().createObject("plain");
    play("at 0 tap-object plain\n");
    frames(1);
    EXPECT_NE(player->failure().find("not shown on the screen"), std::string::npos);
    // A failed command also asks the engine to stop.
    EXPECT_TRUE(engine.quitRequested());
}

// A scenario's keys give what the window's keyboard gives: Space holds Jump, the arrows move
// the axes at three units a second, and a release in the frame of its press waits a frame,
// and the lines after it with it, as the window's events do.
TEST_F(ScenarioTest, KeysGiveWhatTheWindowsKeysGive) {
    auto& probe = engine.world().createObject("probe").addComponent<InputProbe>();
    play(
        "at 0 key down RightArrow\nat 0 key down UpArrow\nat 0 key up UpArrow\nat 0 key down Space\n"
        "at 0.05 key up Space\n");
    frames(1);
    const cv::Input& in = engine.input();
    EXPECT_TRUE(in.key("UpArrow")) << "down and up in one frame: up waits for the next";
    EXPECT_FALSE(in.key("Space")) << "and so does what came after it";
    // One frame at three units a second: 3 / 60 = 0.05.
    EXPECT_NEAR(in.axis("Horizontal"), 3.0f / 60, 1e-5f);
    frames(1);
    EXPECT_TRUE(in.keyUp("UpArrow"));
    EXPECT_TRUE(in.key("Jump"));
    EXPECT_EQ(probe.seen[0], "- up-key");
    // At 0.05 a frame the axis needs 20 frames to reach 1; after 22 it would be at 1.1, so this
    // also checks that it stops at 1. Space was let go on the way.
    frames(20);
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), 1);
    EXPECT_FALSE(in.key("Jump"));
}

// "pad" lines go the way a real controller's buttons and axes go (engine/input/device_input.h).
TEST_F(ScenarioTest, PadButtonsAndAxesGoTheControllersWay) {
    play(
        "at 0 pad down a\nat 0 pad axis righttrigger 1\nat 0 pad axis leftx -0.8\nat 0 pad axis righty 0.5\n"
        "at 0.1 pad up a\nat 0.1 pad axis righttrigger 0\nat 0.1 pad axis leftx 0\n");
    frames(1);
    const cv::Input& in = engine.input();
    EXPECT_TRUE(in.keyDown("Return")) << "A";
    EXPECT_TRUE(in.key("UpArrow")) << "the right trigger";
    EXPECT_TRUE(in.key("LeftArrow")) << "the stick pushed past half way";
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), -0.8f);
    // The trigger gives its full value in the first frame, where an arrow key would have reached
    // 0.05.
    EXPECT_FLOAT_EQ(in.axis("Vertical"), 1);
    EXPECT_FLOAT_EQ(in.acceleration().y, 0.5f);
    // The lines at 0.1 s fall due in the seventh frame, the last of these six.
    frames(6);
    EXPECT_FALSE(in.key("Return") || in.key("UpArrow") || in.key("LeftArrow"));
}

// "resize" gives the screen the letterboxed part of the size at once, as a window would.
TEST_F(ScenarioTest, ResizeGivesTheScreenTheBoxOfTheSize) {
    play("at 0 resize 800x600\nat 0.1 resize 720x1280\n");
    frames(1);
    EXPECT_EQ(engine.screen().width, 800);
    EXPECT_EQ(engine.screen().height, 600);
    frames(6);
    // The full width is kept and the height cut to 4:3: 720 * 3 / 4 = 540. The 800x600 before it
    // has that shape already.
    EXPECT_EQ(engine.screen().width, 720);
    EXPECT_EQ(engine.screen().height, 540);
}

TEST(ScenarioParse, MalformedLinesNameTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"at x tap 1 2", "test:1: expected \"at SECONDS COMMAND\""},
        {"\n\nat 1 tap 1", "test:3: tap takes 2 numbers"},
        {"at 1 touch 1 wiggle 2 3", "test:1: touch takes"},
        {"at 1 key sideways Space", "test:1: key takes"},
        {"at 1 axis Sideways 1", "test:1: axis takes"},
        {"at 1 pad down turbo", "test:1: pad takes"},
        {"at 1 pad axis leftx 2", "test:1: pad takes"},
        {"at 1 pad axis wheel 0.5", "test:1: pad takes"},
        {"at 1 resize 800", "test:1: resize takes WIDTHxHEIGHT"},
        {"at 1 resize 0x600", "test:1: resize takes"},
        {"at 1 resize 800.5x600", "test:1: resize takes"},
        {"at 1 resize 99999x600", "test:1: resize takes"},
        {"at 1 quit now", "test:1: quit takes nothing more"},
        {"at 1 background 2", "test:1: background takes nothing more"},
        {"at 1 expect-scene", "test:1: expect-scene needs a text"},
        {"tap 1 2", "test:1: expected"},
    };
    for (const auto& [text, expected] : cases) {
        std::vector<ScenarioCommand> commands;
        // A fresh string for each case, so a message left by the one before cannot pass for this
        // one's.
        std::string error;
        EXPECT_FALSE(parseScenario(text, "test", commands, error)) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << text << " -> " << error;
    }
}

}  // namespace
