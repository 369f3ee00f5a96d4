#pragma once
// A trigger that puts whatever body enters it over the destination, keeping its height.
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

class JTeleport : public cv::Behaviour {
public:
    cv::GameObject* dest = nullptr;

    static void describe(cv::TypeBuilder<JTeleport>& t) { t.field("dest", &JTeleport::dest); }
    void onTriggerEnter(cv::Collider& other) override;
};
