#pragma once
// Input from the window: the mouse (primary pointer and first touch), touch-screen
// fingers, the keyboard, a game controller, the window's close button and size.
//
// Keys and the controller reach the game through DeviceInput (engine/input/device_input.h),
// which names them; F11 switches full screen here.
// The game's screen is the letterboxed part of the window (engine/core/letterbox.h);
// pointers and fingers count from its corner, and presses over the bars are ignored.
#include <SDL.h>
#include <string_view>
#include <vector>

#include "engine/core/letterbox.h"
#include "engine/input/device_input.h"
#include "engine/scene/engine.h"

namespace cv {

// The name scripts use for a key; empty for keys the game does not name.
std::string_view keyName(SDL_Keycode key);

class WindowInput : public EngineSystem {
public:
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
    bool handleController(const SDL_Event& e);
    void resize(int width, int height);
    bool inBox(float x, float y) const;  // window coordinates, from the top-left
    // Window coordinates to pixels of the box the game draws in, from its bottom-left.
    vec2 pixel(float x, float y) const;
    int freeFingerId() const;

    Engine& engine_;
    std::vector<SDL_Event> queued_;
    std::vector<SDL_Event> waiting_;
    std::vector<SDL_FingerID> touchedThisFrame_;
    std::vector<Finger> fingers_;
    bool mouseHeld_ = false;
    bool mousePressedThisFrame_ = false;
    SDL_FingerID primaryFinger_ = -1;
    SDL_GameController* controller_ = nullptr;
    DeviceInput devices_;
    int windowWidth_ = 0, windowHeight_ = 0;
    Box box_;
};

}  // namespace cv
