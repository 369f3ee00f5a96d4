// The window's input source fed with SDL events, as the window would deliver them.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/sdl/window_input.h"

namespace {

// Each helper only puts an event on SDL's queue. Nothing reaches the input state until frames()
// runs the engine, so every test goes in the same order: push events, run a frame, then read
// input(). Events pushed between two frames count as arriving in the same frame, and several tests
// depend on that.
class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // SDL's queue belongs to the process, not to the fixture. Whatever starting SDL or an
        // earlier test left in it would otherwise be read by the first frame here.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // The engine takes ownership through the unique_ptr; source_ only borrows the object.
        source_ = &engine_.addSystem(std::make_unique<cv::WindowInput>(engine_));
        // The later pixel sums rest on this size. In a 320 x 200 window SDL's row 10 from the top
        // is row 200 - 1 - 10 = 189 from the bottom. The frame that follows takes the resize in
        // before a test pushes anything.
        resize(320, 200);
        frames();
    }
    // Balances the SDL_InitSubSystem in SetUp. The engine is a member, so it is destroyed after
    // this has run, when the event subsystem may already be down.
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    // The step is fixed, so a number of frames is an exact span of game time: 10 frames are 1/6 s
    // whatever the speed of the machine.
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine_.runFrame(1 / 60.0f);
    }
    // SDL_PushEvent copies the event into the queue, so a local variable is enough here and in the
    // helpers below. Fields that are not set stay zero.
    static void resize(int width, int height) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        e.window.data1 = width;
        e.window.data2 = height;
        SDL_PushEvent(&e);
    }
    // Takes SDL's window coordinates, with y growing downwards from the top edge; the expected
    // positions in the tests are counted from the bottom.
    static void mouseMove(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }
    static void key(SDL_Keycode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = code;
        SDL_PushEvent(&e);
    }
    static void mouseButton(int x, int y, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, not as pixels: x = 0.25
    // in a window 320 wide is pixel 80.
    static void finger(SDL_FingerID id, Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    static void controllerButton(Uint8 button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = button;
        SDL_PushEvent(&e);
    }
    // SDL's sticks run from -32768 to 32767 and its triggers from 0 to 32767, so 32767 is full
    // travel for both.
    static void controllerAxis(Uint8 axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = axis;
        e.caxis.value = value;
        SDL_PushEvent(&e);
    }
    const cv::Input& input() { return engine_.input(); }

    cv::Engine engine_;
    cv::WindowInput* source_ = nullptr;
};

// Different keys may share one name, as both Enter keys and both Shift keys do, so a name cannot
// be turned back into a single key code.
TEST(KeyNames, AreTheNamesScriptsAndScenariosUse) {
    const std::pair<SDL_Keycode, std::string_view> table[] = {
        {SDLK_UP, "UpArrow"},
        {SDLK_DOWN, "DownArrow"},
        {SDLK_LEFT, "LeftArrow"},
        {SDLK_RIGHT, "RightArrow"},
        {SDLK_PAGEUP, "PageUp"},
        {SDLK_PAGEDOWN, "PageDown"},
        {SDLK_SPACE, "Space"},
        {SDLK_ESCAPE, "Escape"},
        {SDLK_a, "a"},
        {SDLK_z, "z"},
        {SDLK_g, "g"},
        {SDLK_F1, ""},
        {SDLK_RETURN, "Return"},
        {SDLK_KP_ENTER, "Return"},
        {SDLK_TAB, "Tab"},
        {SDLK_LSHIFT, "Shift"},
        {SDLK_RSHIFT, "Shift"},
        {SDLK_LCTRL, ""},
    };
    for (const auto& [code, name] : table) EXPECT_EQ(cv::keyName(code), name) << SDL_GetKeyName(code);
}

TEST_F(WindowInputTest, KeyboardAxesMoveAtThreeUnitsASecondAndBack) {
    struct Case {
        SDL_Keycode key;
        const char* axis;
        float sign;
    };
    const Case table[] = {
        {SDLK_RIGHT, "Horizontal", 1}, {SDLK_a, "Horizontal", -1}, {SDLK_UP, "Vertical", 1}, {SDLK_s, "Vertical", -1}};
    // The rows share one engine, and two of them use the same axis, so each row has to bring its
    // axis back to 0 before the next begins.
    for (const Case& c : table) {
        key(c.key, true);
        frames(10);  // 1/6 s at 3 units a second
        // Ten added steps of 3/60 need not sum to exactly 0.5 in floats, hence the tolerance. The
        // end values 1 and 0 are limits where the axis stops, so they are compared more tightly.
        EXPECT_NEAR(input().axis(c.axis), 0.5f * c.sign, 1e-4f) << c.axis;
        frames(30);
        EXPECT_FLOAT_EQ(input().axis(c.axis), c.sign) << "stops at the pressed value";
        key(c.key, false);
        // Five frames take off 5 x 3/60 = 0.25, which leaves 0.75 of the full value.
        frames(5);
        EXPECT_NEAR(input().axis(c.axis), 0.75f * c.sign, 1e-4f) << "falls back at the same rate";
        frames(30);
        EXPECT_FLOAT_EQ(input().axis(c.axis), 0);
    }
}

TEST_F(WindowInputTest, SpaceIsAlsoTheJumpButton) {
    key(SDLK_SPACE, true);
    frames();
    EXPECT_TRUE(input().key("Space"));
    EXPECT_TRUE(input().buttonDown("Jump"));
    key(SDLK_SPACE, false);
    frames();
    EXPECT_FALSE(input().button("Jump"));
}

// Both events arrive before one frame, yet a script must be able to see each. The press shows in
// the first frame, the release is held over to the second, and the touch is gone in the third. The
// mouse also appears as a touch with id 0.
TEST_F(WindowInputTest, AClickWithinOneFrameIsSeenAsPressThenRelease) {
    mouseButton(40, 10, true);
    mouseButton(40, 10, false);
    frames();
    EXPECT_TRUE(input().pointerDown());
    // Pixels count from the bottom-left corner.
    EXPECT_EQ(input().pointerPosition(), cv::vec2(40, 189));
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().touches()[0].fingerId, 0);
    EXPECT_EQ(input().touches()[0].phase, cv::TouchPhase::Began);
    frames();
    EXPECT_TRUE(input().pointerUp());
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().touches()[0].phase, cv::TouchPhase::Ended);
    frames();
    EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(WindowInputTest, FingersGetTheLowestFreeIdAndTheFirstIsThePointer) {
    finger(1001, SDL_FINGERDOWN, 0.25f, 0.5f);
    finger(1002, SDL_FINGERDOWN, 0.75f, 0.5f);
    frames();
    ASSERT_EQ(input().touchCount(), 2);
    EXPECT_EQ(input().touches()[0].fingerId, 0);
    EXPECT_EQ(input().touches()[1].fingerId, 1);
    EXPECT_TRUE(input().pointerHeld());
    // 0.25 x 320 = 80 across; 0.5 x 200 = 100 rows down, which is 199 - 100 = 99 from the bottom.
    EXPECT_EQ(input().pointerPosition(), cv::vec2(80, 99));

    finger(1001, SDL_FINGERUP, 0.25f, 0.5f);
    finger(1002, SDL_FINGERMOTION, 0.5f, 0.5f);
    frames();
    EXPECT_TRUE(input().pointerUp());
    // The lifted finger is still reported as ended in the frame before, so one more frame passes
    // before a new finger claims its id.
    frames();
    finger(1003, SDL_FINGERDOWN, 0.1f, 0.1f);
    frames();
    // These are finger 1002, which keeps id 1 although the first finger has gone, and the new
    // finger 1003.
    ASSERT_EQ(input().touchCount(), 2);
    for (const cv::Touch& t : input().touches()) {
        if (t.phase == cv::TouchPhase::Began) {
            EXPECT_EQ(t.fingerId, 0) << "the freed id is used again";
        }
    }
}

