// The wheel collider's model.
//
// Each physics step, before Bullet steps, the wheel casts a ray from its centre (the
// wheel centre at full compression) straight down its object's up axis, as long as the
// suspension travel plus the radius. The ray ignores its own body, triggers and layers
// that do not collide with the wheel's layer. A hit puts the wheel on the ground with
// travel x = hit distance - radius (0 = fully compressed, suspensionDistance = fully
// extended).
//
// Suspension: F = spring * (targetPosition * suspensionDistance - x) + damper * (speed
// of compression), never pulling (F >= 0), applied along the ground normal at the
// contact point as the impulse F * dt. (Along the body's up axis instead, a body pitched
// by a hair would get a horizontal share of its weight that no free-rolling tyre resists.) Below full compression (x < 0) and close to it,
// a bump stop works like a contact: together with the other wheels' stops it is solved
// in a few rounds of impulses so that the body's point above the wheel, gravity of the
// step included, does not move further down, and pushes back a fifth of any overlap per
// step. A body on weak springs therefore rests on its wheels. The reported suspension
// force is the spring force plus the bump stop's impulse / dt.
//
// Directions: forward is the object's forward turned by the steer angle about its up
// axis and laid into the ground plane; sideways = ground normal x forward (to the
// right).
//
// Slip, in metres per second at the contact point, relative to the ground's own motion:
//   forwardSlip  = ground speed along forward - wheel surface speed (angular speed * radius)
//                  (positive while braking, negative while the wheel spins up)
//   sidewaysSlip = ground speed along sideways.
//
// Tyre forces: each direction takes its friction curve at |slip| (the curve's value is
// newtons, already multiplied by its stiffness) against the slip. So that stiff curves
// stay stable at any step length, the impulse never exceeds the one that would take
// the slip to zero in this step: forwards that accounts for the body's effective mass at
// the contact point and the wheel's spin inertia (mass * radius^2 / 2), sideways for
// the body alone; the body's share is divided among its grounded wheels. Forward and
// sideways forces are independent (no friction circle). A dynamic body under the wheel
// gets the opposite impulses.
//
// Spin: the motor torque speeds the wheel up (also in the air), the forward tyre impulse
// acts back on it, and then the brake torque slows it towards zero without reversing
// it. rpm = angular speed * 60 / 2pi.
//
// Rolling resistance: an impulse at the contact point against the ground speed along
// forward, at most rollingResistance * the body's weight shared among its grounded wheels
// * dt, never reversing it (the weight, not the jittery spring force, so it stays steady);
// a braked wheel has its brake instead.
// Without it a truck left standing on level ground rolls away on the little force
// the curves give at tiny slip.
#include "engine/physics/wheel_collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/log.h"
#include "engine/physics/body_record.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/game_object.h"

