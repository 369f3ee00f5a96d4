/*
 * Turns what scripts ask of a body into calls on the Bullet body in its record, and answers their
 * questions from the same place. The record exists from the moment the physics world takes the
 * body in until it is removed; outside that span setters keep values in the component's fields,
 * and pushes are dropped. On joining, the world calls applyAll and then hands over the pending
 * velocities. Moves and rotations go to the transform instead, where the world picks them up.
 * Vectors and the checked numbers are tested for being finite first, since a NaN in Bullet would
 * spread through the solver to other bodies.
 */
#include "engine/physics/rigid_body.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/log.h"
#include "engine/physics/body_record.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"

namespace cv {
namespace {

// Bullet's damping keeps (1 - d) of the velocity per second; drag removes drag per second.
float dampingFor(float drag) { return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 0.9999f); }

// True means the value was refused and logged, so a caller returns at once and the old state
// stands.
bool refuse(const RigidBody& body, const char* what, bool finite) {
    if (finite) return false;
    Log::error(std::string("RigidBody on \"") + body.gameObject().name() + "\": refused a " + what +
               " that is not a finite number");
    return true;
}

bool refuse(const RigidBody& body, const char* what, const vec3& v) { return refuse(body, what, isFinite(v)); }

// Inertia tensor in world axes times an angular acceleration.
btVector3 torqueFor(const btRigidBody& b, const btVector3& angularAcceleration) {
    const btMatrix3x3& basis = b.getWorldTransform().getBasis();
    // Vector times matrix multiplies by the transpose, which for a rotation is the inverse.
    const btVector3 local = angularAcceleration * basis;  // into body axes
    const btVector3& invInertia = b.getInvInertiaDiagLocal();
    // Dividing by the inverse inertia multiplies by the inertia: an inverse of 0.5 and an
    // acceleration of 3 give a torque of 6. A zero inverse marks an axis that cannot turn; it gets
    // no torque instead of a division by zero.
    const btVector3 scaled(invInertia.x() > 0 ? local.x() / invInertia.x() : 0,
                           invInertia.y() > 0 ? local.y() / invInertia.y() : 0,
                           invInertia.z() > 0 ? local.z() / invInertia.z() : 0);
    return basis * scaled;
}

}  // namespace

void RigidBody::onCreate() {
    if (PhysicsWorld* w = PhysicsWorld::of(*this)) w->add(*this);
}

void RigidBody::onDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::of(*this)) w->remove(*this);
}

bool RigidBody::isSimulated() const { return record_ && record_->inWorld; }

// The compound's children sit about the centre of mass, so adding com brings the box back to the
// object's frame: a lower y of -0.5 with com.y at -0.25 gives -0.75.
bool RigidBody::localBounds(vec3& low, vec3& high) const {
    if (!isSimulated() || !record_->compound || record_->colliders.empty()) return false;
    btVector3 lo, hi;
    record_->compound->getAabb(btTransform::getIdentity(), lo, hi);  // about the centre of mass
    low = toGlm(lo) + record_->com;
    high = toGlm(hi) + record_->com;
    return true;
}

bool RigidBody::rideOn(const RigidBody& carrier) {
    PhysicsWorld* w = record_ && carrier.record_ ? PhysicsWorld::of(*this) : nullptr;
    return w && w->startRiding(*record_, *carrier.record_);
}

void RigidBody::stopRiding() {
    if (!isRiding()) return;
    if (PhysicsWorld* w = PhysicsWorld::of(*this)) w->stopRiding(*record_);
}

bool RigidBody::isRiding() const { return record_ && record_->carrier; }

// The record must be tested first: holdRiders takes null to mean the riders of all carriers.
void RigidBody::placeRiders() const {
    if (PhysicsWorld* w = record_ ? PhysicsWorld::of(*this) : nullptr) w->holdRiders(record_);
}