TEST_F(WindowInputTest, ControllerTriggersAndStickFeedTheSameKeysAndAxes) {
    controllerAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    controllerAxis(SDL_CONTROLLER_AXIS_LEFTX, -32767);
    frames();
    EXPECT_TRUE(input().key("UpArrow")) << "the accelerator pedal reads the up arrow";
    // A full value after a single frame shows that the trigger skips the keyboard's ramp, which
    // would have reached only 3/60 = 0.05.
    EXPECT_FLOAT_EQ(input().axis("Vertical"), 1);
    EXPECT_FLOAT_EQ(input().axis("Horizontal"), -1) << "a stick sets the axis at once";
    controllerAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    controllerAxis(SDL_CONTROLLER_AXIS_LEFTX, 2000);  // inside the dead zone
    frames();
    EXPECT_FALSE(input().key("UpArrow"));
    EXPECT_FLOAT_EQ(input().axis("Horizontal"), 0);
}

TEST_F(WindowInputTest, ControllerButtonsHoldTheKeysTheGameReads) {
    const std::pair<Uint8, std::string_view> table[] = {
        {SDL_CONTROLLER_BUTTON_A, "Return"},
        {SDL_CONTROLLER_BUTTON_B, "Escape"},
        {SDL_CONTROLLER_BUTTON_START, "Escape"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "UpArrow"},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "DownArrow"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "LeftArrow"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "RightArrow"},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "PageUp"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "PageDown"},
    };
    // Two frames per button, one for the press and one for the delayed release, leave no key held
    // when the next row starts.
    for (const auto& [button, name] : table) {
        controllerButton(button, true);
        controllerButton(button, false);  // in the same frame: the release waits for the next one
        frames();
        EXPECT_TRUE(input().keyDown(name)) << name;
        frames();
        EXPECT_TRUE(input().keyUp(name)) << name;
    }
    // Two buttons on one key: the key stays held until both are let go.
    controllerButton(SDL_CONTROLLER_BUTTON_B, true);
    controllerButton(SDL_CONTROLLER_BUTTON_START, true);
    frames();
    controllerButton(SDL_CONTROLLER_BUTTON_B, false);
    frames();
    EXPECT_TRUE(input().key("Escape"));
    controllerButton(SDL_CONTROLLER_BUTTON_START, false);
    frames();
    EXPECT_FALSE(input().key("Escape"));
}

