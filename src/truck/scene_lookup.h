#pragma once
// Finding the scene objects a script relies on. A missing one is logged with the script,
// the step that needed it and the name, and only that step is skipped.
#include <string_view>

#include "platform/scene/game_object.h"

cv::GameObject* findObject(std::string_view script, std::string_view step, std::string_view name);

// The object itself or the first one below it with that name, depth first; null when none.
cv::GameObject* findInside(cv::GameObject& root, std::string_view name);

// Logs that a step cannot run because the named object is not there.
void logMissing(std::string_view script, std::string_view step, std::string_view name);
// Logs that a step cannot run because the scene left the script's field empty.
void logUnassigned(std::string_view script, std::string_view step, std::string_view field);
