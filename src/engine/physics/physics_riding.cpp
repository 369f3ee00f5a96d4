// Bodies riding on others: held where they rest on a moving body, out of the simulation.
// A rider sleeps in Bullet's sense and has no pair with its carrier, so nothing works out
// contacts for it; anything else that comes near shares its island and wakes it in the step.
#include "engine/physics/physics_parts.h"

#include <cmath>

#include "engine/physics/rigid_body.h"

namespace cv {
namespace {

// How far a script may move a rider from its place on the carrier (rounding, or the carrier's
// own move made again by a script) before the move counts as taking it off.
constexpr float kPlaceSlack = 0.01f;       // metres
constexpr float kTurnSlackCos = 0.99995f;  // cosine of half of about 1 degree
// The riders of a body weigh at most this share of it (see carryRiders).
constexpr btScalar kMostCarried = 0.5f;

// The carriers' poses (recordPose), each worked out once for a walk over its riders.
class CarrierPoses {
public:
    const btTransform& of(const BodyRecord& carrier) {
        if (&carrier != last_) {
            last_ = &carrier;
            pose_ = recordPose(carrier);
        }
        return pose_;
    }

private:
    const BodyRecord* last_ = nullptr;
    btTransform pose_ = btTransform::getIdentity();
};

bool near(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() <= kPlaceSlack * kPlaceSlack &&
           std::abs(a.getRotation().dot(b.getRotation())) >= kTurnSlackCos;
}

}  // namespace

bool PhysicsWorld::startRiding(BodyRecord& rider, BodyRecord& carrier) {
    if (rider.carrier == &carrier) return true;
    if (&rider == &carrier || !rider.inWorld || !carrier.inWorld || !rider.isDynamic() || carrier.carrier ||
        carrier.kind != BodyRecord::Kind::Body)
        return false;
    btScalar carried = 1 / rider.bt->getInvMass();
    for (const BodyRecord* r : bodies_) {
        if (r->carrier == &rider) return false;  // it carries others itself
        if (r->carrier == &carrier && r != &rider) carried += 1 / r->bt->getInvMass();
    }
    if (carrier.isDynamic() && carried > kMostCarried / carrier.bt->getInvMass()) return false;
    if (!rider.carrier) ++riders_;
    rider.carrier = &carrier;
    rider.onCarrier = recordPose(carrier).inverseTimes(recordPose(rider));
    bullet_->broadphase.getOverlappingPairCache()->removeOverlappingPair(
        rider.bt->getBroadphaseHandle(), carrier.bt->getBroadphaseHandle(), &bullet_->dispatcher);
    rider.bt->forceActivationState(ISLAND_SLEEPING);
    rider.bearing = rider.bt->getGravity() / rider.bt->getInvMass();
    placeRider(rider, recordPose(carrier) * rider.onCarrier);
    updateRiderBounds(rider);
    return true;
}

void PhysicsWorld::stopRiding(BodyRecord& rider) {
    if (!rider.carrier) return;
    if (rider.inWorld) updateRiderBounds(rider);
    rider.boundsStale = false;
    rider.carrier = nullptr;
    --riders_;
    if (rider.inWorld && rider.bt->getActivationState() == ISLAND_SLEEPING) rider.bt->activate(true);
}

void PhysicsWorld::releaseRidersOf(const BodyRecord& carrier) {
    if (riders_ == 0) return;
    for (BodyRecord* r : bodies_)
        if (r->carrier == &carrier || (r == &carrier && r->carrier)) stopRiding(*r);
}

// The rider at pose, where its carrier's transform puts it, moving with the carrier there. Its
// bounds are brought up to date by the next holdRiders (before a step or a query), as a simulated
// body's are after a step: the carrier's push mostly moves it again before that.
void PhysicsWorld::placeRider(BodyRecord& r, const btTransform& pose) {
    const BodyRecord& carrier = *r.carrier;
    r.bt->setWorldTransform(pose);
    r.bt->setInterpolationWorldTransform(pose);
    const btRigidBody& c = *carrier.bt;
    r.bt->setLinearVelocity(c.getVelocityInLocalPoint(pose.getOrigin() - c.getCenterOfMassPosition()));
    r.bt->setAngularVelocity(c.getAngularVelocity());
    const quat rot = toGlm(pose.getRotation());
    r.object.transform().setPositionAndRotation(toGlm(pose.getOrigin()) - rot * r.com, rot);
    r.poseStamp = chainStamp(r.object.transform());
    r.carrierStamp = chainStamp(carrier.object.transform());
    r.boundsStale = true;
}

void PhysicsWorld::holdRiders(const BodyRecord* carrier) {
    if (riders_ == 0) return;
    CarrierPoses carriers;
    for (BodyRecord* r : bodies_) {
        if (!r->carrier || (carrier && r->carrier != carrier)) continue;
        // A push woke it, or it or its carrier left the simulation or changed kind.
        if (!r->inWorld || !r->carrier->inWorld || !r->isDynamic() || r->bt->getActivationState() != ISLAND_SLEEPING) {
            stopRiding(*r);
            continue;
        }
        const unsigned long stamp = chainStamp(r->object.transform());
        if (stamp == r->poseStamp && chainStamp(r->carrier->object.transform()) == r->carrierStamp) {
            updateRiderBounds(*r);
            continue;
        }
        const btTransform place = carriers.of(*r->carrier) * r->onCarrier;
        if (stamp != r->poseStamp && !near(recordPose(*r), place)) {
            stopRiding(*r);  // a script took it off: it goes where it was put
            const btTransform pose = recordPose(*r);
            r->bt->setWorldTransform(pose);
            r->bt->setInterpolationWorldTransform(pose);
            r->poseStamp = stamp;
            bullet_->world.updateSingleAabb(r->bt.get());
            continue;
        }
        placeRider(*r, place);
        updateRiderBounds(*r);
    }
}

// As Bullet's updateSingleAabb, which also bounds the body at its pose ahead: a placed rider's
// pose ahead is where it lies, so its bounds there are the same.
void PhysicsWorld::updateRiderBounds(BodyRecord& r) {
    if (!r.boundsStale) return;
    r.boundsStale = false;
    btRigidBody& b = *r.bt;
    btVector3 low, high;
    b.getCollisionShape()->getAabb(b.getWorldTransform(), low, high);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    low -= threshold;
    high += threshold;
    if (!(b.getInterpolationWorldTransform() == b.getWorldTransform()) || !((high - low).length2() < btScalar(1e12))) {
        bullet_->world.updateSingleAabb(&b);
        return;
    }
    bullet_->broadphase.setAabb(b.getBroadphaseHandle(), low, high, &bullet_->dispatcher);
}

void PhysicsWorld::weighOnCarriers() {
    if (riders_ == 0) return;
    for (BodyRecord* r : bodies_) {
        if (!r->carrier || !r->carrier->isDynamic()) continue;
        btRigidBody& c = *r->carrier->bt;
        c.applyForce(r->bearing, r->bt->getCenterOfMassPosition() - c.getCenterOfMassPosition());
    }
}

void PhysicsWorld::carryRiders(float dt) {
    if (riders_ == 0) return;
    CarrierPoses carriers;
    for (BodyRecord* r : bodies_) {
        if (!r->carrier) continue;
        if (r->bt->getActivationState() != ISLAND_SLEEPING) {
            stopRiding(*r);  // something came near: simulated
            continue;
        }
        placeRider(*r, carriers.of(*r->carrier) * r->onCarrier);
        // What it takes to speed the rider up as the carrier sped up under it along the ground,
        // borne by the carrier in the next step along with the rider's weight (a step late: the
        // riders' mass is kept under the carrier's, or the carrier would swing ever wider). Not
        // up and down: the carrier's springs shake it there, and a push a step late would feed that.
        const btVector3 gravity = r->bt->getGravity();
        btVector3 speedUp = (r->bt->getLinearVelocity() - toBt(r->velocityBeforeStep)) / dt;
        if (gravity.length2() > 0) speedUp -= gravity * (speedUp.dot(gravity) / gravity.length2());
        r->bearing = (gravity - speedUp) / r->bt->getInvMass();
    }
}

}  // namespace cv
