#pragma once
// One line on what a headless run did, for a player reading a terminal: for a level, its
// result, the time on its clock and the goods on the truck ("Level 1 completed in 0:38 with
// 3 of 3 goods on the truck."); otherwise how long it ran and the screen it ended on.
#include <string>

#include "engine/scene/engine.h"

std::string runSummary(cv::Engine& engine, double secondsRun);
