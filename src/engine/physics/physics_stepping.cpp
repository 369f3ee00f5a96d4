// One fixed step: pick up what scripts moved, run the wheels, step Bullet, write the poses back.
#include "engine/physics/physics_parts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"

namespace cv {
namespace {

constexpr int kBumpStopIterations = 4;
// Below this many objects a part of the fixed tree is built bottom up (dearer, which Bullet's
// default of 128 makes a few milliseconds a level).
constexpr int kFixedTreeBottomUp = 8;
// Objects that must have joined the fixed tree since it was last built before it is built again.
constexpr int kFixedTreeRebuildAfter = 16;
// No body of the game comes near this; past it a step has blown up.
constexpr float kWildSpeed = 1e4f;

bool runaway(const btRigidBody& b) {
    const btTransform& pose = b.getWorldTransform();
    const btScalar speed = b.getLinearVelocity().length() + b.getAngularVelocity().length();
    return !(speed < kWildSpeed) || !isFinite(toGlm(pose.getOrigin())) || !std::isfinite(pose.getRotation().length2());
}

// Whether a step may have moved the object since Bullet last worked out its bounds. Bounds
// left alone let Bullet move the object into its tree of fixed objects after a few steps.
bool boundsMayMove(const btCollisionObject& object, const BodyRecord* r) {
    if (object.isStaticOrKinematicObject()) return !r || !r->boundsSettled;
    return object.isActive();  // a sleeping body lies still
}

}  // namespace

void DynamicsWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        BodyRecord* r = recordOf(object);
        if (!boundsMayMove(*object, r)) continue;
        updateSingleAabb(object);
        if (r && object->isStaticOrKinematicObject()) r->boundsSettled = true;
    }
}

// A body never changes between kinematic and fixed while in the world (the world takes it out
// and puts it back), so every kinematic body is among the moving ones.
void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isKinematicObject() && body->getActivationState() != ISLAND_SLEEPING)
            body->saveKinematicState(timeStep);
    }
}

// Contacts ahead of a sweep are made only for bodies with a swept-motion threshold (none of the
// game's has one); Bullet would work out every body's next pose to find that out.
void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        body->setHitFraction(1);
        if (body->getCcdSquareMotionThreshold() > 0) createPredictiveContactsInternal(&body, 1, timeStep);
    }
}

// A sleeping body's pose ahead is not looked at in a step (its bounds stay, the poses at the step's
// end are worked out afresh from where each body lies), so Bullet's work on it is skipped; the
// riders, asleep on their carriers, are most of them. Damping still slows every moving body.
void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject()) continue;
        body->applyDamping(timeStep);
        if (body->getActivationState() != ISLAND_SLEEPING)
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

void PhysicsWorld::syncBeforeStep(BodyRecord& r) {
    const bool active = r.object.activeInHierarchy();
    if (active != r.inWorld) {
        if (active)
            enterWorld(r);
        else
            leaveWorld(r);
        return;
    }
    if (!r.inWorld) return;
    if (refilter_ || r.layer() != r.layerInWorld) {
        leaveWorld(r);
        enterWorld(r);
        return;
    }
    if (r.carrier) return;  // held on its carrier (holdRiders)
    const unsigned long stamp = chainStamp(r.object.transform());
    if (stamp == r.poseStamp) return;
    r.poseStamp = stamp;
    const btTransform pose = recordPose(r);
    if (r.kind == BodyRecord::Kind::Body && r.rigidBody->isKinematic()) {
        r.kinematicTarget.pose = pose;  // Bullet sweeps it there during the step
        r.boundsSettled = false;
        return;
    }
    r.bt->setWorldTransform(pose);
    r.bt->setInterpolationWorldTransform(pose);
    if (r.kind == BodyRecord::Kind::Body) r.bt->activate(true);
    bullet_->world.updateSingleAabb(r.bt.get());
}

void PhysicsWorld::prepare() {
    // A collider switched on or off, or moved within its body, changes the body's shape (a fixed
    // collider or trigger that changes says so itself).
    for (BodyRecord* r : bodies_) {
        if (r->shapeDirty) {
            structureDirty_ = true;
            continue;
        }
        const Transform& body = r->object.transform();
        for (size_t i = 0; i < r->colliders.size() && !structureDirty_; ++i)
            if (partStamp(*r->colliders[i], body) != r->partStamps[i]) r->shapeDirty = structureDirty_ = true;
    }
    // Every record is looked at (colliders on objects that were inactive are not in the part
    // lists yet), fixed colliders and triggers only when something of theirs changed: their
    // objects and those objects' parents are watched.
    const bool lookAtFixed = structureDirty_ || refilter_ || Transform::watchedChanges() != watchedChangesSeen_;
    if (structureDirty_) rebuildStructure();
    if (lookAtFixed) {
        for (size_t i = 0; i < records_.size(); ++i) {
            BodyRecord& r = *records_[i];
            syncBeforeStep(r);
            if (r.kind != BodyRecord::Kind::Body)
                for (Transform* t = &r.object.transform(); t; t = t->parent()) t->watch();
        }
        watchedChangesSeen_ = Transform::watchedChanges();
    } else {
        for (BodyRecord* r : bodies_) syncBeforeStep(*r);
    }
    refilter_ = false;
    // The step moved the bodies it simulates only (a kinematic body got its bounds where the
    // step took it).
    if (bullet_->aabbsStale) {
        for (BodyRecord* r : bodies_)
            if (r->inWorld && r->isDynamic() && r->bt->isActive()) bullet_->world.updateSingleAabb(r->bt.get());
        bullet_->aabbsStale = false;
    }
    holdRiders();
}

