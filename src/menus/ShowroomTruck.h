#pragma once
// A showroom model that looks exactly like a truck template: when it is created it copies
// the template's objects with their transforms and meshes only (no bodies, colliders,
// sounds or scripts) under its own object, so the showroom follows the template's look.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

class ShowroomTruck : public cv::Behaviour {
public:
    std::string truckTemplate;

    static void describe(cv::TypeBuilder<ShowroomTruck>& t) { t.field("truckTemplate", &ShowroomTruck::truckTemplate); }

    void onCreate() override;
};
