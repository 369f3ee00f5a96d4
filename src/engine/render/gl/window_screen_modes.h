#pragma once
// Screen modes of the game window on SDL: the display it is on, full screen at a display
// mode, or a window of a size.
#include <SDL.h>

#include "engine/render/screen_modes.h"

namespace cv {

class WindowScreenModes : public ScreenModes {
public:
    explicit WindowScreenModes(SDL_Window* window) : window_(window) {}
    DisplayMode display() const override;
    bool fullScreen() const override;
    void setResolution(int width, int height, bool fullScreen, int refreshRate) override;

private:
    SDL_Window* window_;
};

}  // namespace cv
