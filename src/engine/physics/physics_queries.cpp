// Ray casts against the world.
#include "engine/physics/physics_parts.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/mesh_ray_grid.h"
#include "engine/physics/rigid_body.h"

namespace cv {
namespace {

// Ray casts go no further than this, so Bullet's bounds stay finite.
constexpr float kLongestRay = 100000;

// Whether the ray may hit the object of this record at all.
bool mayHit(const RayQuery& query, const BodyRecord* r) {
    if (!r || (r->isTrigger() && !query.hitTriggers)) return false;
    return !(query.ignoreBody && r->rigidBody == query.ignoreBody);
}

struct RayCallback : btCollisionWorld::RayResultCallback {
    explicit RayCallback(const RayQuery& q) : query(q) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return mayHit(query, recordOf(static_cast<btCollisionObject*>(proxy->m_clientObject)));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const BodyRecord* r = recordOf(result.m_collisionObject);
        const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
        Collider* c = r ? r->colliderAt(part) : nullptr;
        if (!c || !(layerBit(c->gameObject().layer()) & query.layerMask)) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        collider = c;
        record = r;
        return result.m_hitFraction;
    }
    const RayQuery& query;
    btVector3 normal{0, 1, 0};
    Collider* collider = nullptr;
    const BodyRecord* record = nullptr;
};

}  // namespace

namespace {

// A ray that can be cast: finite, with a direction and a length (a non-finite one is logged).
bool castable(const RayQuery& query) {
    const float length = std::min(query.maxDistance, kLongestRay);
    if (isFinite(query.origin) && isFinite(query.direction) && glm::length(query.direction) >= 1e-12f && length > 0)
        return true;
    if (!isFinite(query.origin) || !isFinite(query.direction))
        Log::error("raycast refused: the ray's origin or direction is not a finite number");
    return false;
}

}  // namespace

bool PhysicsWorld::raycast(const RayQuery& query, RaycastHit& hit) {
    if (!castable(query)) return false;
    prepare();
    return castRay(query, hit);
}

void PhysicsWorld::raycastAll(std::span<const RayQuery> queries, std::span<RaycastHit> hits) {
    prepare();
    for (size_t i = 0; i < queries.size() && i < hits.size(); ++i) {
        hits[i] = RaycastHit{};
        if (castable(queries[i])) castRay(queries[i], hits[i]);
    }
}

void PhysicsWorld::raycastAllOnto(const RigidBody& body, std::span<const RayQuery> queries,
                                  std::span<RaycastHit> hits) {
    prepare();
    const size_t count = std::min(queries.size(), hits.size());
    for (size_t i = 0; i < count; ++i) hits[i] = RaycastHit{};
    if (body.record_ && body.record_->inWorld) castRaysOnto(*body.record_, queries.first(count), hits.first(count));
}

