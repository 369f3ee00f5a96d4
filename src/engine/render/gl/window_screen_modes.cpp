/*
 * Reads the display's mode and switches the window between full screen and a given size through
 * SDL. Failures to go full screen are logged, not returned, so a caller learns the outcome from
 * fullScreen.
 */
#include "engine/render/gl/window_screen_modes.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace cv {

DisplayMode WindowScreenModes::display() const {
    SDL_DisplayMode mode{};
    // SDL gives a negative index on failure; display 0 is asked instead.
    if (SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(window_), 0), &mode) != 0) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return {w, h, 60};
    }
    // SDL reports a rate of 0 when it is unknown.
    return {mode.w, mode.h, mode.refresh_rate > 0 ? mode.refresh_rate : 60};
}

// SDL's desktop full-screen flag contains this bit too, so both kinds count.
bool WindowScreenModes::fullScreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void WindowScreenModes::setResolution(int width, int height, bool fullScreen, int refreshRate) {
    if (width <= 0 || height <= 0) {
        Log::error("screen: no such size " + std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    if (fullScreen) {
        SDL_DisplayMode mode{SDL_PIXELFORMAT_UNKNOWN, width, height, refreshRate, nullptr};
        // The mode is set first so that the switch uses it; if that fails, the switch is not
        // tried.
        if (SDL_SetWindowDisplayMode(window_, &mode) != 0 ||
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) != 0)
            Log::error(std::string("screen: cannot go full screen: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, width, height);
}

}  // namespace cv
