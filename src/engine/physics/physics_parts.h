#pragma once
// What the parts of the physics world share: the Bullet objects of one world and the helpers
// that map Bullet's objects back to ours. Only src/engine/physics includes this.
#include <btBulletDynamicsCommon.h>
#include <memory>
#include <vector>

#include "engine/physics/body_record.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/wheel_collider.h"

namespace cv {

inline BodyRecord* recordOf(const btCollisionObject* object) {
    return object ? static_cast<BodyRecord*>(object->getUserPointer()) : nullptr;
}

inline Collider* colliderOf(const btCollisionObject* object, int part) {
    const BodyRecord* r = recordOf(object);
    return r ? r->colliderAt(part) : nullptr;
}

// Sum of the revisions of a transform and its parents: changes whenever its world pose may have.
inline unsigned long chainStamp(const Transform& t, const Transform* stopAt = nullptr) {
    unsigned long sum = 0;
    for (const Transform* p = &t; p && p != stopAt; p = p->parent()) sum += p->revision() + 1;
    return sum;
}

inline unsigned long partStamp(const Collider& c, const Transform& body) {
    return chainStamp(c.transform(), &body) * 2 + (c.gameObject().activeInHierarchy() ? 1 : 0);
}

// Whether the shape is a box or a compound of boxes only.
inline bool madeOfBoxes(const btCollisionShape& shape) {
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) return true;
    if (!shape.isCompound()) return false;
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        if (compound.getChildShape(i)->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    return true;
}

// Lets Bullet pair two objects only when the world's rules allow it, and no more pairs than
// kMostPairs at once: bodies heaped inside each other by the thousand would pair each with
// each, gigabytes of contacts, so past the bound new overlaps pass through each other (said once).
struct PairFilter : btOverlapFilterCallback {
    static constexpr int kMostPairs = 10000;
    const PhysicsWorld* world = nullptr;
    const btOverlappingPairCache* pairs = nullptr;
    mutable bool boundSaid = false;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// Bullet's world, except that a step does not work out again the bounds of fixed objects
// (static colliders and triggers): they change only when a script moves one, and the world
// then sets them. Left alone, they settle in the broadphase's tree of fixed objects, which the
// moving ones are paired against once a step (see PhysicsWorld's constructor).
struct DynamicsWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override;

protected:
    // Bullet walks every object of the world for these; only its moving bodies take part.
    void saveKinematicState(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;
    void predictUnconstraintMotion(btScalar timeStep) override;
};

// A box collider of an object, in the object's frame: the way into the box's own frame (no
// turning on the way when aligned, as most parts of a body are), the box's axes, its half size
// and its part of the object's compound (-1 outside one).
struct BoxPart {
    btTransform toBox;
    bool aligned;
    btMatrix3x3 axes;
    btVector3 half;
    int part;
};

// Bullet's solver with room for a full load's contacts made up front: Bullet grows some of its
// lists to the exact count each time a step has more contacts than any before, so a drive
// would allocate whenever the crates knocked together a little harder than yet.
struct Solver : btSequentialImpulseConstraintSolver {
    Solver();
};

// What the box-on-boxes tests of one world keep for those to come (boxes_collision.cpp).
struct BoxOnBoxesRoom;

// Makes the test of a box against a body made only of boxes (boxes_collision.cpp); any other
// compound goes to Bullet's own test.
struct BoxOnBoxesCreateFunc : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithmCreateFunc* bulletsOwn = nullptr;
    std::shared_ptr<BoxOnBoxesRoom> room;  // shared by both pair orders
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
};
// Has the dispatcher use them for box and compound pairs, either way round.
void useBoxOnBoxes(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config, BoxOnBoxesCreateFunc& first,
                   BoxOnBoxesCreateFunc& second);

struct BulletParts {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    BoxOnBoxesCreateFunc boxOnBoxes, boxesOnBox;
    btDbvtBroadphase broadphase;
    Solver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    std::vector<WheelCollider::BumpStop> bumpStops;
    std::vector<btVector3> rayEnds;  // room for the rays cast onto one body
    std::vector<btCollisionObject*> nearbyObjects;
    std::vector<BoxPart> targetBoxes;
    // Room for the wheels' suspension rays, one each.
    std::vector<RayQuery> wheelRays;
    std::vector<RaycastHit> wheelHits;
    std::vector<const BodyRecord*> wheelGrounds;
    std::vector<BodyRecord*> wheelBodies;
    std::vector<RigidBody*> wheelOwners;  // each wheel's attachedRigidbody, found once a step
    bool aabbsStale = false;
    int fixedLeaves = 0;  // objects in the broadphase's fixed tree after the last step
    int tidyLeaves = 0;   // the fewest it held since it was last built from the top
};

// Friction and bounciness of two touching colliders, for Bullet's contact callback.
bool combineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1);

// Where Bullet keeps the record's object: a body at its centre of mass, a collider at its centre.
inline btTransform recordPose(const BodyRecord& r) {
    const Transform& t = r.object.transform();
    if (r.kind == BodyRecord::Kind::Body) {
        const quat rot = t.rotation();
        return toBt(t.position() + rot * r.com, rot);
    }
    return toBt(t.transformPoint(r.collider->center), t.rotation());
}

}  // namespace cv
