#pragma once
// Sits on a wheel mesh: each frame the mesh follows its wheel collider (ground contact,
// steer and spin), and whatever hits the wheel becomes a child of it, keeping its place.
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

namespace cv {
class WheelCollider;
}

class wheelalign : public cv::Behaviour {
public:
    float rotationvalue = 0;  // spin, degrees
    cv::WheelCollider* corresponding = nullptr;

    static void describe(cv::TypeBuilder<wheelalign>& t) { t.field("corresponding", &wheelalign::corresponding); }

    void onCreate() override;
    void onUpdate() override;
    void onContact(const cv::Collision& collision) override;
};