namespace {

struct RayEnds {
    explicit RayEnds(const RayQuery& query)
        : length(std::min(query.maxDistance, kLongestRay)),
          to(query.origin + glm::normalize(query.direction) * length),
          from(btMatrix3x3::getIdentity(), toBt(query.origin)),
          toPose(btMatrix3x3::getIdentity(), toBt(to)) {}
    float length;
    vec3 to;
    btTransform from;
    btTransform toPose;
};

bool fill(const RayQuery& query, const RayEnds& ray, const RayCallback& callback, RaycastHit& hit) {
    if (!callback.collider) return false;
    hit.distance = callback.m_closestHitFraction * ray.length;
    hit.point = query.origin + glm::normalize(query.direction) * hit.distance;
    hit.normal = glm::normalize(toGlm(callback.normal));
    hit.collider = callback.collider;
    hit.gameObject = &callback.collider->gameObject();
    hit.rigidbody = callback.record->rigidBody;
    return true;
}

const btCompoundShape* compoundOf(const btCollisionObject& object) {
    const btCollisionShape* shape = object.getCollisionShape();
    return shape->isCompound() ? static_cast<const btCompoundShape*>(shape) : nullptr;
}

int partCount(const btCollisionObject& object) {
    const btCompoundShape* compound = compoundOf(object);
    return compound ? compound->getNumChildShapes() : 1;
}

const btCollisionShape& partShape(const btCollisionObject& object, int part) {
    const btCompoundShape* compound = compoundOf(object);
    return compound ? *compound->getChildShape(part) : *object.getCollisionShape();
}

// A box part of an object, in the object's frame.
BoxPart boxPart(const btCollisionObject& object, int part) {
    const btCompoundShape* compound = compoundOf(object);
    const btTransform pose = compound ? compound->getChildTransform(part) : btTransform::getIdentity();
    const auto& box = static_cast<const btBoxShape&>(partShape(object, part));
    const bool aligned = pose.getBasis() == btMatrix3x3::getIdentity();
    return {pose.inverse(), aligned, pose.getBasis(), box.getHalfExtentsWithMargin(), compound ? part : -1};
}

// Where the segment from..to (in the object's frame) enters the box, as a share of its length,
// and the face's outward normal in the object's frame.
bool entersBox(const BoxPart& box, const btVector3& from, const btVector3& to, btScalar& entry, btVector3& normal) {
    const btVector3 start = box.aligned ? from + box.toBox.getOrigin() : box.toBox(from);
    const btVector3 delta = box.aligned ? to - from : box.toBox(to) - start;
    btScalar enter = 0;
    btScalar leave = 1;
    int face = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(delta[axis]) < SIMD_EPSILON) {
            if (std::fabs(start[axis]) > box.half[axis]) return false;
            continue;
        }
        const btScalar across = 1 / delta[axis];
        const btScalar side = std::copysign(box.half[axis], delta[axis]);
        const btScalar near = (-side - start[axis]) * across;
        const btScalar far = (side - start[axis]) * across;
        if (near > enter) {
            enter = near;
            face = axis;
        }
        leave = std::min(leave, far);
        if (enter > leave) return false;
    }
    if (face < 0) return false;  // as Bullet's, a ray from inside a box does not meet it
    btVector3 local(0, 0, 0);
    local[face] = delta[face] > 0 ? -1 : 1;
    entry = enter;
    normal = box.aligned ? local : box.axes * local;
    return true;
}

// Hands the callback where the segment from..to (in the object's frame) enters the box of
// object, when that is the closest hit yet.
void meetBox(const BoxPart& box, const btVector3& from, const btVector3& to, btCollisionObject& object,
             RayCallback& callback) {
    btScalar entry;
    btVector3 normal;
    if (!entersBox(box, from, to, entry, normal) || !(entry < callback.m_closestHitFraction)) return;
    btCollisionWorld::LocalShapeInfo part{-1, box.part};
    btCollisionWorld::LocalRayResult result(&object, box.part >= 0 ? &part : nullptr,
                                            object.getWorldTransform().getBasis() * normal, entry);
    callback.addSingleResult(result, true);
}

// Hands a triangle's hit to the ray's callback, as Bullet's own ray test of a mesh does.
struct MeshHitBridge : btTriangleRaycastCallback {
    MeshHitBridge(const btVector3& from, const btVector3& to, RayCallback& c, const btCollisionObject& o)
        : btTriangleRaycastCallback(from, to, c.m_flags), callback(c), object(o), pose(o.getWorldTransform()) {
        m_hitFraction = c.m_closestHitFraction;
    }
    btScalar reportHit(const btVector3& normal, btScalar fraction, int part, int triangle) override {
        btCollisionWorld::LocalShapeInfo shapeInfo{part, triangle};
        btCollisionWorld::LocalRayResult result(&object, &shapeInfo, pose.getBasis() * normal, fraction);
        return callback.addSingleResult(result, true);
    }
    RayCallback& callback;
    const btCollisionObject& object;
    btTransform pose;
};

// A mesh shape with a grid for rays (collider.cpp) met through it, as Bullet's ray test would
// meet it; false when the ray is too long for the grid.
bool testMesh(const btTransform& from, const btTransform& to, const btCollisionObject& object, RayCallback& callback) {
    auto* grid = static_cast<MeshRayGrid*>(object.getCollisionShape()->getUserPointer());
    const btTransform toObject = object.getWorldTransform().inverse();
    const btVector3 start = toObject * from.getOrigin();
    const btVector3 end = toObject * to.getOrigin();
    MeshHitBridge bridge(start, end, callback, object);
    return grid->cast(start, end, bridge);
}

