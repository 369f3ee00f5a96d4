/*
 * Splits the bike's work in two: onUpdate turns the input axes into motor torque and steering,
 * while onFixedUpdate sets angular drag, turns the airborne bike and moves the wheel meshes.
 * CurSpeed and SteerAngle carry state from one frame to the next. onCreate has to run first,
 * because it finds the body and sets parked_, which the later callbacks test before using a wheel,
 * mesh or body.
 */
#include "vehicles/moto.h"

#include <string>

#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/engine.h"
#include "vehicles/wheel_mesh.h"

float moto::steeringLock(float speed, float previous) {
    // Later tests overwrite earlier ones, so the thresholds must stay in rising order: a speed of
    // 70 sets 8, then 4, and ends at 4.
    float lock = previous;
    if (speed > 30) lock = 8;
    if (speed > 60) lock = 4;
    if (speed > 100) lock = 2;
    if (speed > 150) lock = 1;
    if (speed < 30) lock = 30;
    return lock;
}

void moto::onCreate() {
    body_ = gameObject().getComponent<cv::RigidBody>();
    std::string missing;
    const std::pair<const void*, const char*> parts[] = {
        {WheelF, "WheelF"}, {WheelR, "WheelR"}, {WFmesh, "WFmesh"}, {WRmesh, "WRmesh"}, {body_, "Rigidbody"}};
    for (const auto& [part, name] : parts)
        if (!part) missing += std::string(missing.empty() ? "" : ", ") + name;
    if (missing.empty()) return;
    cv::Log::error("moto on \"" + gameObject().name() + "\": missing wheel objects: " + missing +
                   "; the bike stays parked");
    parked_ = true;
    if (body_) body_->setKinematic(true);
}

void moto::onStart() {
    if (!parked_) body_->setCenterOfMass(body_->centerOfMass() + cv::vec3(0, -0.5f, 0));
}

void moto::onUpdate() {
    if (parked_) return;
    const cv::Input& input = engine().input();
    CurSpeed = 3 * glm::length(body_->velocity());
    WheelR->setMotorTorque(Torque * input.axis("Vertical"));
    // Uses the lock worked out in the previous frame; SteerAngle starts at 0, so the first frame
    // does not steer.
    WheelF->setSteerAngle(SteerAngle * input.axis("Horizontal"));
    SteerAngle = steeringLock(CurSpeed, SteerAngle);
}

void moto::onFixedUpdate() {
    if (parked_) return;
    // At 50 or below, the last drag written stays in force.
    if (CurSpeed > 50) body_->setAngularDrag(WheelF->isGrounded() ? 8 : 3);
    if (!WheelF->isGrounded() || !WheelR->isGrounded()) {
        const cv::Input& input = engine().input();
        const float pitch = 1500 * input.axis("Vertical");
        const float roll = -550 * input.axis("Horizontal");
        if (input.key("w")) body_->addRelativeTorque({pitch, 0, 0});
        if (input.key("s")) body_->addRelativeTorque({pitch, 0, 0});
        if (input.key("d")) body_->addRelativeTorque({0, 0, roll});
        if (input.key("a")) body_->addRelativeTorque({0, 0, roll});
    }
    followWheel(*WheelF, *WFmesh, RotVal1);
    followWheel(*WheelR, *WRmesh, RotVal2);
}

void moto::followWheel(cv::WheelCollider& wheel, cv::Transform& mesh, float& spin) {
    placeWheelMesh(wheel, mesh);
    mesh.setRotation(wheel.transform().rotation() * cv::eulerToQuat({spin, wheel.steerAngle(), 0}));
    // Added after the rotation is set, so it shows on the next call: 60 rpm over 0.02 s adds 60 *
    // 6 * 0.02 = 7.2 degrees.
    spin += wheel.rpm() * 6 * engine().clock().deltaTime();
}
