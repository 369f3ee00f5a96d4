#include "base/tap_screen.h"
#include "gui/gui_fixture.h"

namespace {

// A screen with two buttons that overlap in part; it writes each action it runs.
class TwoButtonScreen : public TapScreen {
public:
    explicit TwoButtonScreen(TapMode mode = TapMode::Press) : TapScreen(mode) {}
    cv::GuiTexture* home = nullptr;
    cv::GuiTexture* retry = nullptr;
    std::vector<std::string> actions;

private:
    void MovementControl(cv::vec2 position) override {
        if (tapped(home, position)) actions.push_back("home");
        if (tapped(retry, position)) actions.push_back("retry");
    }
};

class TapDispatchTest : public GuiTest {
protected:
    TwoButtonScreen& screen(TapMode mode = TapMode::Press) {
        engine.screen() = {1280, 800};
        TwoButtonScreen& s = engine.world().createObject("screen").addComponent<TwoButtonScreen>(mode);
        s.home = &element("home", {0.25f, 0.5f, 0}, {0, 0, 100, 50});    // 320..420 x 400..450
        s.retry = &element("retry", {0.3f, 0.5f, 0}, {0, 0, 100, 50});   // 384..484 x 400..450
        return s;
    }
};

TEST_F(TapDispatchTest, EdgesOfAButton) {
    TwoButtonScreen& s = screen();
    const std::pair<cv::vec2, std::vector<std::string>> taps[] = {
        {{320, 400}, {"home"}},    // left and bottom edges
        {{420, 425}, {"retry"}},   // home's right edge belongs to retry only
        {{340, 450}, {}},          // top edge
        {{484, 425}, {}},          // retry's right edge
    };
    for (const auto& [point, expected] : taps) {
        s.actions.clear();
        tap(point);
        EXPECT_EQ(s.actions, expected) << point.x << ", " << point.y;
    }
}

TEST_F(TapDispatchTest, ATapInsideTwoButtonsRunsBothInTableOrder) {
    TwoButtonScreen& s = screen();
    tap({400, 420});
    EXPECT_EQ(s.actions, (std::vector<std::string>{"home", "retry"}));
}

TEST_F(TapDispatchTest, PressScreensSeeOnlyThePressFrameHeldScreensEveryHeldFrame) {
    for (TapMode mode : {TapMode::Press, TapMode::Held}) {
        TwoButtonScreen& s = screen(mode);
        pointer->press({330, 410});
        frames(4);
        pointer->release();
        frames(2);
        EXPECT_EQ(s.actions.size(), mode == TapMode::Press ? 1u : 4u);
        engine.world().destroy(s.gameObject());
        engine.world().destroy(*engine.world().find("home"));
        engine.world().destroy(*engine.world().find("retry"));
        frames(1);
    }
}

TEST_F(TapDispatchTest, ATapDuringAnIntroTweenHitsTheButtonWhereItIsNow) {
    TwoButtonScreen& s = screen();
    s.retry->gameObject().transform().setPosition({0.3f, -0.5f, 0});
    // Slides up from below the screen to y 0.5 (400 px) in one second.
    cv::tween::moveTo(s.retry->gameObject(), {{"y", 0.5f}, {"time", 1}, {"easetype", "linear"}});
    frames(30);  // half way: y = 0 (bottom edge at 0 px)
    EXPECT_NEAR(s.retry->screenRect().bottom, 0, 1e-3);
    tap({450, 425});  // where it will stop: nothing there yet
    EXPECT_TRUE(s.actions.empty());
    const float bottom = s.retry->screenRect().bottom;  // where it is now
    tap({450, bottom + 5});
    EXPECT_EQ(s.actions, (std::vector<std::string>{"retry"}));
}

} // namespace
