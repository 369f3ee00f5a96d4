#pragma once
// A goods item: touching the platform or a dead point loses it, once.
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

class Objhit : public cv::Behaviour {
public:
    bool hitground = false;  // already counted as lost

    static void describe(cv::TypeBuilder<Objhit>& t) { t.field("hitground", &Objhit::hitground); }
    void onContact(const cv::Collision& collision) override;
};
