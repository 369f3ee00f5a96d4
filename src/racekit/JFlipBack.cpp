/*
 * On the key press it zeroes the body's velocity, drops pitch and roll, and keeps the heading,
 * shifted by the steering axis.
 */
#include "racekit/JFlipBack.h"

#include <cmath>

#include "engine/physics/rigid_body.h"
#include "engine/scene/engine.h"

void JFlipBack::onUpdate() {
    const cv::Input& input = engine().input();
    if (!input.keyDown("r")) return;
    if (cv::RigidBody* body = gameObject().getComponent<cv::RigidBody>()) body->setVelocity(cv::vec3(0.0f));
    cv::Transform& t = transform();
    // fmod keeps the sign, hence the correction below: a heading of 2 with the axis at -1 gives
    // -3, which becomes 357.
    float yaw = std::fmod(t.localEulerAngles().y + 5 * input.axis("Horizontal"), 360.0f);
    if (yaw < 0) yaw += 360;
    t.setLocalEulerAngles({0, yaw, 0});
    t.setLocalPosition(t.localPosition() + cv::vec3(0, 1, 0));
}
