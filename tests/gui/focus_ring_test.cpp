// The keyboard's and controller's focus over the controls a screen offers.
#include <vector>

#include "gui_fixture.h"
#include "engine/gui/focus_ring.h"
#include "engine/input/device_input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace {

// Offers its rectangles each frame, as a screen offers its buttons, and Escape's control.
class Offers : public cv::Behaviour {
public:
    std::vector<cv::ScreenRect> rects;
    std::optional<cv::ScreenRect> back;
    size_t offeredFrom = 0;  // the rectangles before it are not on the screen yet
    bool readJump = false;
    void onUpdate() override {
        cv::FocusRing& ring = cv::GuiSystem::current()->focus();
        for (size_t i = offeredFrom; i < rects.size(); ++i) ring.offer(rects[i], &rects[i]);
        if (back) ring.offerBack(*back);
        if (readJump) (void)engine().input().button("Jump");
    }
};

// Presses (and at once releases) keys at the start of a frame, as the window's keyboard would.
class Keys : public cv::EngineSystem {
public:
    explicit Keys(cv::Engine& engine) : devices_(engine.input()) {}
    std::vector<std::string> next;
    bool shift = false;
    void beginFrame() override {
        devices_.beginFrame();
        for (const auto& w : waiting_) devices_.key(w, false);
        waiting_.clear();
        devices_.key("Shift", shift);
        for (const auto& k : next) {
            devices_.key(k, true);
            waiting_.push_back(k);
        }
        next.clear();
    }

private:
    cv::DeviceInput devices_;
    std::vector<std::string> waiting_;
};

class FocusRingTest : public GuiTest {
protected:
    FocusRingTest() {
        keys = &engine.addSystem(std::make_unique<Keys>(engine));
        offers = &engine.world().createObject("screen").addComponent<Offers>();
        // Offered out of order: the ring sorts them top row first, each row left to right.
        offers->rects = {{700, 600, 100, 50}, {100, 610, 100, 40}, {400, 200, 100, 50}};
    }
    // Presses the key in one frame; the ring acts at the end of it.
    void press(const std::string& key) {
        keys->next = {key};
        frames(1);
        frames(1);  // the release
    }
    const void* focused() { return gui->focus().focused(); }
    const void* rect(int i) { return &offers->rects[static_cast<size_t>(i)]; }
    // The ring's four bars in this frame's draw list, drawn with this engine's picture.
    int ringPieces() {
        int n = 0;
        for (const cv::GuiDrawCommand& c : gui->drawList()) n += c.image == cv::Textures::find("gui.focus");
        return n;
    }

    Keys* keys = nullptr;
    Offers* offers = nullptr;
};

}  // namespace

TEST_F(FocusRingTest, KeysMoveInReadingOrderAndWrapRound) {
    frames(1);
    EXPECT_FALSE(gui->focus().shown());
    press("Tab");  // the first key only shows the ring
    EXPECT_TRUE(gui->focus().shown());
    EXPECT_EQ(focused(), rect(1));
    const std::pair<const char*, int> steps[] = {{"Tab", 0},       {"Tab", 2},     {"RightArrow", 1},
                                                 {"DownArrow", 0}, {"UpArrow", 1}, {"LeftArrow", 2}};
    for (const auto& [key, expected] : steps) {
        press(key);
        EXPECT_EQ(focused(), rect(expected)) << key;
    }
    keys->shift = true;
    press("Tab");
    EXPECT_EQ(focused(), rect(0)) << "Shift+Tab goes back";
}

TEST_F(FocusRingTest, TheFirstKeyFindsTheFirstControlInReadingOrderWhicheverCameFirst) {
    offers->offeredFrom = 2;  // the lowest control flies in first
    frames(1);
    offers->offeredFrom = 0;
    frames(1);
    press("Tab");
    EXPECT_EQ(focused(), rect(1));
    press("Tab");
    EXPECT_EQ(focused(), rect(0));
}

TEST_F(FocusRingTest, ReturnAndSpacePressTheFocusedControlAsATapAtItsCentre) {
    frames(1);
    press("Tab");
    press("Tab");  // the top right control
    keys->next = {"Return"};
    frames(1);
    EXPECT_FALSE(engine.input().pointerDown()) << "the tap comes in the next frame";
    frames(1);
    EXPECT_TRUE(engine.input().pointerDown());
    EXPECT_TRUE(engine.input().pointerTapMade());
    EXPECT_EQ(engine.input().pointerPosition(), cv::vec2(750, 625));
    frames(2);
    keys->next = {"Space"};
    frames(2);
    EXPECT_TRUE(engine.input().pointerDown()) << "Space presses too";
    EXPECT_TRUE(gui->focus().shown()) << "a tap the ring made does not hide it";
    frames(2);

    offers->readJump = true;  // a scene that uses Space as the button Jump
    frames(1);
    keys->next = {"Space"};
    frames(2);
    EXPECT_FALSE(engine.input().pointerDown());
}

TEST_F(FocusRingTest, EscapeAndPPressTheBackControlAndDoNothingWithoutOne) {
    for (const char* key : {"Escape", "p"}) {
        offers->back.reset();
        keys->next = {key};
        frames(2);
        EXPECT_FALSE(engine.input().pointerDown()) << key;
        frames(2);
        offers->back = cv::ScreenRect{20, 20, 60, 40};
        keys->next = {key};
        frames(2);
        EXPECT_TRUE(engine.input().pointerDown()) << key;
        EXPECT_EQ(engine.input().pointerPosition(), cv::vec2(50, 40)) << key;
        frames(2);
    }
}

TEST_F(FocusRingTest, TheRingIsDrawnAroundTheFocusedControlUntilAClickOrTouch) {
    frames(1);
    EXPECT_EQ(ringPieces(), 0);
    press("Tab");
    EXPECT_EQ(ringPieces(), 4);
    // The top edge lies just above the control (GUI space counts from the top: 800 - 650 - line).
    const cv::GuiDrawCommand& top = gui->drawList()[0];
    EXPECT_FLOAT_EQ(top.rect.y + top.rect.height, 800 - 650);
    EXPECT_FLOAT_EQ(top.rect.x, 100 - top.rect.height);
    tap({5, 5});
    EXPECT_FALSE(gui->focus().shown());
    EXPECT_EQ(ringPieces(), 0);
    press("DownArrow");
    EXPECT_EQ(ringPieces(), 4) << "a key shows it again, where it was";
    EXPECT_EQ(focused(), rect(1));
}

TEST_F(FocusRingTest, TheFocusStaysOnAControlThatMovesAndGoesToTheFirstWhenItsControlGoes) {
    frames(1);
    press("Tab");
    press("Tab");
    ASSERT_EQ(focused(), rect(0));
    offers->rects[0].bottom = 100;  // now the last in reading order
    frames(1);
    EXPECT_EQ(focused(), rect(0));
    press("Tab");
    EXPECT_EQ(focused(), rect(1)) << "and the next after it wraps round";
    offers->rects.pop_back();
    offers->rects.erase(offers->rects.begin() + 1);  // the focused one is no longer offered
    frames(1);
    EXPECT_EQ(focused(), rect(0));
}

TEST(FocusRingEngines, EachEngineDrawsTheRingWithAPictureOfItsOwn) {
    // The pictures belong to the engine; a ring kept from the first would point at freed memory.
    struct OneEngine : FocusRingTest {
        void TestBody() override {}
        int piecesAfterTab() {
            press("Tab");
            return ringPieces();
        }
    };
    for (int round = 0; round < 2; ++round) EXPECT_EQ(OneEngine().piecesAfterTab(), 4) << "engine " << round + 1;
}
