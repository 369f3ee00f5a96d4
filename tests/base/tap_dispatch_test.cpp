#include "base/tap_screen.h"
#include "gui/gui_fixture.h"

namespace {

// A screen that only writes down what the dispatch hands its MovementControl: the point, and
// what tapped() says of each button at that moment, as every screen asks it.
class RecordingScreen : public TapScreen {
public:
    explicit RecordingScreen(TapMode mode = TapMode::Press) : TapScreen(mode) {}
    struct Call {
        cv::vec2 point;
        std::vector<bool> hits;  // one per button
    };
    std::vector<const cv::GuiTexture*> buttons;
    std::vector<Call> calls;

private:
    void MovementControl(cv::vec2 position) override {
        Call call{position, {}};
        for (const cv::GuiTexture* button : buttons) call.hits.push_back(tapped(button, position));
        calls.push_back(call);
    }
};

class TapDispatchTest : public GuiTest {
protected:
    // Two buttons that overlap in part, and a missing one.
    RecordingScreen& screen(TapMode mode = TapMode::Press) {
        engine.screen() = {1280, 800};
        home = &element("home", {0.25f, 0.5f, 0}, {0, 0, 100, 50});   // 320..420 x 400..450
        retry = &element("retry", {0.3f, 0.5f, 0}, {0, 0, 100, 50});  // 384..484 x 400..450
        RecordingScreen& s = engine.world().createObject("screen").addComponent<RecordingScreen>(mode);
        s.buttons = {home, retry, nullptr};
        return s;
    }
    // The one call a tap made.
    RecordingScreen::Call tapOnce(RecordingScreen& s, cv::vec2 at) {
        s.calls.clear();
        tap(at);
        EXPECT_EQ(s.calls.size(), 1u) << at.x << ", " << at.y;
        return s.calls.empty() ? RecordingScreen::Call{cv::vec2(-1), {false, false, false}} : s.calls.front();
    }

    cv::GuiTexture* home = nullptr;
    cv::GuiTexture* retry = nullptr;
};

TEST_F(TapDispatchTest, TheScreenGetsThePointerPositionInPixelsFromTheBottomLeft) {
    RecordingScreen& s = screen();
    EXPECT_EQ(tapOnce(s, {330.5f, 410.25f}).point, cv::vec2(330.5f, 410.25f));
    frames(3);
    EXPECT_EQ(s.calls.size(), 1u) << "no tap, no call";
}

TEST_F(TapDispatchTest, EdgesOfAButtonAndTheOverlap) {
    RecordingScreen& s = screen();
    const std::pair<cv::vec2, std::vector<bool>> cases[] = {
        {{320, 400}, {true, false, false}},   // left and bottom edges belong to the button
        {{420, 425}, {false, true, false}},   // home's right edge does not; it is inside retry
        {{340, 450}, {false, false, false}},  // top edge
        {{484, 425}, {false, false, false}},  // retry's right edge
        {{400, 420}, {true, true, false}},    // inside both: a screen's table runs both
    };
    for (const auto& [at, hits] : cases) EXPECT_EQ(tapOnce(s, at).hits, hits) << at.x << ", " << at.y;
}

TEST_F(TapDispatchTest, PressScreensSeeOnlyThePressFrameHeldScreensEveryHeldFrame) {
    for (TapMode mode : {TapMode::Press, TapMode::Held}) {
        RecordingScreen& s = screen(mode);
        pointer->press({330, 410});
        frames(4);
        pointer->release();
        frames(2);
        EXPECT_EQ(s.calls.size(), mode == TapMode::Press ? 1u : 4u);
        engine.world().destroy(s.gameObject());
        engine.world().destroy(home->gameObject());
        engine.world().destroy(retry->gameObject());
        frames(1);
    }
}

TEST_F(TapDispatchTest, ATapDuringAnIntroTweenHitsTheButtonWhereItIsNow) {
    RecordingScreen& s = screen();
    retry->gameObject().transform().setPosition({0.3f, -0.5f, 0});
    // Slides up from below the screen to y 0.5 (400 px) in one second.
    cv::tween::moveTo(retry->gameObject(), {{"y", 0.5f}, {"time", 1}, {"easetype", "linear"}});
    frames(30);  // half way: y = 0 (bottom edge at 0 px)
    EXPECT_NEAR(retry->screenRect().bottom, 0, 1e-3);
    EXPECT_FALSE(tapOnce(s, {450, 425}).hits[1]);     // where it will stop: nothing there yet
    const float bottom = retry->screenRect().bottom;  // where it is now
    EXPECT_TRUE(tapOnce(s, {450, bottom + 5}).hits[1]);
}

}  // namespace