// Bullet's ray test of one object, with a box or a compound of boxes met exactly: Bullet
// finds its way into a box by iteration, slowly and only to about a centimetre.
void testObject(const btTransform& from, const btTransform& to, btCollisionObject& object, RayCallback& callback) {
    const btCollisionShape& shape = *object.getCollisionShape();
    if (shape.getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE && shape.getUserPointer() &&
        testMesh(from, to, object, callback))
        return;
    if (!madeOfBoxes(shape)) {
        btCollisionWorld::rayTestSingle(from, to, &object, object.getCollisionShape(), object.getWorldTransform(),
                                        callback);
        return;
    }
    const btTransform& pose = object.getWorldTransform();
    const btVector3 start = pose.invXform(from.getOrigin());
    const btVector3 end = pose.invXform(to.getOrigin());
    for (int i = 0; i < partCount(object); ++i) meetBox(boxPart(object, i), start, end, object, callback);
}

// Gathers the objects whose bounds meet a box, but one (when skip is set).
struct NearbySearch : btBroadphaseAabbCallback {
    NearbySearch(const btCollisionObject* skip, std::vector<btCollisionObject*>& found)
        : except(skip), objects(found) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (object != except) objects.push_back(object);
        return true;
    }
    const btCollisionObject* except;
    std::vector<btCollisionObject*>& objects;
};

// Meets the segment from..to with those of objects whose bounds it passes through, as Bullet's
// walk of its broadphase would; with firstHit, stops at the first object met.
void testObjects(const btTransform& from, const btTransform& to, std::span<btCollisionObject* const> objects,
                 RayCallback& callback, bool firstHit) {
    btVector3 low = from.getOrigin();
    btVector3 high = low;
    low.setMin(to.getOrigin());
    high.setMax(to.getOrigin());
    for (btCollisionObject* object : objects) {
        if (callback.m_closestHitFraction == 0 || (firstHit && callback.collider)) return;
        const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
        btScalar reach = 1;
        btVector3 normal;
        if (!TestAabbAgainstAabb2(low, high, proxy->m_aabbMin, proxy->m_aabbMax) ||
            !callback.needsCollision(object->getBroadphaseHandle()) ||
            !btRayAabb(from.getOrigin(), to.getOrigin(), proxy->m_aabbMin, proxy->m_aabbMax, reach, normal))
            continue;
        testObject(from, to, *object, callback);
    }
}

// Whether the ray meets one of objects on the segment from..end.
bool blocked(const RayQuery& query, const btVector3& from, const btVector3& end,
             std::span<btCollisionObject* const> objects) {
    RayCallback callback(query);
    testObjects(btTransform(btMatrix3x3::getIdentity(), from), btTransform(btMatrix3x3::getIdentity(), end), objects,
                callback, true);
    return callback.collider != nullptr;
}

// Bullet's own walk of the objects a ray passes (as its world's rayTest), each met by testObject.
struct ClosestSearch : btBroadphaseRayCallback {
    ClosestSearch(const RayEnds& r, RayCallback& c) : ray(r), callback(c) {
        const btVector3 delta = ray.toPose.getOrigin() - ray.from.getOrigin();
        const btVector3 direction = delta.normalized();
        for (int axis = 0; axis < 3; ++axis) {
            m_rayDirectionInverse[axis] = direction[axis] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0;
        }
        m_lambda_max = direction.dot(delta);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (callback.m_closestHitFraction == 0) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (callback.needsCollision(object->getBroadphaseHandle())) testObject(ray.from, ray.toPose, *object, callback);
        return true;
    }
    const RayEnds& ray;
    RayCallback& callback;
};

}  // namespace

