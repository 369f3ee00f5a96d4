#pragma once
// A suspended wheel on the nearest rigid body above it; see wheel_collider.cpp for the
// suspension, slip and force model.
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

class btRigidBody;

namespace cv {

class Collider;
class PhysicsWorld;
class RigidBody;
struct BodyRecord;
struct RayQuery;
struct RaycastHit;

// Tyre force against slip: rises from (0, 0) to the extremum, eases to the asymptote and
// stays flat beyond; every value is multiplied by stiffness.
struct WheelFrictionCurve {
    float extremumSlip = 1;
    float extremumValue = 20000;
    float asymptoteSlip = 2;
    float asymptoteValue = 10000;
    float stiffness = 1;

    float evaluate(float slip) const;
};

struct JointSpring {
    float spring = 35000;         // newtons per metre of compression past the rest position
    float damper = 4500;          // newtons per metre per second of compression speed
    float targetPosition = 0.5f;  // rest position along the travel: 1 fully extended, 0 fully compressed
};

struct WheelHit {
    vec3 point{0.0f};
    vec3 normal{0, 1, 0};
    vec3 forwardDir{0, 0, 1};
    vec3 sidewaysDir{1, 0, 0};
    float force = 0;         // suspension force, newtons
    float forwardSlip = 0;   // m/s; positive while braking, negative while spinning up
    float sidewaysSlip = 0;  // m/s along sidewaysDir
    Collider* collider = nullptr;
};

class WheelCollider : public Component {
public:
    vec3 center{0.0f};  // wheel centre at full compression, in the object's frame
    float radius = 0.5f;
    float suspensionDistance = 0.3f;
    JointSpring suspensionSpring;
    float mass = 20;
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction;
    // Rolling resistance: a force of this share of the wheel's load against its rolling,
    // so a vehicle left to roll comes to rest (0: none; road tyres are about 0.01).
    float rollingResistance = 0;

    static void describe(TypeBuilder<WheelCollider>& t);

    float motorTorque() const { return motorTorque_; }
    void setMotorTorque(float newtonMetres);
    float brakeTorque() const { return brakeTorque_; }
    void setBrakeTorque(float newtonMetres);
    float steerAngle() const { return steerAngle_; }  // degrees about the object's up, positive to the right
    void setSteerAngle(float degrees);

    float rpm() const;  // turns per minute, positive rolling forwards
    bool isGrounded() const { return grounded_; }
    bool getGroundHit(WheelHit& hit) const;
    // Where the wheel is drawn: centre moved down by the suspension, turned by steer and spin.
    void getWorldPose(vec3& position, quat& rotation) const;
    RigidBody* attachedRigidbody() const;

    void onCreate() override;
    void onDestroy() override;

    // One contact that keeps a wheel from sinking below full compression.
    struct BumpStop {
        btRigidBody* body;
        btRigidBody* ground;  // a dynamic body under the wheel, else null
        vec3 bodyArm, groundArm, axis;
        float inverseMass;   // along the axis at that point, both bodies together
        float targetSpeed;   // along the axis
        float gravitySpeed;  // what gravity adds along the axis this step
        float impulse;
        WheelCollider* wheel;
    };

private:
    friend class PhysicsWorld;
    // Sets the wheel off the ground and fills query with its suspension ray; returns the record
    // of the body the wheel may push, else null (the wheel is off and casts nothing). rb: the
    // wheel's body (attachedRigidbody), found once a step.
    BodyRecord* groundRay(const PhysicsWorld& world, RigidBody* rb, RayQuery& query);
    // Takes what the suspension ray met as the ground under the wheel.
    void touchGround(const RaycastHit& ground, const BodyRecord* groundRecord);
    // Suspension and tyre impulses for this step; adds a bump stop at full compression.
    void drive(BodyRecord& body, float dt, BumpStop* bumpStop, bool& needsBumpStop);

    float motorTorque_ = 0;
    float brakeTorque_ = 0;
    float steerAngle_ = 0;
    float angularVelocity_ = 0;  // radians per second
    float spinAngle_ = 0;        // degrees
    float extension_ = 0;        // current travel below full compression
    bool grounded_ = false;
    WheelHit hit_;
    btRigidBody* groundBody_ = nullptr;
};

}  // namespace cv