// Brings the Bullet body in line with the fields; safe to repeat after a change of mass or kind.
// Gravity may be set before the mass, because setMassProps works out the weight again from the
// stored acceleration.
void RigidBody::applyAll() {
    if (!record_) return;
    btRigidBody& b = *record_->bt;
    b.setDamping(dampingFor(drag_), dampingFor(angularDrag_));
    b.setGravity(useGravity_ && !isKinematic_ ? toBt(PhysicsWorld::gravity()) : btVector3(0, 0, 0));
    // Worked out before setMassProps, which marks a body of zero mass as static; writing these
    // flags back at the end keeps a kinematic body from being static too.
    int flags = b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT & ~btCollisionObject::CF_STATIC_OBJECT;
    if (isKinematic_) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        b.setMassProps(0, btVector3(0, 0, 0));
        // Bullet reads a kinematic body's pose from its motion state in each step and derives its
        // velocity from the change.
        b.setMotionState(&record_->kinematicTarget);
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        // Without colliders there is no shape to take inertia from. A tenth of the mass on each
        // axis (1 for 10 kg) keeps the body able to turn, as Bullet reads zero inertia as a locked
        // axis.
        if (record_->compound && !record_->colliders.empty())
            record_->compound->calculateLocalInertia(mass_, inertia);
        else
            inertia.setValue(0.1f * mass_, 0.1f * mass_, 0.1f * mass_);
        b.setMassProps(mass_, inertia);
        b.setMotionState(nullptr);
        b.forceActivationState(ACTIVE_TAG);
    }
    b.setCollisionFlags(flags);
    // setMassProps changes only the inertia in body axes; the world tensor the solver uses is
    // cached and must follow.
    b.updateInertiaTensor();
}

void RigidBody::setMass(float kilograms) {
    if (refuse(*this, "mass", std::isfinite(kilograms))) return;
    if (kilograms <= 0) {
        Log::error("RigidBody on \"" + gameObject().name() + "\": mass must be positive, kept " +
                   std::to_string(mass_));
        return;
    }
    // Inertia and weight both depend on the mass, hence the full applyAll.
    mass_ = kilograms;
    applyAll();
}

// Drag 1 becomes a damping of 1 - exp(-1), about 0.632, so some 37% of the speed is left after a
// second. Negative drag acts as 0, and the damping stops at 0.9999.
void RigidBody::setDrag(float drag) {
    if (refuse(*this, "drag", std::isfinite(drag))) return;
    drag_ = drag;
    if (record_) record_->bt->setDamping(dampingFor(drag_), dampingFor(angularDrag_));
}

void RigidBody::setAngularDrag(float drag) {
    if (refuse(*this, "angular drag", std::isfinite(drag))) return;
    angularDrag_ = drag;
    if (record_) record_->bt->setDamping(dampingFor(drag_), dampingFor(angularDrag_));
}

void RigidBody::setUseGravity(bool on) {
    useGravity_ = on;
    // A kinematic body keeps zero gravity here; applyAll reads the stored choice when it turns
    // dynamic.
    if (record_) record_->bt->setGravity(on && !isKinematic_ ? toBt(PhysicsWorld::gravity()) : btVector3(0, 0, 0));
}

void RigidBody::setKinematic(bool on) {
    if (on == isKinematic_) return;
    isKinematic_ = on;
    // The world takes the body out, applies the new kind and puts it back if it was in.
    if (PhysicsWorld* w = record_ ? PhysicsWorld::of(*this) : nullptr) w->bodyTypeChanged(*this);
}

void RigidBody::setMaxAngularVelocity(float radiansPerSecond) {
    if (refuse(*this, "maximum angular velocity", std::isfinite(radiansPerSecond))) return;
    maxAngularVelocity_ = std::max(radiansPerSecond, 0.0f);
}

vec3 RigidBody::centerOfMass() const {
    // Pending shape changes can move the centre, so they are built before it is read.
    if (record_)
        if (PhysicsWorld* w = PhysicsWorld::of(*this)) w->prepare();
    return record_ ? record_->com : centerOfMass_;
}

void RigidBody::setCenterOfMass(const vec3& local) {
    if (refuse(*this, "centre of mass", local)) return;
    centerOfMass_ = local;
    centerOfMassSet_ = true;
    if (!record_) return;
    record_->shapeDirty = true;
    if (PhysicsWorld* w = PhysicsWorld::of(*this)) w->prepare();
}

void RigidBody::resetCenterOfMass() {
    centerOfMassSet_ = false;
    if (!record_) return;
    record_->shapeDirty = true;
    if (PhysicsWorld* w = PhysicsWorld::of(*this)) w->prepare();
}

vec3 RigidBody::worldCenterOfMass() const { return transform().position() + transform().rotation() * centerOfMass(); }

vec3 RigidBody::velocity() const { return record_ ? toGlm(record_->bt->getLinearVelocity()) : pendingVelocity_; }

