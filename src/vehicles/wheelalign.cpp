/*
 * Keeps this object on the wheel collider in corresponding, setting position first and then spin
 * and steering each frame, and makes objects that touch it its children.
 */
#include "vehicles/wheelalign.h"

#include "engine/core/log.h"
#include "engine/physics/collision.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/engine.h"
#include "vehicles/wheel_mesh.h"

void wheelalign::onCreate() {
    if (!corresponding)
        cv::Log::error("wheelalign on \"" + gameObject().name() +
                       "\": no wheel collider set in corresponding; the mesh stays put");
}

void wheelalign::onUpdate() {
    if (!corresponding) return;
    placeWheelMesh(*corresponding, transform());
    // Spin accumulates over frames: 100 rpm for 0.02 s adds 12 degrees.
    rotationvalue += corresponding->rpm() * 6 * engine().clock().deltaTime();
    transform().setRotation(corresponding->transform().rotation() *
                            cv::eulerToQuat({rotationvalue, corresponding->steerAngle(), 0}));
}

void wheelalign::onContact(const cv::Collision& collision) {
    if (collision.gameObject) collision.gameObject->transform().setParent(&transform(), true);
}
