/*
 * Moves the body behind an entering collider to dest's x and z, lifted 0.1 above its present
 * height; colliders without a body are ignored.
 */
#include "racekit/JTeleport.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

void JTeleport::onTriggerEnter(cv::Collider& other) {
    cv::RigidBody* body = other.attachedRigidbody();
    if (!dest || !body) return;
    cv::Transform& t = body->transform();
    const cv::vec3 to = dest->transform().position();
    t.setPosition({to.x, t.position().y + 0.1f, to.z});
}
