#pragma once
// A simulated body on a scene object: dynamic (moved by the simulation), kinematic
// (follows its transform and pushes dynamic bodies) or, without any, its colliders are
// fixed. Colliders on the object and below it make up its shape.
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

namespace cv {

struct BodyRecord;

enum class ForceMode {
    Force,           // newtons, over the step
    Acceleration,    // metres per second squared, whatever the mass
    Impulse,         // newton seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
};

class RigidBody : public Component {
public:
    static void describe(TypeBuilder<RigidBody>& t) {
        t.field("mass", &RigidBody::mass_, Bounds<float>{0.01f, 1e6f})
            .field("drag", &RigidBody::drag_, Bounds<float>{0, 1000})
            .field("angularDrag", &RigidBody::angularDrag_, Bounds<float>{0, 1000})
            .field("useGravity", &RigidBody::useGravity_)
            .field("isKinematic", &RigidBody::isKinematic_)
            .field("maxAngularVelocity", &RigidBody::maxAngularVelocity_, Bounds<float>{0, 10000});
    }

    float mass() const { return mass_; }
    void setMass(float kilograms);
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool on);
    float maxAngularVelocity() const { return maxAngularVelocity_; }  // radians per second
    void setMaxAngularVelocity(float radiansPerSecond);

    // In the body's own frame (position and rotation of its object, without scale).
    vec3 centerOfMass() const;
    void setCenterOfMass(const vec3& local);
    void resetCenterOfMass();
    vec3 worldCenterOfMass() const;

    vec3 velocity() const;
    void setVelocity(const vec3& v);
    vec3 angularVelocity() const;  // radians per second, world frame
    void setAngularVelocity(const vec3& w);
    vec3 pointVelocity(const vec3& worldPoint) const;

    void addForce(const vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const vec3& force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const vec3& force, const vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(const vec3& torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const vec3& torque, ForceMode mode = ForceMode::Force);

    // Moves the body and its object together (kinematic bodies sweep there in the next step).
    void movePosition(const vec3& position);
    void moveRotation(const quat& rotation);

    bool isSimulated() const;  // in the running simulation (registered and active)
    // The box round its colliders in the body's own frame; false while it has none in the simulation.
    bool localBounds(vec3& low, vec3& high) const;

    // Riding: the body goes along with carrier as if fixed to it where it is now, out of the
    // simulation (a load at rest on a moving vehicle costs next to nothing), its weight bearing
    // on the carrier there. It is woken, and simulated again from the carrier's velocity where
    // it is, by stopRiding(), by any body other than the carrier coming near it, by a push
    // (velocity, force), by a move of its transform away from its place on the carrier, or when
    // either body leaves the simulation or changes kind. False (and nothing done) unless both
    // are simulated, this body is dynamic and carries nothing, the carrier rides on nothing,
    // and the riders of a dynamic carrier weigh at most half as much as it does.
    bool rideOn(const RigidBody& carrier);
    void stopRiding();
    bool isRiding() const;
    // Puts the bodies riding on this one where its transform puts them now (a script moved it),
    // as the world does before a step or a query.
    void placeRiders() const;
    BodyRecord* record() const { return record_; }

    void onCreate() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    void applyAll();

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    float maxAngularVelocity_ = 7;
    bool centerOfMassSet_ = false;
    vec3 centerOfMass_{0.0f};
    vec3 pendingVelocity_{0.0f};
    vec3 pendingAngularVelocity_{0.0f};
    BodyRecord* record_ = nullptr;
};

}  // namespace cv