bool PhysicsWorld::castRay(const RayQuery& query, RaycastHit& hit) {
    const RayEnds ray(query);
    RayCallback callback(query);
    ClosestSearch search(ray, callback);
    bullet_->broadphase.rayTest(ray.from.getOrigin(), ray.toPose.getOrigin(), search);
    return fill(query, ray, callback, hit);
}

void PhysicsWorld::castNearbyRays(std::span<const RayQuery> queries, std::span<RaycastHit> hits,
                                  std::span<const BodyRecord*> hitRecords) {
    btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    btVector3 high = -low;
    for (size_t i = 0; i < queries.size(); ++i) {
        hits[i] = RaycastHit{};
        hitRecords[i] = nullptr;
        if (!castable(queries[i])) continue;
        const RayEnds ray(queries[i]);
        for (const btVector3& p : {ray.from.getOrigin(), ray.toPose.getOrigin()}) {
            low.setMin(p);
            high.setMax(p);
        }
    }
    if (low.x() > high.x()) return;  // no ray to cast
    std::vector<btCollisionObject*>& nearby = bullet_->nearbyObjects;
    nearby.clear();
    NearbySearch search(nullptr, nearby);
    bullet_->broadphase.aabbTest(low, high, search);
    for (size_t i = 0; i < queries.size(); ++i) {
        if (!castable(queries[i])) continue;
        const RayEnds ray(queries[i]);
        RayCallback callback(queries[i]);
        testObjects(ray.from, ray.toPose, nearby, callback, false);
        if (fill(queries[i], ray, callback, hits[i])) hitRecords[i] = callback.record;
    }
}

// Each ray's hit on target (as testObject finds it), kept when nothing lies between the ray's
// origin and that hit. What might lie between is gathered once for all the rays: the objects
// whose bounds meet the box around every ray's way to target.
void PhysicsWorld::castRaysOnto(const BodyRecord& target, std::span<const RayQuery> queries,
                                std::span<RaycastHit> hits) {
    btRigidBody& object = *target.bt;
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return;
    std::vector<btVector3>& ends = bullet_->rayEnds;
    ends.resize(queries.size());
    // Boxes are taken apart once for all the rays; any other shape is left to Bullet's test.
    std::vector<BoxPart>& boxes = bullet_->targetBoxes;
    boxes.clear();
    if (madeOfBoxes(*object.getCollisionShape()))
        for (int i = 0; i < partCount(object); ++i) boxes.push_back(boxPart(object, i));
    btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    btVector3 high = -low;
    for (size_t i = 0; i < queries.size(); ++i) {
        const RayQuery& query = queries[i];
        if (!castable(query) || !mayHit(query, &target)) continue;
        const RayEnds ray(query);
        btScalar reach = 1;
        btVector3 normal;
        if (!btRayAabb(ray.from.getOrigin(), ray.toPose.getOrigin(), proxy->m_aabbMin, proxy->m_aabbMax, reach, normal))
            continue;
        RayCallback callback(query);
        if (boxes.empty()) {
            testObject(ray.from, ray.toPose, object, callback);
        } else {
            const btVector3 start = object.getWorldTransform().invXform(ray.from.getOrigin());
            const btVector3 end = object.getWorldTransform().invXform(ray.toPose.getOrigin());
            for (const BoxPart& box : boxes) meetBox(box, start, end, object, callback);
        }
        if (!fill(query, ray, callback, hits[i])) continue;
        ends[i] = ray.from.getOrigin().lerp(ray.toPose.getOrigin(), callback.m_closestHitFraction);
        for (const btVector3& p : {ray.from.getOrigin(), ends[i]}) {
            low.setMin(p);
            high.setMax(p);
        }
    }
    if (low.x() > high.x()) return;  // no ray met target
    std::vector<btCollisionObject*>& nearby = bullet_->nearbyObjects;
    nearby.clear();
    NearbySearch search(&object, nearby);
    bullet_->broadphase.aabbTest(low, high, search);
    for (size_t i = 0; i < queries.size(); ++i)
        if (hits[i].collider && blocked(queries[i], toBt(queries[i].origin), ends[i], nearby)) hits[i] = RaycastHit{};
}

}  // namespace cv
