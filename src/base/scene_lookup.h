#pragma once
// Finding what a script relies on: scene objects, their GUI elements, textures and the
// scene's settings of a field. A missing one is logged as "SCRIPT: STEP: no ... named "NAME""
// (or "the field FIELD names no object"), and only the step that needed it is skipped.
#include <string_view>

#include "engine/gui/gui_texture.h"
#include "engine/gui/texture.h"
#include "engine/scene/game_object.h"

cv::GameObject* findObject(std::string_view script, std::string_view step, std::string_view name);
// The GUI texture element of the object named name.
cv::GuiTexture* findElement(std::string_view script, std::string_view step, std::string_view name);
// A texture resource by name.
const cv::Texture* findTexture(std::string_view script, std::string_view step, std::string_view name);

// The object itself or the first one below it with that name, depth first; null when none.
cv::GameObject* findInside(cv::GameObject& root, std::string_view name);

// Logs that a step cannot run because the named object is not there.
void logMissing(std::string_view script, std::string_view step, std::string_view name);
// Logs that a step cannot run because the scene left the script's field empty.
void logUnassigned(std::string_view script, std::string_view step, std::string_view field);
