#pragma once
// A needle showing the car's gear, smoothed; turned about x by the reading.
#include "engine/scene/component_registry.h"
#include "engine/scene/ref.h"
#include "racekit/needle.h"
#include "drivetrain/JCar.h"

class JDisplayGear : public cv::Behaviour {
public:
    cv::Ref<JCar> car;
    float factor = -36;
    float reading = 0;

    static void describe(cv::TypeBuilder<JDisplayGear>& t) {
        t.field("car", &JDisplayGear::car).field("factor", &JDisplayGear::factor);
    }
    void onUpdate() override;
};
