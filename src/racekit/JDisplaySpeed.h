#pragma once
// The speedometer needle (turned about y by the speed, unsmoothed) and the odometer's digit
// wheels, lowest digit first: the lowest wheel shows hundreds of distance units, and a
// wheel turns on with the one below it while that one passes from 9 to 0.
#include <span>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/ref.h"
#include "drivetrain/JCar.h"

class JDisplaySpeed : public cv::Behaviour {
public:
    cv::Ref<JCar> car;
    float factor = 1.2f;
    std::vector<cv::Transform*> dials;

    static void describe(cv::TypeBuilder<JDisplaySpeed>& t) {
        t.field("car", &JDisplaySpeed::car)
            .field("factor", &JDisplaySpeed::factor)
            .field("dials", &JDisplaySpeed::dials);
    }
    void onUpdate() override;

    // What each wheel shows (digit plus its turn towards the next) at this distance.
    static void dialValues(float totalDistance, std::span<float> values);
};
