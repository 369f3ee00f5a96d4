/*
 * Integrates the steering flags of multitouch into a static wheel angle and draws the wheel turned
 * by it. Drawing stops while the controls panel is hidden, but the angle keeps updating.
 */
#include "controls/steerworking.h"

#include "controls/multitouch.h"
#include "engine/gui/gui_system.h"
#include "engine/scene/engine.h"

float steerworking::steer(float angle, bool left, bool right, bool direct, float dt) {
    if (left) {
        // Opposite lock is dropped at once: from 12 degrees, a left step of 0.1 s gives 0 - 2 =
        // -2.
        if (angle > 0) angle = 0;
        angle -= degreesPerSecond * dt;
    }
    if (right) {
        if (angle < 0) angle = 0;
        angle += degreesPerSecond * dt;
    }
    // Tested last, so it overrides either side.
    if (direct) angle = 0;
    return angle;
}

void steerworking::onUpdate() {
    const float dt = engine().clock().deltaTime();
    wheelAngle = steer(wheelAngle, multitouch::left, multitouch::right, multitouch::direct, dt);
}

void steerworking::onGui() {
    const cv::GameObject* panel = multitouch::controls.get();
    cv::GuiSystem* gui = cv::GuiSystem::current();
    if (!gui || !wheelTexture || !panel || !panel->activeInHierarchy()) return;
    const cv::GuiMatrix saved = gui->matrix();
    const cv::vec2 centre(wheelPosition.x + wheelPosition.z / 2, wheelPosition.y + wheelPosition.w / 2);
    gui->rotateAroundPivot(wheelAngle, centre + deltaPivot);
    gui->drawTexture({wheelPosition.x, wheelPosition.y, wheelPosition.z, wheelPosition.w}, wheelTexture);
    gui->setMatrix(saved);
}
