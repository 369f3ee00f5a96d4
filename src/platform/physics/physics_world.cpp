/*
 * Mirrors game objects into a Bullet world, steps it, and brings poses and first-touch events
 * back. Every rigid body has a BodyRecord whose shape combines its colliders; triggers,
 * static-only colliders and colliders without a body get records of their own. Registration and
 * edits only set dirty flags, and prepare settles them before a step or a ray cast. A step then
 * runs the wheels, the solver, writeBack, findNewTouches and deliverEvents in that order. Revision
 * stamps tell a Transform moved by the game from one moved by writeBack.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>

#include "platform/core/log.h"
#include "platform/physics/body_record.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"

namespace cv {
namespace {

// Points this close count as touching (Bullet keeps points a little apart).
constexpr float kTouchDistance = 0.01f;
// Ray casts go no further than this, so Bullet's bounds stay finite.
constexpr float kLongestRay = 100000;
// Rounds over all bump stops in a step; stops that share a body disturb one another, and each
// round brings them closer to agreement.
constexpr int kBumpStopIterations = 4;

// The user pointer is set to the owning BodyRecord in its constructor; an object without one
// yields null, which callers must handle.
BodyRecord* recordOf(const btCollisionObject* object) {
    return object ? static_cast<BodyRecord*>(object->getUserPointer()) : nullptr;
}

Collider* colliderOf(const btCollisionObject* object, int part) {
    const BodyRecord* r = recordOf(object);
    return r ? r->colliderAt(part) : nullptr;
}

// Friction and bounciness of two colliders are averaged.
bool combineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
    // Overwrites the values Bullet has already combined, so frictions of 0.2 and 0.8 give 0.5. If
    // either side has no collider, Bullet's values stand.
    const Collider* c0 = colliderOf(w0->getCollisionObject(), index0);
    const Collider* c1 = colliderOf(w1->getCollisionObject(), index1);
    if (c0 && c1) {
        point.m_combinedFriction = (c0->friction + c1->friction) * 0.5f;
        point.m_combinedRestitution = (c0->bounciness + c1->bounciness) * 0.5f;
    }
    return true;
}

// Sum of the revisions of a transform and its parents: changes whenever its world pose may have.
unsigned long chainStamp(const Transform& t, const Transform* stopAt = nullptr) {
    unsigned long sum = 0;
    // The 1 added per link makes a parent with revision 0 count too: revisions 3 and 5 give 4 + 6
    // = 10. The walk ends before stopAt, whose own movement is left out.
    for (const Transform* p = &t; p && p != stopAt; p = p->parent()) sum += p->revision() + 1;
    return sum;
}

// Doubling leaves the lowest bit free for the active flag: a chain sum of 10 gives 21 when active
// and 20 when not. Stopping at the body means that moving the body as a whole does not force its
// shape to be rebuilt.
unsigned long partStamp(const Collider& c, const Transform& body) {
    return chainStamp(c.transform(), &body) * 2 + (c.gameObject().activeInHierarchy() ? 1 : 0);
}

// Bullet asks this when two bounding boxes start to overlap, not on every step. A changed rule
// therefore reaches existing pairs only once their bodies leave and re-enter the world, which is
// what refilter_ brings about.
struct PairFilter : btOverlapFilterCallback {
    const PhysicsWorld* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const BodyRecord* a = recordOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const BodyRecord* b = recordOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b)  // objects added straight to Bullet keep Bullet's own rule
            return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) &&
                   (p1->m_collisionFilterGroup & p0->m_collisionFilterMask);
        return world->pairAllowed(*a, *b);
    }
};

// Keeps the closest accepted hit of one cast. It holds the query by reference, so the query must
// outlive the callback.
struct RayCallback : btCollisionWorld::RayResultCallback {
    explicit RayCallback(const RayQuery& q) : query(q) {}
    // Rejects whole objects before their shapes are tested. The layer is checked later, in
    // addSingleResult, because the colliders of one body can lie on different layers.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const BodyRecord* r = recordOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!r || (r->isTrigger() && !query.hitTriggers)) return false;
        return !(query.ignoreBody && r->rigidBody == query.ignoreBody);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const BodyRecord* r = recordOf(result.m_collisionObject);
        // For a compound this index is the child's number, in the same order as
        // BodyRecord::colliders. In a mesh it is a triangle, which colliderAt ignores because such
        // a record has a single collider.
        const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
        Collider* c = r ? r->colliderAt(part) : nullptr;
        // Handing back the old fraction leaves the ray as long as it was, so objects behind a
        // masked-out collider can still be hit.
        if (!c || !(layerBit(c->gameObject().layer()) & query.layerMask)) return m_closestHitFraction;
        // Shortening the ray to this hit makes Bullet pass over anything farther away, so the last
        // accepted result is the nearest one.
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

// Declaration order matters: the world is built from pointers to the four members above it and is
// destroyed before them.
struct BulletParts {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    // Kept between steps so that its storage is reused; stepWheels clears it before filling it.
    std::vector<WheelCollider::BumpStop> bumpStops;
    // Set after a step and cleared by prepare, so the bounds are recomputed only when something
    // next needs them.
    bool aabbsStale = false;
};

// --- records -------------------------------------------------------------------

BodyRecord::BodyRecord(Kind k, std::uint32_t recordId, GameObject& follows) : kind(k), id(recordId), object(follows) {
    // Starts with zero mass and an empty shape, which Bullet treats as static. The real shape
    // arrives when the structure is rebuilt.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &emptyShape);
    bt = std::make_unique<btRigidBody>(info);
    bt->setUserPointer(this);
    // Without this flag addRigidBody would give the body the world's gravity each time it enters.
    bt->setFlags(bt->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Bullet calls combineMaterials only for contacts where at least one object carries this flag.
    int flags = bt->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    // Contacts are still generated, so findNewTouches can see them, but the solver does not push
    // anything apart.
    if (kind == Kind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    bt->setCollisionFlags(flags);
}

BodyRecord::~BodyRecord() = default;

// Maps a Bullet part index to a collider. An index out of range, such as the -1 reported for a
// plain shape, falls back to the first collider; a body without colliders gives null.
Collider* BodyRecord::colliderAt(int part) const {
    if (kind != Kind::Body) return collider;
    if (colliders.empty()) return nullptr;
    return part >= 0 && static_cast<size_t>(part) < colliders.size() ? colliders[static_cast<size_t>(part)]
                                                                       : colliders.front();
}

// The kind is tested first because fixed and trigger records may have a null rigidBody.
bool BodyRecord::isDynamic() const { return kind == Kind::Body && !rigidBody->isKinematic(); }

int BodyRecord::layer() const { return object.layer(); }

// --- the world -----------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<BulletParts>()) {
    // Every layer collides with every other until ignoreLayerCollision clears bits.
    layerMatrix_.fill(~0u);
    bullet_->filter.world = this;
    bullet_->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&bullet_->filter);
    bullet_->world.setGravity(toBt(gravity()));
    // This hook is a global of Bullet, shared by all worlds in the process, not a member of this
    // one.
    gContactAddedCallback = combineMaterials;
}

PhysicsWorld::~PhysicsWorld() {
    // Bullet holds plain pointers to bodies that the records own, so they are taken out while both
    // sides still exist.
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
    // Both rows are changed to keep the matrix symmetric; layersCollide reads only the row of its
    // first argument. Ignoring layers 2 and 5 clears bit 5 in row 2 and bit 2 in row 5.
    if (ignore) {
        layerMatrix_[static_cast<size_t>(a)] &= ~layerBit(b);
        layerMatrix_[static_cast<size_t>(b)] &= ~layerBit(a);
    } else {
        layerMatrix_[static_cast<size_t>(a)] |= layerBit(b);
        layerMatrix_[static_cast<size_t>(b)] |= layerBit(a);
    }
    // Bullet keeps the pairs it has already accepted, so the next prepare takes every body out and
    // puts it back to have them judged again.
    refilter_ = true;
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    // Layers out of range count as colliding, in line with collidingLayers, which returns all
    // layers for them.
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return true;
    return (layerMatrix_[static_cast<size_t>(a)] & layerBit(b)) != 0;
}

unsigned PhysicsWorld::collidingLayers(int layer) const {
    return layer >= 0 && layer < kLayerCount ? layerMatrix_[static_cast<size_t>(layer)] : kAllLayers;
}

// Decides by the layers the records had on entering the world, not the current ones, so that the
// answer matches the pairs Bullet holds. A trigger meets a fixed collider only if one of the two
// belongs to a rigid body, and two triggers never meet.
bool PhysicsWorld::pairAllowed(const BodyRecord& a, const BodyRecord& b) const {
    if (a.rigidBody && a.rigidBody == b.rigidBody) return false;  // parts of one body
    if (!layersCollide(a.layerInWorld, b.layerInWorld)) return false;
    if (a.isTrigger() || b.isTrigger())  // a trigger needs a body on one side
        return !(a.isTrigger() && b.isTrigger()) && (a.rigidBody || b.rigidBody);
    return a.isDynamic() || b.isDynamic();  // fixed and kinematic objects do not meet each other
}

// --- registration ----------------------------------------------------------------

BodyRecord& PhysicsWorld::newRecord(int kind, GameObject& object) {
    // Records live on the heap, so references and user pointers stay valid while the vector grows.
    // The increasing id gives each pair a fixed order in findNewTouches.
    records_.push_back(std::make_unique<BodyRecord>(static_cast<BodyRecord::Kind>(kind), nextId_++, object));
    return *records_.back();
}

void PhysicsWorld::dropRecord(BodyRecord* record) {
    // The body must leave Bullet before its record, which owns it, is destroyed.
    if (record->inWorld) leaveWorld(*record);
    std::erase_if(records_, [record](const std::unique_ptr<BodyRecord>& r) { return r.get() == record; });
}

// Creates the record at once but does not enter the world; the next prepare builds the shape and
// adds the body if its object is active. Velocities set before registration wait in the pending
// fields and are handed over here.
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
    // Records of triggers and static-only colliders can outlive the body, so their pointer to it
    // is cleared before its own record goes.
    for (auto& r : records_)
        if (r->kind != BodyRecord::Kind::Body && r->rigidBody == &body) r->rigidBody = nullptr;
    dropRecord(body.record_);
    body.record_ = nullptr;
    structureDirty_ = true;
}

void PhysicsWorld::add(Collider& collider) {
    // No record is made here: whether the collider needs its own or joins a body is decided in
    // rebuildStructure.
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

// Marks the collider's own record and any body that includes it. Nothing is rebuilt until the next
// prepare, so several changes in a row cost one rebuild.
void PhysicsWorld::refresh(Collider& collider) {
    if (collider.record_) collider.record_->shapeDirty = true;
    for (auto& r : records_)
        if (std::find(r->colliders.begin(), r->colliders.end(), &collider) != r->colliders.end()) r->shapeDirty = true;
    structureDirty_ = true;
}

void PhysicsWorld::add(WheelCollider& wheel) { wheels_.push_back(&wheel); }

void PhysicsWorld::remove(WheelCollider& wheel) { std::erase(wheels_, &wheel); }

// Bullet sorts a body into static or moving, and filters its pairs, when it is added. The change
// is therefore applied while the body is outside; one that was not in the world stays out.
void PhysicsWorld::bodyTypeChanged(RigidBody& body) {
    BodyRecord* r = body.record_;
    if (!r) return;
    const bool wasIn = r->inWorld;
    if (wasIn) leaveWorld(*r);
    body.applyAll();
    if (wasIn) enterWorld(*r);
}

// --- shapes ------------------------------------------------------------------------

void PhysicsWorld::rebuildStructure() {
    structureDirty_ = false;
    // The new part lists are gathered apart from the current ones, so the second loop can see
    // which bodies really changed.
    for (auto& r : records_) r->pendingParts.clear();
    for (Collider* c : colliders_) {
        RigidBody* rb = c->attachedRigidbody();
        BodyRecord* owner = rb ? rb->record_ : nullptr;
        BodyRecord* own = c->record_;
        // These colliders stand alone: a trigger reports touches separately from its body, and a
        // static-only shape cannot be part of a moving one. A collider without a registered body
        // becomes a fixed obstacle.
        if (c->isTrigger || c->staticOnly() || !owner) {
            const auto kind = c->isTrigger ? BodyRecord::Kind::Trigger : BodyRecord::Kind::Fixed;
            // Trigger or fixed is set when a record is constructed, so a switch of isTrigger needs
            // a new record.
            if (own && own->kind != kind) {
                dropRecord(own);
                own = nullptr;
            }
            if (!own) {
                own = &newRecord(static_cast<int>(kind), c->gameObject());
                own->collider = c;
                c->record_ = own;
            }
            // Kept even though the shape is separate: pairAllowed uses it to stop the collider
            // from meeting its own body and to let a trigger count as having one.
            own->rigidBody = rb;
            if (c->staticOnly() && owner && owner->isDynamic() && own->shapeDirty)
                Log::warning("MeshCollider on \"" + c->gameObject().name() +
                             "\" stays fixed where it is; a moving body needs box, sphere or capsule colliders");
            if (own->shapeDirty) buildSingleShape(*own);
            continue;
        }
        // The collider has joined a body, so the record from its time alone must go or it would
        // exist twice in the world.
        if (own) {
            dropRecord(own);
            c->record_ = nullptr;
        }
        if (c->gameObject().activeInHierarchy()) owner->pendingParts.push_back(c);
    }
    for (auto& r : records_) {
        if (r->kind != BodyRecord::Kind::Body) continue;
        // The comparison covers order as well as members, because a collider's position in the
        // list is its child index in the compound. After the swap pendingParts holds the old list,
        // which the next rebuild clears.
        if (r->shapeDirty || r->pendingParts != r->colliders) {
            r->colliders.swap(r->pendingParts);
            buildBodyShape(*r);
        }
    }
}

void PhysicsWorld::buildSingleShape(BodyRecord& r) {
    const bool wasIn = r.inWorld;
    // The shape is changed outside the world so that Bullet drops the bounds and contacts made for
    // the old one.
    if (wasIn) leaveWorld(r);
    r.shapes.clear();
    if (auto shape = r.collider->makeShape(r.collider->transform().lossyScale())) r.shapes.push_back(std::move(shape));
    // A collider that yields no shape keeps its record but falls back to the empty shape, so
    // Bullet still has a valid pointer.
    r.bt->setCollisionShape(r.shapes.empty() ? static_cast<btCollisionShape*>(&r.emptyShape) : r.shapes[0].get());
    r.shapeDirty = false;
    r.poseStamp = ~0ul;
    if (wasIn) enterWorld(r);
}

// Builds one rigid shape from all colliders of a body, placed around its centre of mass. New
// shapes are collected in locals while the old ones stay alive, because Bullet still points at
// them until setCollisionShape.
void PhysicsWorld::buildBodyShape(BodyRecord& r) {
    const bool wasIn = r.inWorld;
    if (wasIn) leaveWorld(r);
    const Transform& body = r.object.transform();
    const vec3 bodyPos = body.position();
    const quat invRot = glm::inverse(body.rotation());

    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<vec3> positions;
    std::vector<quat> rotations;
    vec3 weighted{0.0f};
    float totalVolume = 0;
    r.partStamps.clear();
    for (Collider* c : r.colliders) {
        const Transform& t = c->transform();
        shapes.push_back(c->makeShape(t.lossyScale()));
        // Positions are in the body's rotated frame but in world units, as scale is already part
        // of each shape. With the body at x = 10, unrotated, and a collider centred at x = 12, the
        // result is x = 2.
        positions.push_back(invRot * (t.transformPoint(c->center) - bodyPos));
        rotations.push_back(invRot * t.rotation());
        const float v = c->volume(t.lossyScale());
        // Volume stands in for mass: volumes 1 at x = 0 and 3 at x = 4 give 12 / 4, a centre of
        // mass at x = 3.
        weighted += positions.back() * v;
        totalVolume += v;
        // Stored in the same order as r.colliders; prepare compares the two lists index by index.
        r.partStamps.push_back(partStamp(*c, body));
    }
    RigidBody& rb = *r.rigidBody;
    // A centre set by hand wins over the computed one, and with no volume at all the body's own
    // origin is used, which avoids a division by zero.
    r.com = rb.centerOfMassSet_ ? rb.centerOfMass_ : totalVolume > 0 ? weighted / totalVolume : vec3(0.0f);

    // Bullet rotates a body about its origin, so the children are shifted to make the centre of
    // mass the origin. With the centre at x = 3, parts at 0 and 4 sit at -3 and 1.
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(shapes.size()));
    for (size_t i = 0; i < shapes.size(); ++i)
        compound->addChildShape(toBt(positions[i] - r.com, rotations[i]), shapes[i].get());
    // One collider centred on the centre of mass needs no compound (box against box is far cheaper).
    const bool single = shapes.size() == 1 && glm::length(positions[0] - r.com) < 1e-6f &&
                        std::fabs(std::fabs(rotations[0].w) - 1) < 1e-6f;
    // The single-shape test takes the absolute value of w because a quaternion and its negative
    // are the same rotation.
    btCollisionShape* shape = shapes.empty() ? static_cast<btCollisionShape*>(&r.emptyShape)
                              : single       ? shapes[0].get()
                                             : compound.get();
    // The body switches to the new shape before the assignments below free the old compound and
    // its children.
    r.bt->setCollisionShape(shape);
    r.compound = std::move(compound);
    r.shapes = std::move(shapes);
    r.shapeDirty = false;
    rb.applyAll();
    r.poseStamp = ~0ul;
    if (wasIn) enterWorld(r);
}

// --- in and out of the simulation --------------------------------------------------------

namespace {
// Gives Bullet's pose for a record. A body's origin there is its centre of mass, so a body at y =
// 1 with r.com at y = 0.5 is placed at y = 1.5 when unrotated; writeBack undoes this.
btTransform recordPose(const BodyRecord& r) {
    const Transform& t = r.object.transform();
    if (r.kind == BodyRecord::Kind::Body) {
        const quat rot = t.rotation();
        return toBt(t.position() + rot * r.com, rot);
    }
    return toBt(t.transformPoint(r.collider->center), t.rotation());
}
} // namespace

void PhysicsWorld::enterWorld(BodyRecord& r) {
    const btTransform pose = recordPose(r);
    r.bt->setWorldTransform(pose);
    // Bullet derives motion from the difference between the two transforms, so both are set and a
    // placement does not look like movement.
    r.bt->setInterpolationWorldTransform(pose);
    r.kinematicTarget.pose = pose;
    // Must be set before addRigidBody, which can already ask pairAllowed about new overlaps.
    r.layerInWorld = r.layer();
    r.poseStamp = chainStamp(r.object.transform());
    bullet_->world.addRigidBody(r.bt.get());
    // A kinematic body is moved by the game, not by forces, so Bullet must not put it to sleep
    // while it seems idle.
    if (r.kind == BodyRecord::Kind::Body && r.rigidBody->isKinematic()) r.bt->setActivationState(DISABLE_DEACTIVATION);
    if (r.isTrigger()) r.bt->setActivationState(DISABLE_DEACTIVATION);  // noticed by resting bodies too
    r.inWorld = true;
}

void PhysicsWorld::leaveWorld(BodyRecord& r) {
    // Removal also drops the body's overlapping pairs and their contacts, so whatever it touches
    // is found afresh when it returns.
    bullet_->world.removeRigidBody(r.bt.get());
    r.inWorld = false;
}

// Brings one record in line with its object: in or out of the world, then layer, then pose.
// Entering already takes the current layer and pose, so those branches return early.
void PhysicsWorld::syncBeforeStep(BodyRecord& r) {
    const bool active = r.object.activeInHierarchy();
    if (active != r.inWorld) {
        if (active) enterWorld(r);
        else leaveWorld(r);
        return;
    }
    if (!r.inWorld) return;
    if (refilter_ || r.layer() != r.layerInWorld) {
        leaveWorld(r);
        enterWorld(r);
        return;
    }
    const unsigned long stamp = chainStamp(r.object.transform());
    // An equal stamp means the game has not moved the object since the last sync or writeBack, so
    // Bullet's pose is left alone.
    if (stamp == r.poseStamp) return;
    r.poseStamp = stamp;
    const btTransform pose = recordPose(r);
    if (r.kind == BodyRecord::Kind::Body && r.rigidBody->isKinematic()) {
        r.kinematicTarget.pose = pose;  // Bullet sweeps it there during the step
        return;
    }
    r.bt->setWorldTransform(pose);
    r.bt->setInterpolationWorldTransform(pose);
    // A sleeping body would otherwise hang where it was put, even with nothing beneath it.
    if (r.kind == BodyRecord::Kind::Body) r.bt->activate(true);
    // Refreshes the bounds at once, so a ray cast that follows finds the body in its new place.
    bullet_->world.updateSingleAabb(r.bt.get());
}

void PhysicsWorld::prepare() {
    // A collider switched on or off, or moved within its body, changes the body's shape.
    for (auto& r : records_) {
        if (r->shapeDirty) structureDirty_ = true;
        // A dirty record is skipped because its collider list may already be shorter than its
        // stamp list.
        if (r->kind != BodyRecord::Kind::Body || r->shapeDirty) continue;
        const Transform& body = r->object.transform();
        for (size_t i = 0; i < r->colliders.size() && !structureDirty_; ++i)
            if (partStamp(*r->colliders[i], body) != r->partStamps[i]) r->shapeDirty = structureDirty_ = true;
    }
    if (structureDirty_) rebuildStructure();
    // Colliders on objects that were inactive are not in the part lists yet.
    for (size_t i = 0; i < records_.size(); ++i) syncBeforeStep(*records_[i]);
    refilter_ = false;
    if (bullet_->aabbsStale) {
        // Bullet moves bodies after it has updated their bounds, so after a step the bounds lag
        // behind the poses and rays could miss.
        bullet_->world.updateAabbs();
        bullet_->aabbsStale = false;
    }
}

// No body of the game comes near this; past it a step has blown up.
constexpr float kWildSpeed = 1e4f;

bool runaway(const btRigidBody& b) {
    const btTransform& pose = b.getWorldTransform();
    // The two speeds are added as a rough measure: 9000 linear and 2000 angular make 11000, over
    // the limit though neither is alone.
    const btScalar speed = b.getLinearVelocity().length() + b.getAngularVelocity().length();
    // Written as a negated comparison so that a NaN speed, which is not less than anything, also
    // counts as runaway.
    return !(speed < kWildSpeed) || !isFinite(toGlm(pose.getOrigin())) || !std::isfinite(pose.getRotation().length2());
}

void PhysicsWorld::writeBack(BodyRecord& r) {
    // Only dynamic bodies are moved by Bullet; for the others the Transform is the source and must
    // not be overwritten.
    if (!r.inWorld || !r.isDynamic()) return;
    btRigidBody& b = *r.bt;
    if (runaway(b)) {
        // Settings no step can take (a huge force, a stiff spring on a tiny mass) must not
        // spread non-numbers through the world: the body goes back to its last pose, at rest.
        if (!r.runawayLogged)
            Log::error("physics: body \"" + r.object.name() + "\" ran away (its speed or pose left every sane range); "
                       "put back at its last pose and stopped");
        r.runawayLogged = true;
        // The bad pose has not been copied out, so the Transform still holds the last good one.
        const btTransform last = recordPose(r);
        b.setWorldTransform(last);
        b.setInterpolationWorldTransform(last);
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
        b.clearForces();
        b.forceActivationState(ACTIVE_TAG);  // Bullet takes a body with a huge box out of the simulation
        bullet_->world.updateSingleAabb(&b);
        return;
    }
    // A sleeping body has not moved, and leaving its Transform untouched keeps its revision from
    // changing.
    if (!b.isActive()) return;
    const float maxSpin = r.rigidBody->maxAngularVelocity();
    const btScalar spin = b.getAngularVelocity().length();
    // Scaling keeps the spin axis: with a limit of 7, a spin of 14 is halved.
    if (spin > maxSpin) b.setAngularVelocity(b.getAngularVelocity() * (maxSpin / spin));
    const btTransform& pose = b.getWorldTransform();
    const quat rot = toGlm(pose.getRotation());
    // Reverses recordPose by taking the rotated centre of mass off again, giving the object's own
    // origin.
    r.object.transform().setPositionAndRotation(toGlm(pose.getOrigin()) - rot * r.com, rot);
    // Records the revision made by this write, or the next prepare would take it for a move by the
    // game and reset the body.
    r.poseStamp = chainStamp(r.object.transform());
}

// --- the step -------------------------------------------------------------------------

void PhysicsWorld::physicsStep(float dt) {
    // Pending changes are settled first, so the wheels and the solver see current shapes and
    // poses. Events come last, when every Transform has been written and handlers see the finished
    // step.
    prepare();
    // The solver changes velocities at impact, so the speeds before it are saved for the
    // relativeVelocity of new contacts.
    for (auto& r : records_) r->velocityBeforeStep = toGlm(r->bt->getLinearVelocity());
    stepWheels(dt);
    // With zero substeps Bullet takes exactly one step of dt and carries no leftover time over.
    bullet_->world.stepSimulation(dt, 0, dt);
    bullet_->aabbsStale = true;
    for (size_t i = 0; i < records_.size(); ++i) writeBack(*records_[i]);
    findNewTouches();
    deliverEvents();
}

// Senses the ground for all wheels before driving any, so each body's groundedWheels is complete
// by then. Impulses from the bump stops are applied before Bullet's own step.
void PhysicsWorld::stepWheels(float dt) {
    if (wheels_.empty()) return;
    for (auto& r : records_) r->groundedWheels = 0;
    for (WheelCollider* w : wheels_)
        if (BodyRecord* body = w->senseGround(*this); body && w->isGrounded()) ++body->groundedWheels;
    std::vector<WheelCollider::BumpStop>& stops = bullet_->bumpStops;
    stops.clear();
    for (WheelCollider* w : wheels_) {
        BodyRecord* body = w->attachedRigidbody() ? w->attachedRigidbody()->record_ : nullptr;
        if (!body || !body->inWorld || !body->isDynamic()) continue;
        body->bt->activate(true);  // a body on wheels never sleeps: its wheels keep working
        WheelCollider::BumpStop stop{};
        bool needed = false;
        w->drive(*body, dt, &stop, needed);
        if (needed) stops.push_back(stop);
    }
    // The stops of all wheels are solved together, a few rounds, as contacts are.
    for (int round = 0; round < kBumpStopIterations; ++round) {
        for (WheelCollider::BumpStop& s : stops) {
            // The speed of the two contact points along the stop's axis, with the ground's share
            // taken off when it can move. It is read anew each time because earlier stops have
            // already changed it.
            float speed = glm::dot(toGlm(s.body->getVelocityInLocalPoint(toBt(s.bodyArm))), s.axis) + s.gravitySpeed;
            if (s.ground) speed -= glm::dot(toGlm(s.ground->getVelocityInLocalPoint(toBt(s.groundArm))), s.axis);
            // The running total is clamped, not the single change, so a later round can take back
            // an earlier push but the stop never pulls. With 5 applied and a correction of -8, the
            // total is 0 and the change is -5.
            const float total = std::max(s.impulse + (s.targetSpeed - speed) / s.inverseMass, 0.0f);
            const float change = total - s.impulse;
            s.impulse = total;
            s.body->applyImpulse(toBt(s.axis * change), toBt(s.bodyArm));
            if (s.ground) s.ground->applyImpulse(toBt(-s.axis * change), toBt(s.groundArm));
        }
    }
    // An impulse divided by the step time is the average force over the step: 10 over 0.02 adds
    // 500.
    for (const WheelCollider::BumpStop& s : stops) s.wheel->hit_.force += s.impulse / dt;
}

bool PhysicsWorld::raycast(const RayQuery& query, RaycastHit& hit) {
    const float length = std::min(query.maxDistance, kLongestRay);
    if (!isFinite(query.origin) || !isFinite(query.direction) || glm::length(query.direction) < 1e-12f ||
        !(length > 0)) {
        if (!isFinite(query.origin) || !isFinite(query.direction))
            Log::error("raycast refused: the ray's origin or direction is not a finite number");
        return false;
    }
    // Objects moved or switched since the last step are brought up to date, so a cast sees the
    // scene as it is now.
    prepare();
    return castRay(query, hit);
}

// Casts without preparing, so callers must have settled the world and checked the ray. On a miss
// neither hit nor hitRecord is written.
bool PhysicsWorld::castRay(const RayQuery& query, RaycastHit& hit, const BodyRecord** hitRecord) {
    const float length = std::min(query.maxDistance, kLongestRay);
    const vec3 to = query.origin + glm::normalize(query.direction) * length;
    RayCallback callback(query);
    bullet_->world.rayTest(toBt(query.origin), toBt(to), callback);
    if (!callback.collider) return false;
    // The fraction is relative to the capped ray: 0.5 with a maxDistance of 30 is a distance of
    // 15.
    hit.distance = callback.m_closestHitFraction * length;
    hit.point = query.origin + glm::normalize(query.direction) * hit.distance;
    hit.normal = glm::normalize(toGlm(callback.normal));
    hit.collider = callback.collider;
    hit.gameObject = &callback.collider->gameObject();
    hit.rigidbody = callback.record->rigidBody;
    if (hitRecord) *hitRecord = callback.record;
    return true;
}

// --- contacts and triggers -------------------------------------------------------

void PhysicsWorld::findNewTouches() {
    touching_.clear();
    btDispatcher& dispatcher = bullet_->dispatcher;
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        BodyRecord* a = recordOf(m->getBody0());
        BodyRecord* b = recordOf(m->getBody1());
        if (!a || !b) continue;
        bool touches = false;
        for (int p = 0; p < m->getNumContacts() && !touches; ++p)
            touches = m->getContactPoint(p).getDistance() <= kTouchDistance;
        if (!touches) continue;
        // Bullet may list the two in either order; sorting by id gives a pair the same key in
        // every step.
        if (a->id > b->id) std::swap(a, b);
        // The smaller id fills the upper 32 bits and the larger the lower, so ids 2 and 7 share no
        // key with any other pair.
        touching_.push_back({(std::uint64_t{a->id} << 32) | b->id, a, b, m});
    }
    // Grouped by pair; manifolds of a pair stay in Bullet's order.
    std::sort(touching_.begin(), touching_.end(), [](const TouchingPair& x, const TouchingPair& y) {
        // std::sort may reorder equal keys, so Bullet's own index settles the order within a pair.
        return x.key != y.key ? x.key < y.key : x.manifold->m_index1a < y.manifold->m_index1a;
    });
    currentTouches_.clear();
    eventCount_ = 0;
    for (size_t first = 0; first < touching_.size();) {
        // first to last spans all manifolds of one pair, which together make one event.
        size_t last = first;
        while (last < touching_.size() && touching_[last].key == touching_[first].key) ++last;
        const TouchingPair& pair = touching_[first];
        // Keys are added in sorted order, which the binary search relies on in the next step.
        currentTouches_.push_back(pair.key);
        // Only a pair that did not touch in the previous step makes an event; a lasting touch is
        // recorded but not reported again.
        if (!std::binary_search(previousTouches_.begin(), previousTouches_.end(), pair.key)) {
            PendingEvent& e = newEvent();
            e.trigger = pair.a->isTrigger() || pair.b->isTrigger();
            Collision& ca = e.a.collision;
            Collision& cb = e.b.collision;
            for (size_t i = first; i < last; ++i) {
                const btPersistentManifold* m = touching_[i].manifold;
                // Bullet's first body may be either side of the sorted pair, so normals and part
                // indices are swapped to match.
                const bool aFirst = recordOf(m->getBody0()) == pair.a;
                for (int p = 0; p < m->getNumContacts(); ++p) {
                    const btManifoldPoint& mp = m->getContactPoint(p);
                    if (mp.getDistance() > kTouchDistance) continue;
                    ContactPoint cp;
                    cp.point = toGlm((mp.getPositionWorldOnA() + mp.getPositionWorldOnB()) * 0.5f);
                    // Bullet's normal points from its second body to its first; after this choice
                    // it points towards a.
                    cp.normal = toGlm(aFirst ? mp.m_normalWorldOnB : -mp.m_normalWorldOnB);
                    cp.thisCollider = pair.a->colliderAt(aFirst ? mp.m_index0 : mp.m_index1);
                    cp.otherCollider = pair.b->colliderAt(aFirst ? mp.m_index1 : mp.m_index0);
                    cp.separation = mp.getDistance();
                    ca.contacts.push_back(cp);
                    // The other side gets the same point with colliders exchanged and the normal
                    // reversed, so each receiver sees itself as thisCollider.
                    std::swap(cp.thisCollider, cp.otherCollider);
                    cp.normal = -cp.normal;
                    cb.contacts.push_back(cp);
                }
            }
            auto fillSide = [](Side& side, BodyRecord& own, BodyRecord& other) {
                const ContactPoint& lead = side.collision.contacts.front();
                side.collider = lead.thisCollider;
                side.targets[0] = &lead.thisCollider->gameObject();
                // The body's object is a second target only when it differs from the collider's,
                // or it would be told twice.
                if (own.rigidBody && &own.rigidBody->gameObject() != side.targets[0])
                    side.targets[1] = &own.rigidBody->gameObject();
                // Handlers run later and may destroy objects; the tokens let deliverEvents notice
                // this without touching the pointer.
                for (int t = 0; t < 2; ++t)
                    if (side.targets[t]) side.alive[t] = side.targets[t]->aliveToken();
                Collision& c = side.collision;
                c.collider = lead.otherCollider;
                c.rigidbody = other.rigidBody;
                c.gameObject = other.rigidBody ? &other.rigidBody->gameObject() : &lead.otherCollider->gameObject();
                c.transform = &c.gameObject->transform();
                // Motion of the other as seen from this side: other at -3 and own at 2 along an
                // axis give -5.
                c.relativeVelocity = other.velocityBeforeStep - own.velocityBeforeStep;
            };
            if (ca.contacts.empty() || !ca.contacts.front().thisCollider || !ca.contacts.front().otherCollider) {
                // Gives the slot just taken back to the pool. The key stays recorded, so the pair
                // is not tried again while it goes on touching.
                --eventCount_;
            } else {
                fillSide(e.a, *pair.a, *pair.b);
                fillSide(e.b, *pair.b, *pair.a);
            }
        }
        first = last;
    }
    // Swapping keeps the storage of both lists for the next step.
    std::swap(previousTouches_, currentTouches_);
}

void PhysicsWorld::deliverEvents() {
    auto deliver = [](Side& side, Side& other, bool trigger) {
        for (int t = 0; t < 2; ++t) {
            // Checked just before each target, because an earlier handler in this same loop may
            // have destroyed it.
            if (!side.targets[t] || side.alive[t].expired()) continue;
            side.targets[t]->forEachBehaviour([&](Behaviour& b) {
                if (trigger) b.onTriggerEnter(*other.collider);
                else b.onContact(side.collision);
            });
        }
    };
    for (size_t i = 0; i < eventCount_; ++i) {
        // Both sides are told, each with its own view of the contact; for a trigger each receives
        // the other's collider.
        deliver(events_[i].a, events_[i].b, events_[i].trigger);
        deliver(events_[i].b, events_[i].a, events_[i].trigger);
    }
    eventCount_ = 0;
}

void PhysicsWorld::Side::reset() {
    targets[0] = targets[1] = nullptr;
    alive[0].reset();
    alive[1].reset();
    collider = nullptr;
    // The contact list is set aside, emptied and put back, so its storage survives the reset and
    // steady play need not allocate.
    std::vector<ContactPoint> points = std::move(collision.contacts);
    points.clear();
    collision = Collision{};
    collision.contacts = std::move(points);
}

PhysicsWorld::PendingEvent& PhysicsWorld::newEvent() {
    // events_ only grows, and slots below its size are reused after a reset. Growing may move the
    // events, so a returned reference holds only until the next call.
    if (eventCount_ == events_.size()) events_.emplace_back();
    PendingEvent& e = events_[eventCount_++];
    e.trigger = false;
    e.a.reset();
    e.b.reset();
    return e;
}

} // namespace cv
