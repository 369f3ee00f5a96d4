#pragma once
// A needle showing the car's drive (front, all or back), smoothed; turned about x by the reading.
#include "engine/scene/component_registry.h"
#include "engine/scene/ref.h"
#include "racekit/needle.h"
#include "drivetrain/JCar.h"

class JDisplayDrive : public cv::Behaviour {
public:
    cv::Ref<JCar> car;
    float factor = 51;
    float reading = 0;

    static void describe(cv::TypeBuilder<JDisplayDrive>& t) {
        t.field("car", &JDisplayDrive::car).field("factor", &JDisplayDrive::factor);
    }
    void onUpdate() override;
};