namespace cv {

template <>
struct FieldCodec<WheelFrictionCurve> {
    static std::string type() { return "[extremumSlip, extremumValue, asymptoteSlip, asymptoteValue, stiffness]"; }
    static void read(const DataNode& n, LoadContext& ctx, WheelFrictionCurve& v) {
        if (!readFloats(n, ctx, &v.extremumSlip, 5,
                        "[extremumSlip, extremumValue, asymptoteSlip, asymptoteValue, stiffness]"))
            return;
        clampRead(n[0], ctx, "extremumSlip", v.extremumSlip, kSlip);
        clampRead(n[1], ctx, "extremumValue", v.extremumValue, kFrictionForce);
        clampRead(n[2], ctx, "asymptoteSlip", v.asymptoteSlip, kSlip);
        clampRead(n[3], ctx, "asymptoteValue", v.asymptoteValue, kFrictionForce);
        clampRead(n[4], ctx, "stiffness", v.stiffness, Bounds<float>{0, 100});
    }
    static constexpr Bounds<float> kSlip{1e-3f, 100};
    static constexpr Bounds<float> kFrictionForce{0, 1e6f};
    static std::string write(const WheelFrictionCurve& v) {
        return "[" + formatFloat(v.extremumSlip) + ", " + formatFloat(v.extremumValue) + ", " +
               formatFloat(v.asymptoteSlip) + ", " + formatFloat(v.asymptoteValue) + ", " + formatFloat(v.stiffness) +
               "]";
    }
};

template <>
struct FieldCodec<JointSpring> {
    static std::string type() { return "[spring, damper, targetPosition]"; }
    static void read(const DataNode& n, LoadContext& ctx, JointSpring& v) {
        if (!readFloats(n, ctx, &v.spring, 3, "[spring, damper, targetPosition]")) return;
        clampRead(n[0], ctx, "spring", v.spring, Bounds<float>{0, 1e6f});
        clampRead(n[1], ctx, "damper", v.damper, Bounds<float>{0, 1e5f});
        clampRead(n[2], ctx, "targetPosition", v.targetPosition, Bounds<float>{0, 1});
    }
    static std::string write(const JointSpring& v) {
        return "[" + formatFloat(v.spring) + ", " + formatFloat(v.damper) + ", " + formatFloat(v.targetPosition) + "]";
    }
};

namespace {
constexpr float kTwoPi = 6.283185307179586f;
// Travel left at which the bump stop starts to hold the body.
constexpr float kBumpStopSlop = 0.02f;
constexpr float kBumpStopPushBack = 0.2f;

float inverseMassAlong(const btRigidBody& b, const btVector3& arm, const btVector3& direction) {
    const btVector3 c = arm.cross(direction);
    return b.getInvMass() + c.dot(b.getInvInertiaTensorWorld() * c);
}

float spinInertia(const WheelCollider& w) {
    const float r = std::max(w.radius, 0.01f);
    return 0.5f * std::max(w.mass, 0.01f) * r * r;
}

bool refuseTorque(const WheelCollider& w, const char* what, float value) {
    if (std::isfinite(value)) return false;
    Log::error(std::string("WheelCollider on \"") + w.gameObject().name() + "\": refused a " + what +
               " that is not a finite number");
    return true;
}
}  // namespace

float WheelFrictionCurve::evaluate(float slip) const {
    const float s = std::fabs(slip);
    const float es = std::max(extremumSlip, 1e-6f);
    float value;
    if (s <= es) {
        const float u = s / es;
        value = extremumValue * (3 * u - u * u * u) * 0.5f;
    } else if (s < asymptoteSlip) {
        const float w = (s - es) / (asymptoteSlip - es);
        value = extremumValue + (asymptoteValue - extremumValue) * (3 * w * w - 2 * w * w * w);
    } else {
        value = asymptoteValue;
    }
    return value * stiffness;
}

void WheelCollider::describe(TypeBuilder<WheelCollider>& t) {
    t.field("center", &WheelCollider::center)
        .field("radius", &WheelCollider::radius, Bounds<float>{0.05f, 5})
        .field("suspensionDistance", &WheelCollider::suspensionDistance, Bounds<float>{0, 5})
        .field("suspensionSpring", &WheelCollider::suspensionSpring)
        .field("mass", &WheelCollider::mass, Bounds<float>{0.1f, 10000})
        .field("forwardFriction", &WheelCollider::forwardFriction)
        .field("sidewaysFriction", &WheelCollider::sidewaysFriction)
        .field("rollingResistance", &WheelCollider::rollingResistance);
}

void WheelCollider::onCreate() {
    if (PhysicsWorld* w = PhysicsWorld::of(*this)) w->add(*this);
}

void WheelCollider::onDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::of(*this)) w->remove(*this);
}

RigidBody* WheelCollider::attachedRigidbody() const { return gameObject().getComponentInParent<RigidBody>(); }

void WheelCollider::setMotorTorque(float newtonMetres) {
    if (!refuseTorque(*this, "motor torque", newtonMetres)) motorTorque_ = newtonMetres;
}

void WheelCollider::setBrakeTorque(float newtonMetres) {
    if (!refuseTorque(*this, "brake torque", newtonMetres)) brakeTorque_ = std::max(newtonMetres, 0.0f);
}

void WheelCollider::setSteerAngle(float degrees) {
    if (!refuseTorque(*this, "steer angle", degrees)) steerAngle_ = degrees;
}

float WheelCollider::rpm() const { return angularVelocity_ * 60.0f / kTwoPi; }

bool WheelCollider::getGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

void WheelCollider::getWorldPose(vec3& position, quat& rotation) const {
    const Transform& t = transform();
    const float travel = grounded_ ? std::clamp(extension_, 0.0f, suspensionDistance) : suspensionDistance;
    position = t.transformPoint(center) - t.up() * travel;
    rotation = t.rotation() * angleAxis(steerAngle_, {0, 1, 0}) * angleAxis(spinAngle_, {1, 0, 0});
}

BodyRecord* WheelCollider::groundRay(const PhysicsWorld& world, RigidBody* rb, RayQuery& query) {
    grounded_ = false;
    groundBody_ = nullptr;
    hit_ = WheelHit{};
    extension_ = suspensionDistance;
    BodyRecord* body = rb ? rb->record() : nullptr;
    if (!body || !body->inWorld || !gameObject().activeInHierarchy()) return nullptr;

    const Transform& t = transform();
    query = RayQuery{};
    query.origin = t.transformPoint(center);
    query.direction = -t.up();
    query.maxDistance = std::max(suspensionDistance, 0.0f) + std::max(radius, 0.0f);
    query.layerMask = world.collidingLayers(gameObject().layer());
    query.hitTriggers = false;
    query.ignoreBody = rb;
    return body;
}

