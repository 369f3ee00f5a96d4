#pragma once
// Now and then (two chances in a thousand each physics step) plays one of its bird sounds
// on its object's sound source, when that is quiet.
#include <random>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

class JBird : public cv::Behaviour {
public:
    std::vector<std::string> sounds;  // sound clip names

    static void describe(cv::TypeBuilder<JBird>& t) { t.field("sounds", &JBird::sounds); }
    void onFixedUpdate() override;

    // Made once, seeded from the game's random source (so --seed repeats it).
    static std::minstd_rand& random();
};
