/*
 * Draws a picture turned about its centre and lets a pointer drag change its angle. onStart
 * derives the rectangle and pivot from the object's local position, and onGui needs both for
 * hit-testing and drawing. The angle is static, so it is shared by all instances.
 */
#include "controls/steering.h"

#include <cmath>

#include "engine/gui/gui_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDegreesPerRadian = 57.29578f;

float angleOf(cv::vec2 v) { return std::atan2(v.y, v.x); }

}  // namespace

void steering::onStart() {
    const cv::vec3 local = transform().localPosition();
    pos = {local.x, local.y};
    rect = {pos.x - size.x / 2, pos.y - size.y / 2, size.x, size.y};
    pivot = {rect.x + rect.z / 2, rect.y + rect.w / 2};
}

void steering::onGui() {
    const cv::Input& input = engine().input();
    if (input.touchCount() > 0 && input.touches()[0].phase == cv::TouchPhase::Moved) {
        const cv::vec2 movement = input.touches()[0].deltaPosition;
        const cv::vec2 d = movement - pivot;
        if (movement.y < 0) {
            rotating = true;
            initialMouseAngle = angleOf(d) - angle * kPi / 180;
        } else if (movement.y > 0) {
            angle = (angleOf(d) - initialMouseAngle) * kDegreesPerRadian;
        }
    }
    const cv::vec2 pointer = input.pointerPosition();
    // Flips the pointer, measured from the bottom, to GUI space, measured from the top: on a
    // 600-pixel screen, y 100 becomes 500.
    const cv::vec2 m(pointer.x, static_cast<float>(engine().screen().height) - pointer.y);
    const cv::vec2 v = m - pivot;
    const cv::GuiRect area{rect.x, rect.y, rect.z, rect.w};
    if (input.pointerDown() && area.contains(m)) {
        rotating = true;
        // Remembers the grab offset so the picture does not jump: grabbed at 90 degrees with angle
        // 30 the offset is 60, and dragging to 100 gives 40.
        initialMouseAngle = angleOf(v) - angle * kPi / 180;
    } else if (input.pointerHeld() && rotating) {
        angle = (angleOf(v) - initialMouseAngle) * kDegreesPerRadian;
    } else if (input.pointerUp()) {
        angle = 0.1f;
        rotating = false;
    }
    cv::GuiSystem* gui = cv::GuiSystem::current();
    if (!gui || !texture) return;
    const cv::GuiMatrix saved = gui->matrix();
    gui->rotateAroundPivot(angle, pivot);
    gui->drawTexture(area, texture);
    // Without this, whatever is drawn next would be rotated too.
    gui->setMatrix(saved);
}