void WheelCollider::touchGround(const RaycastHit& ground, const BodyRecord* groundRecord) {
    grounded_ = true;
    extension_ = ground.distance - radius;
    if (groundRecord && groundRecord->isDynamic()) groundBody_ = groundRecord->bt.get();
    const Transform& t = transform();
    const vec3 n = ground.normal;
    const vec3 heading = t.rotation() * (angleAxis(steerAngle_, {0, 1, 0}) * vec3(0, 0, 1));
    vec3 forward = heading - n * glm::dot(n, heading);
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::normalize(glm::cross(t.right(), n));
    hit_.point = ground.point;
    hit_.normal = n;
    hit_.forwardDir = forward;
    hit_.sidewaysDir = glm::cross(n, forward);
    hit_.collider = ground.collider;
}

void WheelCollider::drive(BodyRecord& body, float dt, BumpStop* bumpStop, bool& needsBumpStop) {
    btRigidBody& b = *body.bt;
    const float inertia = spinInertia(*this);
    const float r = std::max(radius, 0.01f);
    angularVelocity_ += motorTorque_ / inertia * dt;

    if (grounded_) {
        const btVector3 point = toBt(hit_.point);
        const btVector3 arm = point - b.getCenterOfMassPosition();
        const btVector3 groundArm = groundBody_ ? point - groundBody_->getCenterOfMassPosition() : btVector3(0, 0, 0);
        auto relativeVelocity = [&] {
            btVector3 v = b.getVelocityInLocalPoint(arm);
            if (groundBody_) v -= groundBody_->getVelocityInLocalPoint(groundArm);
            return v;
        };
        auto push = [&](const btVector3& impulse) {
            b.applyImpulse(impulse, arm);
            if (groundBody_) groundBody_->applyImpulse(-impulse, groundArm);
        };
        auto inverseMass = [&](const btVector3& direction) {
            float k = inverseMassAlong(b, arm, direction);
            if (groundBody_) k += inverseMassAlong(*groundBody_, groundArm, direction);
            return k;
        };
        const btVector3 up = toBt(transform().up());
        const btVector3 forward = toBt(hit_.forwardDir);
        const btVector3 sideways = toBt(hit_.sidewaysDir);

        const float travel = std::clamp(extension_, 0.0f, suspensionDistance);
        const float compressionSpeed = -relativeVelocity().dot(up);
        const JointSpring& s = suspensionSpring;
        const float springForce =
            std::max(s.spring * (s.targetPosition * suspensionDistance - travel) + s.damper * compressionSpeed, 0.0f);
        hit_.force = springForce;
        push(toBt(hit_.normal) * (springForce * dt));

        const float share = static_cast<float>(std::max(body.groundedWheels, 1));
        const float rollingSpeed = relativeVelocity().dot(forward);
        const float stopRolling = -rollingSpeed / (inverseMass(forward) * share);
        const float weightShare = b.getGravity().length() / (b.getInvMass() * share);
        const float maxRolling = brakeTorque_ > 0 ? 0.0f : std::max(rollingResistance, 0.0f) * weightShare * dt;
        push(forward * std::clamp(stopRolling, -maxRolling, maxRolling));
        const btVector3 v = relativeVelocity();
        const float forwardSlip = v.dot(forward) - angularVelocity_ * r;
        const float sidewaysSlip = v.dot(sideways);
        const float stopForward = -forwardSlip / (inverseMass(forward) * share + r * r / inertia);
        const float capForward = forwardFriction.evaluate(forwardSlip) * dt;
        const float forwardImpulse = std::clamp(stopForward, -capForward, capForward);
        const float stopSideways = -sidewaysSlip / (inverseMass(sideways) * share);
        const float capSideways = sidewaysFriction.evaluate(sidewaysSlip) * dt;
        const float sidewaysImpulse = std::clamp(stopSideways, -capSideways, capSideways);
        push(forward * forwardImpulse + sideways * sidewaysImpulse);
        angularVelocity_ -= forwardImpulse * r / inertia;
        hit_.forwardSlip = forwardSlip;
        hit_.sidewaysSlip = sidewaysSlip;

        if (extension_ < kBumpStopSlop) {
            needsBumpStop = true;
            *bumpStop = BumpStop{&b,
                                 groundBody_,
                                 toGlm(arm),
                                 toGlm(groundArm),
                                 toGlm(up),
                                 inverseMass(up),
                                 extension_ > 0 ? -extension_ / dt : -extension_ * kBumpStopPushBack / dt,
                                 b.getGravity().dot(up) * dt,
                                 0,
                                 this};
        }
    }
    angularVelocity_ = moveTowards(angularVelocity_, 0, brakeTorque_ / inertia * dt);
    spinAngle_ = std::fmod(spinAngle_ + angularVelocity_ * dt * kRadToDeg, 360.0f);
}

}  // namespace cv
