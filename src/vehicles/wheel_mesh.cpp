/*
 * Places a wheel mesh from the collider's ground hit and reports whether there was one; only the
 * position is written, so callers set the rotation themselves.
 */
#include "vehicles/wheel_mesh.h"

#include "engine/physics/wheel_collider.h"
#include "engine/scene/transform.h"

bool placeWheelMesh(const cv::WheelCollider& wheel, cv::Transform& mesh, float scale) {
    const cv::Transform& t = wheel.transform();
    const cv::vec3 up = t.up();
    cv::WheelHit hit;
    if (wheel.getGroundHit(hit)) {
        mesh.setPosition(hit.point + up * wheel.radius * scale);
        return true;
    }
    mesh.setPosition(t.transformPoint(wheel.center) - up * wheel.suspensionDistance * scale);
    return false;
}
