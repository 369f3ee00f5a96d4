// Ray casts against the world.
#include "platform/physics/physics_parts.h"

#include <algorithm>

#include "platform/core/log.h"

namespace cv {
namespace {

// Ray casts go no further than this, so Bullet's bounds stay finite.
constexpr float kLongestRay = 100000;

struct RayCallback : btCollisionWorld::RayResultCallback {
    explicit RayCallback(const RayQuery& q) : query(q) {}
    // Runs on broadphase candidates before the exact test, so an ignored body or an unwanted
    // trigger costs no shape test.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const BodyRecord* r = recordOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!r || (r->isTrigger() && !query.hitTriggers)) return false;
        return !(query.ignoreBody && r->rigidBody == query.ignoreBody);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const BodyRecord* r = recordOf(result.m_collisionObject);
        // A compound reports its child index here, which picks the collider; a body with one plain
        // shape reports no shape info and counts as part 0.
        const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
        Collider* c = r ? r->colliderAt(part) : nullptr;
        // Returning the unchanged fraction keeps the ray at its present length, so a collider on a
        // masked-out layer does not hide what lies behind it.
        if (!c || !(layerBit(c->gameObject().layer()) & query.layerMask)) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        normal = normalInWorldSpace ? result.m_hitNormalLocal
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

} // namespace

namespace {

// A ray that can be cast: finite, with a direction and a length (a non-finite one is logged).
bool castable(const RayQuery& query) {
    const float length = std::min(query.maxDistance, kLongestRay);
    // length > 0 is also false for a NaN maxDistance, and the lower bound on the direction keeps
    // castRay's normalize from dividing by zero.
    if (isFinite(query.origin) && isFinite(query.direction) && glm::length(query.direction) >= 1e-12f && length > 0)
        return true;
    if (!isFinite(query.origin) || !isFinite(query.direction))
        Log::error("raycast refused: the ray's origin or direction is not a finite number");
    return false;
}

} // namespace

bool PhysicsWorld::raycast(const RayQuery& query, RaycastHit& hit) {
    if (!castable(query)) return false;
    prepare();
    return castRay(query, hit);
}

void PhysicsWorld::raycastAll(std::span<const RayQuery> queries, std::span<RaycastHit> hits) {
    // One prepare serves the whole batch, since casting changes nothing in the world.
    prepare();
    for (size_t i = 0; i < queries.size() && i < hits.size(); ++i) {
        // castRay leaves hit alone on a miss, so clearing it first keeps an old result from
        // passing for a new one.
        hits[i] = RaycastHit{};
        if (castable(queries[i])) castRay(queries[i], hits[i]);
    }
}

bool PhysicsWorld::castRay(const RayQuery& query, RaycastHit& hit, const BodyRecord** hitRecord) {
    // Callers must have run castable and prepare first.
    const float length = std::min(query.maxDistance, kLongestRay);
    const vec3 to = query.origin + glm::normalize(query.direction) * length;
    RayCallback callback(query);
    bullet_->world.rayTest(toBt(query.origin), toBt(to), callback);
    if (!callback.collider) return false;
    // Bullet reports a fraction of the segment: 0.25 on a 40 unit ray is a distance of 10.
    hit.distance = callback.m_closestHitFraction * length;
    hit.point = query.origin + glm::normalize(query.direction) * hit.distance;
    hit.normal = glm::normalize(toGlm(callback.normal));
    hit.collider = callback.collider;
    hit.gameObject = &callback.collider->gameObject();
    hit.rigidbody = callback.record->rigidBody;
    if (hitRecord) *hitRecord = callback.record;
    return true;
}

} // namespace cv
