#pragma once
#include "app/options.h"

// True when windows can open here (SDL finds a display).
bool displayAvailable();
// Plays the game in a window until it is closed (or --frames / --seconds run out);
// returns the process exit status.
[[nodiscard]] int runWindowed(const Options& options);
