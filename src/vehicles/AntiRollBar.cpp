/*
 * Applies equal and opposite forces at two wheels, in proportion to the difference in their
 * suspension travel. onCreate checks the wheels and the body that each physics step then uses
 * without further tests.
 */
#include "vehicles/AntiRollBar.h"

#include <string>

#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"

float AntiRollBar::travel(const cv::WheelCollider& wheel) {
    cv::WheelHit hit;
    if (!wheel.getGroundHit(hit)) return 1;
    // With the contact 0.5 below the wheel's origin, radius 0.4 and suspension 0.2, the travel is
    // 0.5.
    return (-wheel.transform().inverseTransformPoint(hit.point).y - wheel.radius) / wheel.suspensionDistance;
}

void AntiRollBar::onCreate() {
    body_ = gameObject().getComponent<cv::RigidBody>();
    const std::string who = "AntiRollBar on \"" + gameObject().name() + "\": ";
    if (!WheelL || !WheelR || !body_) {
        cv::Log::error(who + "needs WheelL, WheelR and a Rigidbody on its object; the bar does nothing");
        enabled = false;
    } else if (!(WheelL->suspensionDistance > 0) || !(WheelR->suspensionDistance > 0)) {
        cv::Log::error(who +
                       "refused wheels without suspension travel (the travel is divided by it); the bar does nothing");
        enabled = false;
    }
}

void AntiRollBar::onFixedUpdate() {
    // Travels of 0.2 left and 0.6 right give -2000 at the default AntiRoll: the left side is
    // pushed up, the right side down.
    const float force = (travel(*WheelL) - travel(*WheelR)) * AntiRoll;
    if (WheelL->isGrounded())
        body_->addForceAtPosition(WheelL->transform().up() * -force, WheelL->transform().position());
    if (WheelR->isGrounded())
        body_->addForceAtPosition(WheelR->transform().up() * force, WheelR->transform().position());
}
