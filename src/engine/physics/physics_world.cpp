// The world's lifetime, its layer rules and the components that join and leave it.
#include "engine/physics/physics_parts.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"

namespace cv {
namespace {

// Rounds of Bullet's contact solver a step (Bullet's default is 10): four hold a bed full of
// crates as well, every level's drives keep the same goods, at a fraction of the cost.
constexpr int kSolverIterations = 4;

// Contact points a step has room for before the solver's lists grow (a bed of 26 crates
// knocking about holds a few hundred).
constexpr int kContactRoom = 1024;

}  // namespace

Solver::Solver() {
    m_tmpSolverContactConstraintPool.reserve(kContactRoom);
    m_tmpSolverContactFrictionConstraintPool.reserve(kContactRoom);
    m_orderTmpConstraintPool.reserve(kContactRoom);
    m_orderFrictionConstraintPool.reserve(kContactRoom);
}

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<BulletParts>()) {
    layerMatrix_.fill(~0u);
    bullet_->filter.world = this;
    bullet_->filter.pairs = bullet_->broadphase.getOverlappingPairCache();
    bullet_->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&bullet_->filter);
    bullet_->world.setGravity(toBt(gravity()));
    bullet_->world.getSolverInfo().m_numIterations = kSolverIterations;
    // Pairs are found once a step for all that moved, not each time a script or the step moves one.
    bullet_->broadphase.m_deferedcollide = true;
    useBoxOnBoxes(bullet_->dispatcher, bullet_->config, bullet_->boxOnBoxes, bullet_->boxesOnBox);
    gContactAddedCallback = combineMaterials;
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& r : records_)
        if (r->inWorld) bullet_->world.removeRigidBody(r->bt.get());
}

PhysicsWorld* PhysicsWorld::of(const Component& component) { return component.engine().system<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::current() { return Engine::exists() ? Engine::current().system<PhysicsWorld>() : nullptr; }

btDiscreteDynamicsWorld& PhysicsWorld::bullet() { return bullet_->world; }

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        Log::error("ignoreLayerCollision: layers are 0 to 31, not " + std::to_string(a) + " and " + std::to_string(b));
        return;
    }
    if (ignore) {
        layerMatrix_[static_cast<size_t>(a)] &= ~layerBit(b);
        layerMatrix_[static_cast<size_t>(b)] &= ~layerBit(a);
    } else {
        layerMatrix_[static_cast<size_t>(a)] |= layerBit(b);
        layerMatrix_[static_cast<size_t>(b)] |= layerBit(a);
    }
    refilter_ = true;
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return true;
    return (layerMatrix_[static_cast<size_t>(a)] & layerBit(b)) != 0;
}

unsigned PhysicsWorld::collidingLayers(int layer) const {
    return layer >= 0 && layer < kLayerCount ? layerMatrix_[static_cast<size_t>(layer)] : kAllLayers;
}

bool PhysicsWorld::pairAllowed(const BodyRecord& a, const BodyRecord& b) const {
    if (a.rigidBody && a.rigidBody == b.rigidBody) return false;  // parts of one body
    if (!layersCollide(a.layerInWorld, b.layerInWorld)) return false;
    if (a.carrier == &b || b.carrier == &a) return false;  // a rider is held, not pushed, by its carrier
    if (a.isTrigger() || b.isTrigger())                    // a trigger needs a body on one side
        return !(a.isTrigger() && b.isTrigger()) && (a.rigidBody || b.rigidBody);
    return a.isDynamic() || b.isDynamic();  // fixed and kinematic objects do not meet each other
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const BodyRecord* a = recordOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const BodyRecord* b = recordOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    const bool allowed = !a || !b  // objects added straight to Bullet keep Bullet's own rule
                             ? (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) &&
                                   (p1->m_collisionFilterGroup & p0->m_collisionFilterMask)
                             : world->pairAllowed(*a, *b);
    if (!allowed || pairs->getNumOverlappingPairs() < kMostPairs) return allowed;
    if (!boundSaid)
        Log::error("physics: more than " + std::to_string(kMostPairs) +
                   " pairs of objects overlap (bodies heaped inside each other?); further overlaps pass through");
    boundSaid = true;
    return false;
}

// --- registration ----------------------------------------------------------------

BodyRecord& PhysicsWorld::newRecord(int kind, GameObject& object) {
    records_.push_back(std::make_unique<BodyRecord>(static_cast<BodyRecord::Kind>(kind), nextId_++, object));
    if (records_.back()->kind == BodyRecord::Kind::Body) bodies_.push_back(records_.back().get());
    return *records_.back();
}

void PhysicsWorld::dropRecord(BodyRecord* record) {
    if (record->inWorld) leaveWorld(*record);
    releaseRidersOf(*record);
    std::erase(bodies_, record);
    std::erase_if(records_, [record](const std::unique_ptr<BodyRecord>& r) { return r.get() == record; });
}

void PhysicsWorld::add(RigidBody& body) {
    BodyRecord& r = newRecord(static_cast<int>(BodyRecord::Kind::Body), body.gameObject());
    r.rigidBody = &body;
    body.record_ = &r;
    body.applyAll();
    r.bt->setLinearVelocity(toBt(body.pendingVelocity_));
    r.bt->setAngularVelocity(toBt(body.pendingAngularVelocity_));
    structureDirty_ = true;
}

void PhysicsWorld::remove(RigidBody& body) {
    if (!body.record_) return;
    for (auto& r : records_)
        if (r->kind != BodyRecord::Kind::Body && r->rigidBody == &body) r->rigidBody = nullptr;
    dropRecord(body.record_);
    body.record_ = nullptr;
    structureDirty_ = true;
}

void PhysicsWorld::add(Collider& collider) {
    colliders_.push_back(&collider);
    structureDirty_ = true;
}

void PhysicsWorld::remove(Collider& collider) {
    std::erase(colliders_, &collider);
    if (collider.record_) dropRecord(collider.record_);
    collider.record_ = nullptr;
    for (auto& r : records_)
        if (std::find(r->colliders.begin(), r->colliders.end(), &collider) != r->colliders.end()) {
            std::erase(r->colliders, &collider);  // rebuilt below; never reported meanwhile
            r->shapeDirty = true;
        }
    structureDirty_ = true;
}

void PhysicsWorld::refresh(Collider& collider) {
    if (collider.record_) collider.record_->shapeDirty = true;
    for (auto& r : records_)
        if (std::find(r->colliders.begin(), r->colliders.end(), &collider) != r->colliders.end()) r->shapeDirty = true;
    structureDirty_ = true;
}

void PhysicsWorld::add(WheelCollider& wheel) { wheels_.push_back(&wheel); }

void PhysicsWorld::remove(WheelCollider& wheel) { std::erase(wheels_, &wheel); }

void PhysicsWorld::bodyTypeChanged(RigidBody& body) {
    BodyRecord* r = body.record_;
    if (!r) return;
    const bool wasIn = r->inWorld;
    if (wasIn) leaveWorld(*r);
    body.applyAll();
    if (wasIn) enterWorld(*r);
}

}  // namespace cv
