#pragma once
// The level check: opens every level headless and reports everything each one lacks for a fair
// run: the objects its scripts look up by name, a road under the whole centre line with the
// "Destination" gate at its end, no scenery standing on the road, and the table's goods
// resting on the truck's bed until Start.
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/scene/engine.h"

// The problems of the level scene open in engine (level `level`, loaded a moment ago and not
// yet started); empty when there are none. Runs the scene for a few seconds.
[[nodiscard]] std::vector<std::string> levelProblems(cv::Engine& engine, int level);

// --check-levels: every level of the level rules, each in an engine of its own; prints "LEVELn: problem"
// for every problem of every level and a closing count. Exit status 0, or 1 with problems.
[[nodiscard]] int runLevelCheck(const Options& options);
