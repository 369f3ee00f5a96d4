/*
 * Turns one hard contact into a launch: the object is lifted, its body is freed and pushed along
 * the relative velocity and upwards, and the script disables itself.
 */
#include "racekit/JCollateralDamage.h"

#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"

void JCollateralDamage::onContact(const cv::Collision& collision) {
    const cv::vec3 v = collision.relativeVelocity;
    const float speed = glm::length(v);
    if (speed <= impactFactor) return;
    const cv::vec3 lift(0, yOffset, 0);
    transform().setPosition(transform().position() + lift);
    if (cv::RigidBody* body = gameObject().getComponent<cv::RigidBody>()) {
        // Forces don't move a kinematic body, so it is freed before they are added.
        body->setKinematic(false);
        // The contact point is raised by the same lift as the object, which keeps the push at the
        // spot that was hit.
        const cv::vec3 at =
            collision.contacts.empty() ? transform().position() : collision.contacts.front().point + lift;
        body->addForceAtPosition(v * forceFactor, at);
        body->addForce({0, speed, 0});
    }
    enabled = false;  // reacts once: the engine has no way to take a script off its object
}
