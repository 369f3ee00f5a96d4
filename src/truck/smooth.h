#pragma once
// A simpler follow camera with an elapsed-time display, for scenes that carry it instead of
// newsmoothfollow. It follows slowly for its first five seconds, then closely.
#include "engine/gui/font.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

class smooth : public cv::Behaviour {
public:
    float smooth1 = 6;
    cv::Transform* player = nullptr;
    cv::vec3 relCameraPos{0.0f};
    const cv::Font* myFont = nullptr;

    static void describe(cv::TypeBuilder<smooth>& t) {
        t.field("smooth1", &smooth::smooth1)
            .field("player", &smooth::player)
            .field("relCameraPos", &smooth::relCameraPos)
            .field("myFont", &smooth::myFont);
    }

    void onStart() override;
    void onFixedUpdate() override;
    void onGui() override;

    static float startTime;

private:
    cv::Routine slowStart();
    cv::vec3 target_{0.0f};  // where the camera heads, worked out in the last step
};
