#pragma once
// A steering-wheel picture the player can turn by dragging; its angle steers nothing.
#include "engine/gui/gui_texture.h"
#include "engine/scene/component.h"

class steering : public cv::Behaviour {
public:
    const cv::Texture* texture = nullptr;
    cv::vec2 size{128, 128};
    cv::vec2 pos{0.0f};   // centre, from the object's local position
    cv::vec4 rect{0.0f};  // GUI space: x, y, width, height
    cv::vec2 pivot{0.0f};
    bool rotating = false;        // a drag began on the picture
    float initialMouseAngle = 0;  // radians

    static void describe(cv::TypeBuilder<steering>& t) {
        t.field("texture", &steering::texture).field("size", &steering::size);
    }

    void onStart() override;
    void onGui() override;

    static float angle;  // degrees; kept from run to run
};
