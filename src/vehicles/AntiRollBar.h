#pragma once
// Couples the suspension travel of a left and a right wheel: the difference of their travels
// times AntiRoll pushes the more compressed side up and the other down.
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

namespace cv {
class RigidBody;
class WheelCollider;
}  // namespace cv

class AntiRollBar : public cv::Behaviour {
public:
    cv::WheelCollider* WheelL = nullptr;
    cv::WheelCollider* WheelR = nullptr;
    float AntiRoll = 5000;

    static void describe(cv::TypeBuilder<AntiRollBar>& t) {
        t.field("WheelL", &AntiRollBar::WheelL)
            .field("WheelR", &AntiRollBar::WheelR)
            .field("AntiRoll", &AntiRollBar::AntiRoll);
    }

    // A wheel's travel: 0 fully compressed, 1 fully extended or in the air.
    static float travel(const cv::WheelCollider& wheel);

    void onCreate() override;
    void onFixedUpdate() override;

private:
    cv::RigidBody* body_ = nullptr;
};
