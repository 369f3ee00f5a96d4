// The Bullet objects and shapes of bodies and colliders, and their way in and out of the simulation.
#include "engine/physics/physics_parts.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"

namespace cv {
namespace {
constexpr size_t kTouchesPerBody = 8;
}  // namespace

// The records.

BodyRecord::BodyRecord(Kind k, std::uint32_t recordId, GameObject& follows) : kind(k), id(recordId), object(follows) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &emptyShape);
    bt = std::make_unique<btRigidBody>(info);
    bt->setUserPointer(this);
    // Without Bullet's gyroscopic torque, on by default: on a cube (every crate) it is nothing, on
    // a truck turning at driving rates next to nothing, and working it out is a share of each step.
    bt->setFlags((bt->getFlags() | BT_DISABLE_WORLD_GRAVITY) & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    int flags = bt->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (kind == Kind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    bt->setCollisionFlags(flags);
}

BodyRecord::~BodyRecord() = default;

Collider* BodyRecord::colliderAt(int part) const {
    if (kind != Kind::Body) return collider;
    if (colliders.empty()) return nullptr;
    return part >= 0 && static_cast<size_t>(part) < colliders.size() ? colliders[static_cast<size_t>(part)]
                                                                     : colliders.front();
}

int BodyRecord::layer() const { return object.layer(); }

// The shapes.

void PhysicsWorld::rebuildStructure() {
    structureDirty_ = false;
    for (auto& r : records_) r->pendingParts.clear();
    for (Collider* c : colliders_) {
        RigidBody* rb = c->attachedRigidbody();
        BodyRecord* owner = rb ? rb->record_ : nullptr;
        BodyRecord* own = c->record_;
        if (c->isTrigger || c->staticOnly() || !owner) {
            const auto kind = c->isTrigger ? BodyRecord::Kind::Trigger : BodyRecord::Kind::Fixed;
            if (own && own->kind != kind) {
                dropRecord(own);
                own = nullptr;
            }
            if (!own) {
                own = &newRecord(static_cast<int>(kind), c->gameObject());
                own->collider = c;
                c->record_ = own;
            }
            own->rigidBody = rb;
            if (c->staticOnly() && owner && owner->isDynamic() && own->shapeDirty)
                Log::warning("MeshCollider on \"" + c->gameObject().name() +
                             "\" stays fixed where it is; a moving body needs box, sphere or capsule colliders");
            if (own->shapeDirty) buildSingleShape(*own);
            continue;
        }
        if (own) {
            dropRecord(own);
            c->record_ = nullptr;
        }
        if (c->gameObject().activeInHierarchy()) owner->pendingParts.push_back(c);
    }
    size_t bodies = 0;
    for (auto& r : records_) {
        if (r->kind != BodyRecord::Kind::Body) continue;
        ++bodies;
        if (r->shapeDirty || r->pendingParts != r->colliders) {
            r->colliders.swap(r->pendingParts);
            buildBodyShape(*r);
        }
    }
    // Room for the touches of a crowd (a bed full of crates) from the start, so the lists do not
    // grow in the middle of a drive when crates shift.
    const size_t touches = kTouchesPerBody * bodies;
    if (touching_.capacity() < touches) {
        touching_.reserve(touches);
        currentTouches_.reserve(touches);
        previousTouches_.reserve(touches);
    }
}

void PhysicsWorld::buildSingleShape(BodyRecord& r) {
    const bool wasIn = r.inWorld;
    if (wasIn) leaveWorld(r);
    r.shapes.clear();
    if (auto shape = r.collider->makeShape(r.collider->transform().lossyScale())) r.shapes.push_back(std::move(shape));
    r.bt->setCollisionShape(r.shapes.empty() ? static_cast<btCollisionShape*>(&r.emptyShape) : r.shapes[0].get());
    r.shapeDirty = false;
    r.poseStamp = ~0ul;
    if (wasIn) enterWorld(r);
}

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
        positions.push_back(invRot * (t.transformPoint(c->center) - bodyPos));
        rotations.push_back(invRot * t.rotation());
        const float v = c->volume(t.lossyScale());
        weighted += positions.back() * v;
        totalVolume += v;
        r.partStamps.push_back(partStamp(*c, body));
    }
    RigidBody& rb = *r.rigidBody;
    r.com = rb.centerOfMassSet_ ? rb.centerOfMass_ : totalVolume > 0 ? weighted / totalVolume : vec3(0.0f);

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(shapes.size()));
    for (size_t i = 0; i < shapes.size(); ++i)
        compound->addChildShape(toBt(positions[i] - r.com, rotations[i]), shapes[i].get());
    // One collider centred on the centre of mass needs no compound (box against box is far cheaper).
    const bool single = shapes.size() == 1 && glm::length(positions[0] - r.com) < 1e-6f &&
                        std::fabs(std::fabs(rotations[0].w) - 1) < 1e-6f;
    btCollisionShape* shape = shapes.empty() ? static_cast<btCollisionShape*>(&r.emptyShape)
                              : single       ? shapes[0].get()
                                             : compound.get();
    r.bt->setCollisionShape(shape);
    r.compound = std::move(compound);
    r.shapes = std::move(shapes);
    r.shapeDirty = false;
    rb.applyAll();
    r.poseStamp = ~0ul;
    if (wasIn) enterWorld(r);
}

// In and out of the simulation.

void PhysicsWorld::enterWorld(BodyRecord& r) {
    const btTransform pose = recordPose(r);
    r.bt->setWorldTransform(pose);
    r.bt->setInterpolationWorldTransform(pose);
    r.kinematicTarget.pose = pose;
    r.layerInWorld = r.layer();
    r.poseStamp = chainStamp(r.object.transform());
    bullet_->world.addRigidBody(r.bt.get());
    r.boundsSettled = false;  // Bullet's first bounds lack the margin of a step's
    if (r.kind == BodyRecord::Kind::Body && r.rigidBody->isKinematic()) r.bt->setActivationState(DISABLE_DEACTIVATION);
    if (r.isTrigger()) r.bt->setActivationState(DISABLE_DEACTIVATION);  // noticed by resting bodies too
    r.inWorld = true;
}

void PhysicsWorld::leaveWorld(BodyRecord& r) {
    releaseRidersOf(r);
    bullet_->world.removeRigidBody(r.bt.get());
    r.inWorld = false;
}

}  // namespace cv
