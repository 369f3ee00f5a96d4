#include "vehicles/wheel_mesh.h"

#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scene/transform.h"

bool placeWheelMesh(const cv::WheelCollider& wheel, cv::Transform& mesh, float scale) {
    const cv::Transform& t = wheel.transform();
    const cv::vec3 centre = t.transformPoint(wheel.center);
    const cv::vec3 up = t.up();
    cv::RayQuery query;
    query.origin = centre;
    query.direction = -up;
    query.maxDistance = (wheel.suspensionDistance + wheel.radius) * scale;
    query.layerMask = cv::kDefaultRaycastLayers;
    query.hitTriggers = false;
    query.ignoreBody = wheel.attachedRigidbody();
    cv::RaycastHit hit;
    cv::PhysicsWorld* physics = cv::PhysicsWorld::of(wheel);
    if (physics && physics->raycast(query, hit)) {
        mesh.setPosition(hit.point + up * wheel.radius * scale);
        return true;
    }
    mesh.setPosition(centre - up * wheel.suspensionDistance * scale);
    return false;
}
