#pragma once
// Puts an engine together for a run of the game: components, content, stored progress,
// shared values from the command line, subsystems and the start scene.
#include <string>

#include "app/options.h"
#include "engine/render/gl/render_target.h"
#include "engine/scene/engine.h"

// Every component type the data files may name and every class-wide member of the shared
// context, room by room in the order of the rooms; only the first call does anything.
void registerGame();
// The subsystems of a run; headless runs get the silent and window-less ones.
void addEngineSystems(cv::Engine& engine, bool headless, const cv::RenderQuality& quality = {});
// The outside services of the run: the desktop backends, or the test ones when the options ask.
void installServices(cv::Engine& engine, const Options& options);
// The content folder of the run: --content when given, else in a build folder its source tree's,
// else the one installed beside the binary; empty, with one clear line in error, when there is
// none that can be read.
std::string contentDir(const Options& options, std::string& error);
// Everything before the first frame. 0 when the game is ready; otherwise the exit status
// after one clear message: 2 for a bad argument or file, 3 when a --pref could not be stored.
[[nodiscard]] int setUpGame(cv::Engine& engine, const Options& options);
