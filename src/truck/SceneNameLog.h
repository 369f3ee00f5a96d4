#pragma once
// Writes the name of the scene it starts in to the log: marks that a run reached a scene
// whose screen has nothing else to show yet.
#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

class SceneNameLog : public cv::Behaviour {
public:
    void onStart() override { cv::Log::info("scene " + world().sceneName()); }
};