void PhysicsWorld::writeBack(BodyRecord& r) {
    if (!r.inWorld || !r.isDynamic()) return;
    btRigidBody& b = *r.bt;
    if (runaway(b)) {
        // Settings no step can take (a huge force, a stiff spring on a tiny mass) must not
        // spread non-numbers through the world: the body goes back to its last pose, at rest.
        if (!r.runawayLogged)
            Log::error("physics: body \"" + r.object.name() +
                       "\" ran away (its speed or pose left every sane range); "
                       "put back at its last pose and stopped");
        r.runawayLogged = true;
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
    if (!b.isActive()) return;
    const float maxSpin = r.rigidBody->maxAngularVelocity();
    const btScalar spin = b.getAngularVelocity().length();
    if (spin > maxSpin) b.setAngularVelocity(b.getAngularVelocity() * (maxSpin / spin));
    const btTransform& pose = b.getWorldTransform();
    const quat rot = toGlm(pose.getRotation());
    r.object.transform().setPositionAndRotation(toGlm(pose.getOrigin()) - rot * r.com, rot);
    r.poseStamp = chainStamp(r.object.transform());
}

void PhysicsWorld::physicsStep(float dt) {
    prepare();
    for (BodyRecord* r : bodies_) r->velocityBeforeStep = toGlm(r->bt->getLinearVelocity());  // the rest stand still
    stepWheels(dt);
    weighOnCarriers();
    bullet_->world.stepSimulation(dt, 0, dt);
    ++stepCount_;
    bullet_->aabbsStale = true;
    tidyFixedTree();
    for (BodyRecord* r : bodies_) writeBack(*r);
    carryRiders(dt);
    findNewTouches();
    deliverEvents();
}

// Fixed objects join the broadphase's tree of fixed objects one by one, a few steps after they
// last moved, which leaves a tree that rays and pair searches walk slowly. Once a good many have
// joined (a level's objects) and no more join, it is built again from the top. Bodies that come
// to rest and move again (a car waiting, a mine asleep) join and leave it one at a time: they
// alone do not call for a rebuild, which costs a millisecond on a long level.
void PhysicsWorld::tidyFixedTree() {
    btDbvt& fixed = bullet_->broadphase.m_sets[1];
    const int leaves = fixed.m_leaves;
    bullet_->tidyLeaves = std::min(bullet_->tidyLeaves, leaves);  // objects left: growth counts from here
    if (leaves != bullet_->fixedLeaves) {
        bullet_->fixedLeaves = leaves;
        return;
    }
    if (leaves < bullet_->tidyLeaves + std::max(kFixedTreeRebuildAfter, bullet_->tidyLeaves / 8)) return;
    fixed.optimizeTopDown(kFixedTreeBottomUp);
    bullet_->tidyLeaves = leaves;
}

void PhysicsWorld::senseGroundUnderWheels() {
    for (BodyRecord* r : bodies_) r->groundedWheels = 0;
    const size_t count = wheels_.size();
    std::vector<RayQuery>& rays = bullet_->wheelRays;
    std::vector<RaycastHit>& hits = bullet_->wheelHits;
    std::vector<const BodyRecord*>& grounds = bullet_->wheelGrounds;
    std::vector<BodyRecord*>& bodies = bullet_->wheelBodies;
    rays.resize(count);
    hits.resize(count);
    grounds.resize(count);
    bodies.resize(count);
    for (size_t i = 0; i < count; ++i) bodies[i] = wheels_[i]->groundRay(*this, bullet_->wheelOwners[i], rays[i]);
    // The wheels of one body (made one after another) cast their rays together.
    for (size_t first = 0, end = 0; first < count; first = end) {
        for (end = first + 1; end < count && bodies[end] == bodies[first];) ++end;
        if (bodies[first])
            castNearbyRays(std::span(rays).subspan(first, end - first), std::span(hits).subspan(first, end - first),
                           std::span(grounds).subspan(first, end - first));
    }
    for (size_t i = 0; i < count; ++i) {
        if (!bodies[i] || !hits[i].collider) continue;
        wheels_[i]->touchGround(hits[i], grounds[i]);
        ++bodies[i]->groundedWheels;
    }
}

void PhysicsWorld::stepWheels(float dt) {
    if (wheels_.empty()) return;
    std::vector<RigidBody*>& owners = bullet_->wheelOwners;
    owners.resize(wheels_.size());
    for (size_t i = 0; i < wheels_.size(); ++i) owners[i] = wheels_[i]->attachedRigidbody();
    senseGroundUnderWheels();
    std::vector<WheelCollider::BumpStop>& stops = bullet_->bumpStops;
    stops.clear();
    for (size_t i = 0; i < wheels_.size(); ++i) {
        WheelCollider* w = wheels_[i];
        BodyRecord* body = owners[i] ? owners[i]->record_ : nullptr;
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
            float speed = glm::dot(toGlm(s.body->getVelocityInLocalPoint(toBt(s.bodyArm))), s.axis) + s.gravitySpeed;
            if (s.ground) speed -= glm::dot(toGlm(s.ground->getVelocityInLocalPoint(toBt(s.groundArm))), s.axis);
            const float total = std::max(s.impulse + (s.targetSpeed - speed) / s.inverseMass, 0.0f);
            const float change = total - s.impulse;
            s.impulse = total;
            s.body->applyImpulse(toBt(s.axis * change), toBt(s.bodyArm));
            if (s.ground) s.ground->applyImpulse(toBt(-s.axis * change), toBt(s.groundArm));
        }
    }
    for (const WheelCollider::BumpStop& s : stops) s.wheel->hit_.force += s.impulse / dt;
}

}  // namespace cv
