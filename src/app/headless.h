#pragma once
#include "app/options.h"

// Runs the game without a window or sound; returns the process exit status.
[[nodiscard]] int runHeadless(const Options& options);
