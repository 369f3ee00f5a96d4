#pragma once
// The game window with its OpenGL 3.3 core context.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct SDL_Window;

namespace cv {

class GlWindow {
public:
    struct Settings {
        std::string title = "Cargo Vane";
        int width = 1280;
        int height = 800;
        std::optional<std::array<int, 2>> position;  // of the top-left corner on the desktop; centred when none
        bool fullscreen = false;
        bool maximized = false;
        bool vsync = true;
    };
    // Null with the reason in error when there is no display or no GL 3.3.
    [[nodiscard]] static std::unique_ptr<GlWindow> open(const Settings& settings, std::string& error);
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;
    ~GlWindow();

    // The open window; null in headless runs.
    static GlWindow* current();
    // SDL falls back to drivers that show nothing when it cannot reach a display.
    static bool showsWindows(std::string_view videoDriver);
    SDL_Window* handle() const { return window_; }
    // Whether swaps wait for the display's refresh.
    bool vsync() const { return vsync_; }
    void swap();

private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
    bool vsync_ = false;
};

}  // namespace cv
