#pragma once
// The steering wheel angle: while a side is selected it grows by 20 degrees per second in
// that direction (starting again from 0 when the side changes); straight ahead returns it to 0.
#include "engine/gui/gui_texture.h"
#include "engine/scene/component.h"

class steerworking : public cv::Behaviour {
public:
    const cv::Texture* wheelTexture = nullptr;
    cv::vec4 wheelPosition{0.0f};  // GUI space rectangle: x, y, width, height
    cv::vec2 deltaPivot{0.0f};     // turning centre, from the rectangle's centre

    static void describe(cv::TypeBuilder<steerworking>& t) {
        t.field("wheelTexture", &steerworking::wheelTexture)
            .field("wheelPosition", &steerworking::wheelPosition)
            .field("deltaPivot", &steerworking::deltaPivot);
    }

    static constexpr float degreesPerSecond = 20;
    // The angle after dt seconds with the given button states.
    static float steer(float angle, bool left, bool right, bool direct, float dt);
    static float GetAngle() { return wheelAngle; }

    void onStart() override { wheelAngle = 0; }
    void onUpdate() override;
    void onGui() override;

    static float wheelAngle;  // degrees; negative is left, positive right
};
