#pragma once
// How long a window's frame lasts at the least, so that a window never draws faster than its
// display shows (a laptop is not run flat out).
#include <chrono>

struct SDL_Window;

// One refresh of the display the window is on: its reported rate where that is a sensible
// one, else 60 Hz.
std::chrono::nanoseconds refreshPeriod(SDL_Window* window);

// The least time from a frame's start to the next one's, for frames meant to last period.
// Where swaps wait for the display (vsync) the clock holds a little less than that, so it
// never costs a refresh and holds back only swaps that come back at once (a minimised window;
// drivers that accept vsync and do not wait).
std::chrono::nanoseconds leastFrameTime(std::chrono::nanoseconds period, bool vsync);