TEST_F(WindowInputTest, TheLeftStickPushedPastHalfWayHoldsTheSideArrowAndLeavesTheKeyboardAlone) {
    controllerAxis(SDL_CONTROLLER_AXIS_LEFTX, 12000);  // a third of the way: the axis only
    frames();
    EXPECT_FALSE(input().key("RightArrow"));
    // The axis is the plain fraction of full travel, 12000 / 32767 = 0.366, not stretched to make
    // up for the dead zone.
    EXPECT_NEAR(input().axis("Horizontal"), 12000 / 32767.0f, 1e-4f);
    controllerAxis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    frames();
    EXPECT_TRUE(input().key("RightArrow"));
    // Now the stick holds the right arrow and the keyboard the left one. Centring the stick must
    // release only the key that the stick itself holds.
    key(SDLK_LEFT, true);
    frames();
    controllerAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    controllerAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 100);  // a touch of the trigger changes no key
    frames();
    EXPECT_FALSE(input().key("RightArrow"));
    EXPECT_TRUE(input().key("LeftArrow")) << "the keyboard's own key stays held";
}

TEST_F(WindowInputTest, ControllerRightStickStandsInForTheTilt) {
    controllerAxis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    controllerAxis(SDL_CONTROLLER_AXIS_RIGHTY, 32767);  // pulled back
    frames();
    EXPECT_FLOAT_EQ(input().acceleration().x, 1);
    // SDL counts a stick pulled back as positive y, so the sign is turned round for the tilt.
    EXPECT_FLOAT_EQ(input().acceleration().y, -1);
    // An axis event carries one axis only, so y keeps its last value while x returns to 0.
    controllerAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
    frames();
    EXPECT_FLOAT_EQ(input().acceleration().x, 0);
    EXPECT_FLOAT_EQ(input().acceleration().y, -1);
}

