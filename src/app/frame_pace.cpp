/*
 * Derives the least length of a frame from the display's refresh rate.
 */
#include "app/frame_pace.h"

#include <SDL.h>

namespace {
// Rates outside these are none a display has (Xvfb, for one, reports 0).
constexpr int kLowestRate = 24;
constexpr int kHighestRate = 500;
constexpr int kDefaultRate = 60;
}  // namespace

std::chrono::nanoseconds refreshPeriod(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int display = window ? SDL_GetWindowDisplayIndex(window) : -1;
    // The tests run left to right, so the mode is read only for a valid display, and a reported 0
    // never reaches the division below.
    const bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 &&
                       mode.refresh_rate >= kLowestRate && mode.refresh_rate <= kHighestRate;
    return std::chrono::nanoseconds(std::chrono::seconds(1)) / (known ? mode.refresh_rate : kDefaultRate);
}

std::chrono::nanoseconds leastFrameTime(std::chrono::nanoseconds period, bool vsync) {
    // At 60 Hz: 16,666,666 ns becomes 14,999,999 ns.
    return vsync ? period * 9 / 10 : period;
}
