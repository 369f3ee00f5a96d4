#pragma once
// Input from the window: the mouse (primary pointer and first touch), touch-screen
// fingers, the keyboard, a game controller, the window's close button and size.
//
// Key names: UpArrow, DownArrow, LeftArrow, RightArrow, PageUp, PageDown, Space,
// Escape, and the letters in lower case ("a" to "z"); scenario files use the same.
// Space also holds the button "Jump". "Horizontal" (right arrow or d minus left arrow
// or a) and "Vertical" (up arrow or w minus down arrow or s) move towards the pressed
// value and back to 0 at 3 units a second; a controller's left stick sets them
// directly when pushed further. Controller: right trigger holds UpArrow, left trigger
// DownArrow (both also drive "Vertical"), d-pad the arrows, A Space, Start Escape,
// shoulders PageUp / PageDown, right stick the device tilt (x sideways, y forwards;
// 0 without a controller). F11 switches full screen.
// The game's screen is the letterboxed part of the window (engine/core/letterbox.h);
// pointers and fingers count from its corner, and presses over the bars are ignored.
#include <SDL.h>
#include <string_view>
#include <vector>

#include "engine/core/letterbox.h"
#include "engine/scene/engine.h"

namespace cv {

// The name scripts use for a key; empty for keys the game does not name.
std::string_view keyName(SDL_Keycode key);

class WindowInput : public EngineSystem {
public:
    static constexpr float kAxisSpeed = 3;  // units per second

    // SDL's event queue must be running (the window's video start does that).
    explicit WindowInput(Engine& engine);
    ~WindowInput() override;

    void beginFrame() override;

private:
    struct Finger {
        SDL_FingerID sdl;
        int id;
    };
    // False when the event has to wait for the next frame, so that a press and its
    // release never fall into the same frame.
    bool handle(const SDL_Event& e);
    bool handleMouse(const SDL_Event& e);
    bool handleFinger(const SDL_Event& e);
    bool handleKey(std::string_view name, bool held);
    bool handleController(const SDL_Event& e);
    void updateAxes(float dt);
    void resize(int width, int height);
    bool inBox(float x, float y) const;  // window coordinates, from the top-left
    // Window coordinates to pixels of the box the game draws in, from its bottom-left.
    vec2 pixel(float x, float y) const;
    int freeFingerId() const;

    Engine& engine_;
    std::vector<SDL_Event> queued_;
    std::vector<SDL_Event> waiting_;
    std::vector<std::string_view> pressedThisFrame_;  // key names
    std::vector<SDL_FingerID> touchedThisFrame_;
    std::vector<Finger> fingers_;
    bool mouseHeld_ = false;
    bool mousePressedThisFrame_ = false;
    SDL_FingerID primaryFinger_ = -1;
    SDL_GameController* controller_ = nullptr;
    vec2 stick_{0.0f};
    vec2 triggers_{0.0f};  // left, right
    vec2 keyAxes_{0.0f};
    int windowWidth_ = 0, windowHeight_ = 0;
    Box box_;
};

} // namespace cv