TEST_F(WindowInputTest, WindowSizeAndQuitReachTheEngine) {
    // The game's screen is the window's letterboxed part.
    const std::pair<cv::ScreenSize, cv::ScreenSize> table[] = {
        {{800, 600}, {800, 600}}, {{320, 480}, {320, 240}}, {{3440, 1440}, {3360, 1440}}};
    // The box has limits on its shape: 320 x 480 is too tall and is cut to 4:3, 320 x 240, while
    // 3440 x 1440 is too wide and is cut to 7:3, 3360 x 1440. 800 x 600 fits whole.
    for (const auto& [window, screen] : table) {
        resize(window.width, window.height);
        frames();
        EXPECT_EQ(engine_.screen().width, screen.width) << window.width << " x " << window.height;
        EXPECT_EQ(engine_.screen().height, screen.height) << window.width << " x " << window.height;
    }
    EXPECT_FALSE(engine_.quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    frames();
    EXPECT_TRUE(engine_.quitRequested());
}

TEST_F(WindowInputTest, InALetterboxedWindowPointersCountFromTheBoxAndPressesOverTheBarsAreIgnored) {
    resize(320, 480);  // a 320 x 240 box with 120 rows of bar above and below
    frames();
    // The box covers rows 120 to 359 from the top. Row 470 lies in the lower bar, and the finger
    // at 0.1 x 480 = 48 in the upper one.
    mouseButton(285, 470, true);
    finger(1001, SDL_FINGERDOWN, 0.5f, 0.1f);
    frames();
    EXPECT_FALSE(input().pointerHeld());
    EXPECT_EQ(input().touchCount(), 0);
    mouseButton(285, 470, false);
    frames();

    mouseButton(285, 309, true);
    frames();
    EXPECT_TRUE(input().pointerDown());
    // Row 309 is 309 - 120 = 189 rows into the box, and 239 - 189 = 50 from its bottom.
    EXPECT_EQ(input().pointerPosition(), cv::vec2(285, 50));
    mouseMove(400, 470);  // dragged out over the bar: held on the box's edge
    frames();
    EXPECT_EQ(input().pointerPosition(), cv::vec2(319, 0));
    mouseButton(400, 470, false);
    frames();
    EXPECT_TRUE(input().pointerUp());

    finger(1002, SDL_FINGERDOWN, 0.5f, 0.5f);
    frames();
    ASSERT_EQ(input().touchCount(), 1);
    // Finger fractions are of the whole window, not of the box: 0.5 x 480 = 240, less the bar's
    // 120 is 120, and 239 - 120 = 119.
    EXPECT_EQ(input().touches()[0].position, cv::vec2(160, 119));
}

// Records what the game hears of going to the background and back.
struct PauseListener : cv::Behaviour {
    std::vector<bool> heard;
    void onApplicationPause(bool paused) override { heard.push_back(paused); }
};

TEST_F(WindowInputTest, LeavingAndRegainingTheWindowReachesTheScriptsOncePerChange) {
    auto& listener = engine_.world().createObject("listener").addComponent<PauseListener>();
    auto window = [](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    };
    window(SDL_WINDOWEVENT_FOCUS_GAINED);  // already in front: nothing to tell
    frames();
    EXPECT_TRUE(listener.heard.empty());
    // Losing focus and being minimised both mean leaving. Together they must give the scripts one
    // call, not two, and the same holds for the two events of coming back.
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_MINIMIZED);
    frames();
    EXPECT_TRUE(engine_.inBackground());
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    frames();
    EXPECT_FALSE(engine_.inBackground());
    EXPECT_EQ(listener.heard, (std::vector<bool>{true, false}));

    // A browser tells of a hidden page (another tab, the phone locked) as a hidden window.
    window(SDL_WINDOWEVENT_HIDDEN);
    frames();
    window(SDL_WINDOWEVENT_SHOWN);
    frames();
    EXPECT_EQ(listener.heard, (std::vector<bool>{true, false, true, false}));

    listener.gameObject().setActive(false);  // an inactive object hears nothing
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    frames();
    EXPECT_EQ(listener.heard.size(), 4u);
}

}  // namespace
