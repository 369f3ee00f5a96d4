#pragma once
// A keyboard motorbike: the rear wheel drives on the "Vertical" axis, the front wheel steers
// on "Horizontal" with a lock that narrows as the speed rises, W, S, A and D turn the bike
// while a wheel is off the ground, and the wheel meshes follow the wheel colliders.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

namespace cv {
class RigidBody;
class WheelCollider;
}  // namespace cv

class moto : public cv::Behaviour {
public:
    cv::Transform* CoM = nullptr;
    float CurSpeed = 0;
    float MaxSpeed = 400;
    float MinSpeed = 0;
    std::vector<int> Gears{15, 30, 60, 120, 240, 350, 400};
    int CurGear = 0;
    float Torque = 500;
    float MaxTorque = 1000;
    float Freno = -20;
    cv::WheelCollider* WheelF = nullptr;
    cv::WheelCollider* WheelR = nullptr;
    cv::Transform* WFmesh = nullptr;
    cv::Transform* WRmesh = nullptr;
    float SteerAngle = 0;
    float RotVal1 = 0;
    float RotVal2 = 0;

    static void describe(cv::TypeBuilder<moto>& t) {
        t.field("CoM", &moto::CoM)
            .field("Torque", &moto::Torque)
            .field("WheelF", &moto::WheelF)
            .field("WheelR", &moto::WheelR)
            .field("WFmesh", &moto::WFmesh)
            .field("WRmesh", &moto::WRmesh);
    }

    // The steering lock for the next frame at this speed; previous at exactly 30.
    static float steeringLock(float speed, float previous);
    bool parked() const { return parked_; }

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onFixedUpdate() override;

private:
    void followWheel(cv::WheelCollider& wheel, cv::Transform& mesh, float& spin);
    cv::RigidBody* body_ = nullptr;
    bool parked_ = false;
};
