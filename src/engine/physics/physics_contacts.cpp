// Contacts and trigger entries: new touches of a step become events, delivered after it.
#include "engine/physics/physics_parts.h"

#include <algorithm>

#include "engine/physics/rigid_body.h"

namespace cv {
namespace {

// Points this close count as touching (Bullet keeps points a little apart).
constexpr float kTouchDistance = 0.01f;

}  // namespace

// Friction and bounciness of two colliders are averaged.
bool combineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
    // The index picks the part of a compound that was touched, so two parts of one body can differ
    // in material. If either collider is not found, the values Bullet has already combined stay.
    const Collider* c0 = colliderOf(w0->getCollisionObject(), index0);
    const Collider* c1 = colliderOf(w1->getCollisionObject(), index1);
    if (c0 && c1) {
        // Friction of 0.4 against 0.8 gives 0.6.
        point.m_combinedFriction = (c0->friction + c1->friction) * 0.5f;
        point.m_combinedRestitution = (c0->bounciness + c1->bounciness) * 0.5f;
    }
    return true;
}

// Collects the touching manifolds, sorts them by pair, and makes one event for each pair that was
// not in previousTouches_. The events wait in events_ until deliverEvents runs.
void PhysicsWorld::findNewTouches() {
    touching_.clear();
    btDispatcher& dispatcher = bullet_->dispatcher;
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        BodyRecord* a = recordOf(m->getBody0());
        BodyRecord* b = recordOf(m->getBody1());
        if (!a || !b) continue;
        // One near point is enough. Overlap has a negative distance and counts too: -0.02 and
        // 0.005 touch, 0.015 does not.
        bool touches = false;
        for (int p = 0; p < m->getNumContacts() && !touches; ++p)
            touches = m->getContactPoint(p).getDistance() <= kTouchDistance;
        if (!touches) continue;
        // The lower id goes first, so a pair has one key whichever body Bullet lists first: ids 7
        // and 3 both ways give 3 in the high half and 7 in the low.
        if (a->id > b->id) std::swap(a, b);
        touching_.push_back({(std::uint64_t{a->id} << 32) | b->id, a, b, m});
    }
    // Grouped by pair; manifolds of a pair stay in Bullet's order.
    std::sort(touching_.begin(), touching_.end(), [](const TouchingPair& x, const TouchingPair& y) {
        // std::sort does not keep equal elements in order, so the manifold's index in the
        // dispatcher breaks ties.
        return x.key != y.key ? x.key < y.key : x.manifold->m_index1a < y.manifold->m_index1a;
    });
    currentTouches_.clear();
    eventCount_ = 0;
    for (size_t first = 0; first < touching_.size();) {
        size_t last = first;
        while (last < touching_.size() && touching_[last].key == touching_[first].key) ++last;
        const TouchingPair& pair = touching_[first];
        // Keys are added in ascending order, once per pair, which the binary search of the next
        // step relies on.
        currentTouches_.push_back(pair.key);
        if (!std::binary_search(previousTouches_.begin(), previousTouches_.end(), pair.key)) {
            PendingEvent& e = newEvent();
            e.trigger = pair.a->isTrigger() || pair.b->isTrigger();
            Collision& ca = e.a.collision;
            Collision& cb = e.b.collision;
            for (size_t i = first; i < last; ++i) {
                const btPersistentManifold* m = touching_[i].manifold;
                // The swap by id may have turned the pair round against this manifold, so its
                // normal and part indices must be turned to match.
                const bool aFirst = recordOf(m->getBody0()) == pair.a;
                for (int p = 0; p < m->getNumContacts(); ++p) {
                    const btManifoldPoint& mp = m->getContactPoint(p);
                    if (mp.getDistance() > kTouchDistance) continue;
                    ContactPoint cp;
                    cp.point = toGlm((mp.getPositionWorldOnA() + mp.getPositionWorldOnB()) * 0.5f);
                    // Bullet's normal points from its second body towards its first; after this it
                    // points from pair.b towards pair.a.
                    cp.normal = toGlm(aFirst ? mp.m_normalWorldOnB : -mp.m_normalWorldOnB);
                    cp.thisCollider = pair.a->colliderAt(aFirst ? mp.m_index0 : mp.m_index1);
                    cp.otherCollider = pair.b->colliderAt(aFirst ? mp.m_index1 : mp.m_index0);
                    cp.separation = mp.getDistance();
                    ca.contacts.push_back(cp);
                    // The other side gets the same point seen from its end, with colliders
                    // exchanged and normal reversed.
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
                // or its behaviours would be told twice.
                if (own.rigidBody && &own.rigidBody->gameObject() != side.targets[0])
                    side.targets[1] = &own.rigidBody->gameObject();
                for (int t = 0; t < 2; ++t)
                    if (side.targets[t]) side.alive[t] = side.targets[t]->aliveToken();
                Collision& c = side.collision;
                c.collider = lead.otherCollider;
                c.rigidbody = other.rigidBody;
                c.gameObject = other.rigidBody ? &other.rigidBody->gameObject() : &lead.otherCollider->gameObject();
                c.transform = &c.gameObject->transform();
                // The other's velocity as seen from this side: own 10 along x against a resting
                // body gives -10.
                c.relativeVelocity = other.velocityBeforeStep - own.velocityBeforeStep;
            };
            if (ca.contacts.empty() || !ca.contacts.front().thisCollider || !ca.contacts.front().otherCollider) {
                // Gives the slot back for the next new pair. The key stays in currentTouches_, so
                // this pair is not tried again while it keeps touching.
                --eventCount_;
            } else {
                fillSide(e.a, *pair.a, *pair.b);
                fillSide(e.b, *pair.b, *pair.a);
            }
        }
        first = last;
    }
    // Swapping makes this step's keys the ones to compare with next time and keeps the storage of
    // both lists.
    std::swap(previousTouches_, currentTouches_);
}

void PhysicsWorld::deliverEvents() {
    auto deliver = [](Side& side, Side& other, bool trigger) {
        for (int t = 0; t < 2; ++t) {
            // Checked just before each target is told, since a behaviour called earlier in this
            // loop may have destroyed it.
            if (!side.targets[t] || side.alive[t].expired()) continue;
            side.targets[t]->forEachBehaviour([&](Behaviour& b) {
                if (trigger)
                    b.onTriggerEnter(*other.collider);
                else
                    b.onContact(side.collision);
            });
        }
    };
    for (size_t i = 0; i < eventCount_; ++i) {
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
    // The list is moved out and put back emptied, because assigning a fresh Collision would lose
    // its reserved room.
    std::vector<ContactPoint> points = std::move(collision.contacts);
    points.clear();
    collision = Collision{};
    collision.contacts = std::move(points);
}

// Slots below eventCount_ are in use; those above it are left from earlier steps and are reused,
// so events_ grows only when a step has more new touches than any before.
PhysicsWorld::PendingEvent& PhysicsWorld::newEvent() {
    if (eventCount_ == events_.size()) {
        // Room for the points of a box against every part of a truck, so that a touch with more
        // points than any before does not grow the lists mid-drive.
        constexpr size_t kPointsRoom = 32;
        PendingEvent& added = events_.emplace_back();
        added.a.collision.contacts.reserve(kPointsRoom);
        added.b.collision.contacts.reserve(kPointsRoom);
    }
    PendingEvent& e = events_[eventCount_++];
    e.trigger = false;
    e.a.reset();
    e.b.reset();
    return e;
}

}  // namespace cv
