#pragma once
// What the physics world keeps for one Bullet collision object: a rigid body with the
// compound of its colliders, or one fixed or trigger collider on its own.
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btMotionState.h>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/rigid_body.h"

class btCompoundShape;
class btCollisionShape;

namespace cv {

class Collider;
class GameObject;
// Hands a kinematic body the pose its transform asked for.
struct KinematicTarget : btMotionState {
    btTransform pose = btTransform::getIdentity();
    void getWorldTransform(btTransform& out) const override { out = pose; }
    void setWorldTransform(const btTransform&) override {}
};

struct BodyRecord {
    enum class Kind { Body, Fixed, Trigger };

    BodyRecord(Kind k, std::uint32_t recordId, GameObject& follows);
    ~BodyRecord();
    BodyRecord(const BodyRecord&) = delete;
    BodyRecord& operator=(const BodyRecord&) = delete;

    // The collider of a shape part (the child index Bullet reports for a body's compound).
    Collider* colliderAt(int part) const;
    bool isTrigger() const { return kind == Kind::Trigger; }
    // Moved by the simulation (a body that is not kinematic).
    bool isDynamic() const { return kind == Kind::Body && !rigidBody->isKinematic(); }
    int layer() const;

    Kind kind;
    std::uint32_t id;
    GameObject& object;                // whose pose this record follows or sets
    RigidBody* rigidBody = nullptr;    // Body: its component; otherwise the body the collider belongs to
    Collider* collider = nullptr;      // Fixed and Trigger: the one collider
    std::vector<Collider*> colliders;  // Body: the compound's parts, in order
    std::vector<Collider*> pendingParts;
    std::vector<unsigned long> partStamps;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape emptyShape;
    KinematicTarget kinematicTarget;
    std::unique_ptr<btRigidBody> bt;
    bool inWorld = false;
    bool shapeDirty = true;
    int layerInWorld = 0;
    unsigned long poseStamp = ~0ul;
    vec3 com{0.0f};  // centre of mass in the object's unscaled frame
    vec3 velocityBeforeStep{0.0f};
    int groundedWheels = 0;
    bool runawayLogged = false;
    bool boundsSettled = false;  // fixed, trigger or kinematic: Bullet holds its bounds as a step would work them out
    BodyRecord* carrier = nullptr;                       // Body riding on another (RigidBody::rideOn)
    btTransform onCarrier = btTransform::getIdentity();  // riding: its pose in the carrier's, centres of mass
    btVector3 bearing{
        0, 0, 0};  // riding: the force it bears on its carrier with (its weight, and its pull as the carrier speeds up)
    unsigned long carrierStamp = ~0ul;  // riding: the carrier's transform's stamp when the rider was last placed
    bool boundsStale = false;           // riding: placed since Bullet last worked out its bounds
};

}  // namespace cv
