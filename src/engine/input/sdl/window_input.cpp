/*
 * Drains SDL's event queue once a frame and translates the events into pointer, touch, key and pad
 * input, or into engine calls for quitting, background state and size. beginFrame passes events in
 * order to handle, which returns false when a release follows its press within the same frame;
 * that event and those behind it then wait for the next frame. Mouse and fingers write to the
 * engine's Input directly, while keys and the controller reach the same Input through devices_.
 * Positions depend on the box that resize computed last.
 */
#include "engine/input/sdl/window_input.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/log.h"

namespace cv {
namespace {

constexpr float kStickDeadZone = 0.2f;

bool contains(const auto& list, const auto& value) { return std::find(list.begin(), list.end(), value) != list.end(); }

std::optional<PadButton> padButtonOf(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    default: return std::nullopt;
    }
}

std::optional<PadAxis> padAxisOf(Uint8 axis) {
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return PadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return PadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::RightTrigger;
    default: return std::nullopt;
    }
}

// The clamp catches -32768, which would come out slightly below -1. Values beyond the dead zone
// are not rescaled: 6000 is about 0.18 and gives 0, while 7000 gives about 0.21. The triggers pass
// through here too, so a light pull also reads as 0.
float stickValue(Sint16 raw) {
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    return std::fabs(v) < kStickDeadZone ? 0.0f : v;
}

}  // namespace

std::string_view keyName(SDL_Keycode key) {
    static const std::string_view letters[26] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                                 "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
    // SDL's letter codes are consecutive, so the distance from SDLK_a is the index: c gives 2.
    if (key >= SDLK_a && key <= SDLK_z) return letters[key - SDLK_a];
    switch (key) {
    case SDLK_UP: return "UpArrow";
    case SDLK_DOWN: return "DownArrow";
    case SDLK_LEFT: return "LeftArrow";
    case SDLK_RIGHT: return "RightArrow";
    case SDLK_PAGEUP: return "PageUp";
    case SDLK_PAGEDOWN: return "PageDown";
    case SDLK_SPACE: return "Space";
    case SDLK_ESCAPE: return "Escape";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "Return";
    case SDLK_TAB: return "Tab";
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return "Shift";
    default: return {};
    }
}

// devices_ keeps a reference to the engine's Input, so the engine must outlive this object.
WindowInput::WindowInput(Engine& engine) : engine_(engine), devices_(engine.input()) {
    // A failure is only logged; mouse, touch and keyboard work without the controller subsystem.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::warning(std::string("no game controller support: ") + SDL_GetError());
    // Size events report changes only, so the first box has to come from the window's present
    // size.
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        resize(w, h);
    }
    // Controllers present at the start arrive as "device added" events.
}

