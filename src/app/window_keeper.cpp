/*
 * Carries the window's size, place and mode from one run to the next. The constructor reads the
 * kept place and puts it into the settings before the window is made, follow() samples the live
 * window, and keep() writes the last sample out. They share place_, which starts with the
 * settings' own size, so keep() has a size to write even if follow() never recorded one.
 */
#include "app/window_keeper.h"

#include <SDL.h>

namespace {

std::string describe(const DesktopRect& r) {
    return std::to_string(r.width) + "x" + std::to_string(r.height) + " at " + std::to_string(r.x) + "," +
           std::to_string(r.y);
}

// Displays that fail the query or have no area are left out, so the list can be empty;
// ontoDisplays() then leaves the place as it is.
std::vector<DesktopRect> usableDisplayAreas() {
    std::vector<DesktopRect> areas;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i)
        if (SDL_Rect r; SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
            areas.push_back({r.x, r.y, r.w, r.h});
    return areas;
}

}  // namespace

WindowKeeper::WindowKeeper(cv::GlWindow::Settings& settings) : path_(windowPlacePath()) {
    place_.rect.width = settings.width;
    place_.rect.height = settings.height;
    std::string problem;
    const std::optional<WindowPlace> kept = readWindowPlace(path_, problem);
    if (!problem.empty()) {
        opening_ = problem + "; the window opens at its default size";
        openingLevel_ = cv::LogLevel::Warning;
    }
    // The settings stay untouched here, position included.
    if (!kept) return;
    place_ = ontoDisplays(*kept, usableDisplayAreas());
    const bool moved = place_.rect.x != kept->rect.x || place_.rect.y != kept->rect.y;
    opening_ = "the window opens as it was left, " + describe(place_.rect) +
               (place_.fullscreen  ? ", full screen"
                : place_.maximized ? ", maximised"
                                   : "") +
               (moved ? " (it was left off every display at " + describe(kept->rect) + ")" : "");
    settings.width = place_.rect.width;
    settings.height = place_.rect.height;
    settings.position = {place_.rect.x, place_.rect.y};
    settings.fullscreen = place_.fullscreen;
    settings.maximized = place_.maximized;
}

void WindowKeeper::report() const {
    if (!opening_.empty()) cv::Log::write(openingLevel_, opening_);
}

void WindowKeeper::follow(const cv::GlWindow& window) {
    SDL_Window* w = window.handle();
    const Uint32 flags = SDL_GetWindowFlags(w);
    if (flags & SDL_WINDOW_MINIMIZED) return;
    place_.fullscreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;  // SDL_WINDOW_FULLSCREEN_DESKTOP includes it
    place_.maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    // Leaving the rect alone keeps the last ordinary size and corner beside the mode flags.
    if (place_.fullscreen || place_.maximized) return;
    DesktopRect& r = place_.rect;
    SDL_GetWindowPosition(w, &r.x, &r.y);
    SDL_GetWindowSize(w, &r.width, &r.height);
    // The place of a new window is that of its frame's corner, where a window manager draws a
    // frame around it; kept as the window's own, it would creep down by a title bar each start.
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(w, &top, &left, nullptr, nullptr) == 0) {
        // With a title bar 30 pixels high, a window whose own top is at 130 is kept as 100.
        r.x -= left;
        r.y -= top;
    }
}

void WindowKeeper::keep() const {
    if (!writeWindowPlace(path_, place_)) cv::Log::warning("cannot keep the window's place in " + path_);
}
