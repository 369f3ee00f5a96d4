#pragma once
// An arrow on the car that turns towards the finish line's next target each frame.
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/ref.h"
#include "racekit/JFinish.h"
#include "drivetrain/JCar.h"

class JShowDirection : public cv::Behaviour {
public:
    cv::Ref<JFinish> finish;
    cv::Ref<JCar> car;

    static void describe(cv::TypeBuilder<JShowDirection>& t) {
        t.field("finish", &JShowDirection::finish).field("car", &JShowDirection::car);
    }
    void onUpdate() override;
};
