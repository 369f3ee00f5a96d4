#pragma once
// A needle showing the car's engine speed while the engine runs, smoothed; turned about y by the reading.
#include "engine/scene/component_registry.h"
#include "engine/scene/ref.h"
#include "racekit/needle.h"
#include "drivetrain/JCar.h"

class JDisplayRPM : public cv::Behaviour {
public:
    cv::Ref<JCar> car;
    float factor = 0.0372f;
    float reading = 0;

    static void describe(cv::TypeBuilder<JDisplayRPM>& t) {
        t.field("car", &JDisplayRPM::car).field("factor", &JDisplayRPM::factor);
    }
    void onUpdate() override;
};
