/*
 * Holds the one ScreenModes of the process and supplies the headless one used until a backend is
 * installed. Each install destroys the screen before it, so a reference from current() must not be
 * kept across one.
 */
#include "engine/render/screen_modes.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/engine.h"

namespace cv {
namespace {

class HeadlessScreen : public ScreenModes {
public:
    DisplayMode display() const override {
        // Windowed, this reports the engine's screen at 60 Hz, or the 1280 x 800 defaults without
        // an engine; in full screen, the mode last asked for.
        DisplayMode mode;
        if (Engine::exists()) mode = {Engine::current().screen().width, Engine::current().screen().height, 60};
        return fullScreen_ ? fullMode_ : mode;
    }
    bool fullScreen() const override { return fullScreen_; }
    void setResolution(int width, int height, bool fullScreen, int refreshRate) override {
        if (width <= 0 || height <= 0) {
            Log::error("screen: no such size " + std::to_string(width) + " x " + std::to_string(height));
            return;
        }
        fullScreen_ = fullScreen;
        fullMode_ = {width, height, refreshRate};
        if (Engine::exists()) Engine::current().screen() = {width, height};
        Log::info("screen: " + std::to_string(width) + " x " + std::to_string(height) +
                  (fullScreen ? " full screen" : " window") + " at " + std::to_string(refreshRate) + " Hz");
    }

private:
    bool fullScreen_ = false;
    DisplayMode fullMode_;
};

std::unique_ptr<ScreenModes>& installed() {
    // Built on first call, so current() has a screen to return even before anything was installed.
    static std::unique_ptr<ScreenModes> modes = std::make_unique<HeadlessScreen>();
    return modes;
}

}  // namespace

ScreenModes& ScreenModes::current() { return *installed(); }

void ScreenModes::install(std::unique_ptr<ScreenModes> modes) {
    installed() = modes ? std::move(modes) : std::make_unique<HeadlessScreen>();
}

}  // namespace cv