void RigidBody::setVelocity(const vec3& v) {
    if (refuse(*this, "velocity", v)) return;
    // Kept even when there is no record yet: the world gives it to Bullet when the body joins.
    pendingVelocity_ = v;
    if (!record_ || isKinematic_) return;
    record_->bt->setLinearVelocity(toBt(v));
    record_->bt->activate(true);
}

vec3 RigidBody::angularVelocity() const {
    return record_ ? toGlm(record_->bt->getAngularVelocity()) : pendingAngularVelocity_;
}

void RigidBody::setAngularVelocity(const vec3& w) {
    if (refuse(*this, "angular velocity", w)) return;
    pendingAngularVelocity_ = w;
    if (!record_ || isKinematic_) return;
    record_->bt->setAngularVelocity(toBt(w));
    record_->bt->activate(true);
}

vec3 RigidBody::pointVelocity(const vec3& worldPoint) const {
    if (!record_) return pendingVelocity_;
    const btRigidBody& b = *record_->bt;
    // Bullet wants the offset from the centre of mass in world axes and returns v + w × r: at rest
    // but spinning at (0, 2, 0), a point 3 along x moves at (0, 0, -6).
    return toGlm(b.getVelocityInLocalPoint(toBt(worldPoint) - b.getCenterOfMassPosition()));
}

void RigidBody::addForce(const vec3& force, ForceMode mode) {
    if (refuse(*this, "force", force) || !record_ || isKinematic_) return;
    btRigidBody& b = *record_->bt;
    const btVector3 f = toBt(force);
    switch (mode) {
    case ForceMode::Force: b.applyCentralForce(f); break;
    // Scaling by the mass cancels Bullet's division by it: 3 m/s² on 4 kg is applied as 12 N.
    case ForceMode::Acceleration: b.applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: b.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: b.applyCentralImpulse(f * mass_); break;
    }
    // A sleeping body is not integrated, so without waking it the push would have no effect.
    b.activate(true);
}

void RigidBody::addRelativeForce(const vec3& force, ForceMode mode) {
    // Checked before rotating, so a bad force is logged once and never reaches addForce.
    if (refuse(*this, "force", force)) return;
    addForce(transform().rotation() * force, mode);
}

void RigidBody::addForceAtPosition(const vec3& force, const vec3& worldPoint, ForceMode mode) {
    if (refuse(*this, "force", force) || refuse(*this, "force position", worldPoint) || !record_ || isKinematic_)
        return;
    btRigidBody& b = *record_->bt;
    // Bullet takes the arm from the centre of mass, not from the object's origin; the force also
    // turns the body by arm × force.
    const btVector3 arm = toBt(worldPoint) - b.getCenterOfMassPosition();
    const btVector3 f = toBt(force);
    switch (mode) {
    case ForceMode::Force: b.applyForce(f, arm); break;
    case ForceMode::Acceleration: b.applyForce(f * mass_, arm); break;
    case ForceMode::Impulse: b.applyImpulse(f, arm); break;
    case ForceMode::VelocityChange: b.applyImpulse(f * mass_, arm); break;
    }
    b.activate(true);
}

void RigidBody::addTorque(const vec3& torque, ForceMode mode) {
    if (refuse(*this, "torque", torque) || !record_ || isKinematic_) return;
    btRigidBody& b = *record_->bt;
    const btVector3 t = toBt(torque);
    switch (mode) {
    case ForceMode::Force: b.applyTorque(t); break;
    // The angular counterpart of mass is the inertia tensor, which differs by axis, so torqueFor
    // converts instead of a plain factor.
    case ForceMode::Acceleration: b.applyTorque(torqueFor(b, t)); break;
    case ForceMode::Impulse: b.applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: b.applyTorqueImpulse(torqueFor(b, t)); break;
    }
    b.activate(true);
}

void RigidBody::addRelativeTorque(const vec3& torque, ForceMode mode) {
    if (refuse(*this, "torque", torque)) return;
    addTorque(transform().rotation() * torque, mode);
}

void RigidBody::movePosition(const vec3& position) {
    if (refuse(*this, "position", position)) return;
    // Only the transform is written; the Bullet body follows when the world next picks up moved
    // transforms.
    transform().setPosition(position);
}

void RigidBody::moveRotation(const quat& rotation) {
    if (refuse(*this, "rotation", isFinite(rotation))) return;
    transform().setRotation(rotation);
}

}  // namespace cv
