#pragma once
// A needle showing the car's gear mode (automatic or manual), smoothed; turned about x by the reading.
#include "engine/scene/component_registry.h"
#include "engine/scene/ref.h"
#include "racekit/needle.h"
#include "drivetrain/JCar.h"

class JDisplayGearMode : public cv::Behaviour {
public:
    cv::Ref<JCar> car;  // the player truck or a race car
    float factor = 35;
    float reading = 0;

    static void describe(cv::TypeBuilder<JDisplayGearMode>& t) {
        t.field("car", &JDisplayGearMode::car).field("factor", &JDisplayGearMode::factor);
    }
    void onUpdate() override;
};