WindowInput::~WindowInput() {
    // The controller must be closed while its subsystem is still running.
    if (controller_) SDL_GameControllerClose(controller_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void WindowInput::beginFrame() {
    // The notes of last frame's presses go before any event is handled; otherwise a release that
    // waited would be refused again.
    devices_.beginFrame();
    touchedThisFrame_.clear();
    mousePressedThisFrame_ = false;

    // Events left from the last frame come first and newly polled ones are added behind them,
    // which keeps the order in which they happened.
    std::swap(queued_, waiting_);
    waiting_.clear();
    for (SDL_Event e; SDL_PollEvent(&e);) queued_.push_back(e);
    bool deferring = false;
    for (const SDL_Event& e : queued_) {
        // After the first refusal handle is not called again this frame. With A down, A up, B
        // down, only the first takes effect now, and the other two wait together.
        deferring = deferring || !handle(e);
        if (deferring) waiting_.push_back(e);  // keeps the order of what follows
    }
    queued_.clear();
    // Runs after the events so that a key pressed in this frame already moves its axis.
    devices_.updateAxes(engine_.clock().unscaledDeltaTime());
}

bool WindowInput::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        Log::info("the window was closed");
        engine_.requestQuit();
        return true;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: resize(e.window.data1, e.window.data2); break;
        // A browser reports a hidden page (another tab, the phone locked) as a hidden window.
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST: engine_.setInBackground(true); break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine_.setInBackground(false); break;
        default: break;
        }
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Acts on the first press only, so holding the key does not flip the mode repeatedly. Its
        // release falls through to keyName, which gives an empty name that DeviceInput ignores.
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
            if (SDL_Window* w = SDL_GetWindowFromID(e.key.windowID))
                SDL_SetWindowFullscreen(
                    w, (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            return true;
        }
        if (e.key.repeat) return true;
        return devices_.key(keyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return handleMouse(e);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return handleFinger(e);
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION: return handleController(e);
    default: return true;
    }
}

void WindowInput::resize(int width, int height) {
    // The full window size is kept, bars included, because finger positions arrive as fractions of
    // it.
    windowHeight_ = height;
    windowWidth_ = width;
    box_ = letterbox(width, height);
    engine_.resizeScreen({box_.width, box_.height});
}

bool WindowInput::inBox(float x, float y) const {
    const float left = static_cast<float>(box_.left), top = static_cast<float>(box_.top(windowHeight_));
    // The far edges are excluded: a box at left 100 with width 800 takes x from 100 up to but not
    // including 900.
    return x >= left && x < left + static_cast<float>(box_.width) && y >= top &&
           y < top + static_cast<float>(box_.height);
}

vec2 WindowInput::pixel(float x, float y) const {
    // Outside the box (over the bars) a moving or released pointer stays on the box's edge.
    const float boxX =
        std::clamp(x - static_cast<float>(box_.left), 0.0f, static_cast<float>(std::max(box_.width - 1, 0)));
    // The inner max keeps the clamp range valid when the box has no height.
    const float boxY = std::clamp(y - static_cast<float>(box_.top(windowHeight_)), 0.0f,
                                  static_cast<float>(std::max(box_.height - 1, 0)));
    // Flips the direction with the last row as the limit: in a box 600 high, 0 from the top
    // becomes 599 and 599 becomes 0.
    return {boxX, static_cast<float>(box_.height) - 1 - boxY};
}

int WindowInput::freeFingerId() const {
    for (int id = 0;; ++id) {
        // The held mouse occupies touch 0, so a finger that lands meanwhile starts at 1 or higher.
        const bool taken = (mouseHeld_ && id == 0) ||
                           std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
        if (!taken) return id;
    }
}

bool WindowInput::handleMouse(const SDL_Event& e) {
    // Touch screens also send mouse events; their fingers are handled as such.
    if ((e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which) == SDL_TOUCH_MOUSEID) return true;
    Input& input = engine_.input();
    if (e.type == SDL_MOUSEMOTION) {
        const vec2 p = pixel(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        // The pointer follows the mouse without a button held too, whereas the touch exists only
        // during a press.
        input.movePointer(p);
        if (mouseHeld_) input.setTouch(0, TouchPhase::Moved, p);
        return true;
    }
    if (e.button.button != SDL_BUTTON_LEFT) return true;
    const vec2 p = pixel(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        // A press over the bars leaves mouseHeld_ false, and so its release is dropped below as
        // well.
        if (mouseHeld_ || !inBox(static_cast<float>(e.button.x), static_cast<float>(e.button.y))) return true;
        mouseHeld_ = true;
        mousePressedThisFrame_ = true;
        input.setPointer(p, true);
        input.setTouch(0, TouchPhase::Began, p);
        return true;
    }
    if (!mouseHeld_) return true;
    // Must come before the state changes, so that the release finds the mouse still held when it
    // is handed in again.
    if (mousePressedThisFrame_) return false;
    mouseHeld_ = false;
    input.setPointer(p, false);
    input.setTouch(0, TouchPhase::Ended, p);
    return true;
}

bool WindowInput::handleFinger(const SDL_Event& e) {
    Input& input = engine_.input();
    // SDL gives finger positions as 0 to 1 of the window: 0.5 at a width of 1280 is 640.
    const float x = e.tfinger.x * static_cast<float>(windowWidth_), y = e.tfinger.y * static_cast<float>(windowHeight_);
    const vec2 p = pixel(x, y);
    const SDL_FingerID sdl = e.tfinger.fingerId;
    auto finger = std::find_if(fingers_.begin(), fingers_.end(), [sdl](const Finger& f) { return f.sdl == sdl; });
    if (e.type == SDL_FINGERDOWN) {
        if (finger != fingers_.end() || !inBox(x, y)) return true;
        fingers_.push_back({sdl, freeFingerId()});
        touchedThisFrame_.push_back(sdl);
        input.setTouch(fingers_.back().id, TouchPhase::Began, p);
        // One finger at a time drives the pointer. When it lifts, fingers still down do not take
        // over; the next one to land does.
        if (primaryFinger_ < 0 && !mouseHeld_) {
            primaryFinger_ = sdl;
            input.setPointer(p, true);
        }
        return true;
    }
    // A finger that landed over the bars was never stored, so its movement and release end here.
    if (finger == fingers_.end()) return true;
    if (e.type == SDL_FINGERMOTION) {
        input.setTouch(finger->id, TouchPhase::Moved, p);
        if (sdl == primaryFinger_) input.movePointer(p);
        return true;
    }
    if (contains(touchedThisFrame_, sdl)) return false;
    input.setTouch(finger->id, TouchPhase::Ended, p);
    if (sdl == primaryFinger_) {
        primaryFinger_ = -1;
        input.setPointer(p, false);
    }
    // Erased last, because the code above still reads the id through this iterator.
    fingers_.erase(finger);
    return true;
}

bool WindowInput::handleController(const SDL_Event& e) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // While a controller is open, further ones are ignored.
        if (!controller_ && (controller_ = SDL_GameControllerOpen(e.cdevice.which)))
            Log::info(std::string("game controller: ") + SDL_GameControllerName(controller_));
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        // SDL sends a device index when a controller is added but an instance id when it is
        // removed, hence the lookup before comparing.
        if (controller_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == e.cdevice.which) {
            SDL_GameControllerClose(controller_);
            controller_ = nullptr;
            // Lets go of whatever the pad held, since the closed controller sends no more
            // releases.
            devices_.padRemoved();
        }
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const std::optional<PadButton> button = padButtonOf(e.cbutton.button);
        // A button without a game name counts as handled; false would hold up the events behind
        // it.
        return !button || devices_.padButton(*button, e.type == SDL_CONTROLLERBUTTONDOWN);
    }
    default: break;
    }
    // Only axis motion gets this far, as handle passes on no other controller events.
    const std::optional<PadAxis> axis = padAxisOf(e.caxis.axis);
    if (!axis) return true;
    // SDL counts down as positive on the sticks; the game counts up (pushed away) as positive.
    const bool vertical = *axis == PadAxis::LeftY || *axis == PadAxis::RightY;
    const float v = stickValue(e.caxis.value);
    // A left stick pulled fully down arrives as 32767, becomes 1 and is passed on as -1.
    return devices_.padAxis(*axis, vertical ? -v : v);
}

}  // namespace cv
