#pragma once
// The display the game shows on, and switching between a window and full screen. The
// window installs its own backend while it is open; otherwise (headless runs, tests) the
// screen only remembers what was asked, takes the asked size and logs it.
#include <memory>

namespace cv {

struct DisplayMode {
    int width = 1280;
    int height = 800;
    int refreshRate = 60;
};

class ScreenModes {
public:
    virtual ~ScreenModes() = default;
    // The display's current resolution and refresh rate.
    virtual DisplayMode display() const = 0;
    virtual bool fullScreen() const = 0;
    virtual void setResolution(int width, int height, bool fullScreen, int refreshRate) = 0;

    static ScreenModes& current();
    // Null puts the headless screen back.
    static void install(std::unique_ptr<ScreenModes> modes);
};

}  // namespace cv
