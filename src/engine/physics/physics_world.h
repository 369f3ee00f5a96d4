#pragma once
// The Bullet world of one engine. Each fixed step it picks up the moves scripts made to
// transforms, runs the wheel colliders, steps Bullet once by exactly the step length
// (no internal substeps, so runs repeat bit for bit), writes the bodies' poses back to
// their transforms, and then reports new contacts and trigger entries.
// physics_world.cpp: lifetime, layer rules, components joining and leaving;
// physics_shapes.cpp: records and shapes; physics_stepping.cpp: the step;
// physics_contacts.cpp: contact and trigger events; physics_queries.cpp: ray casts.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/physics/collision.h"
#include "engine/scene/layers.h"
#include "engine/scene/engine.h"

class btDiscreteDynamicsWorld;
class btPersistentManifold;
class btTransform;

namespace cv {

class Collider;
class RigidBody;
class WheelCollider;
struct BodyRecord;
struct BulletParts;

struct RayQuery {
    vec3 origin{0.0f};
    vec3 direction{0, 0, 1};
    float maxDistance = 1e30f;
    unsigned layerMask = kAllLayers;
    bool hitTriggers = true;
    const RigidBody* ignoreBody = nullptr;  // skips every part of this body
};

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The world of the component's engine, or of the running engine; null without one.
    static PhysicsWorld* of(const Component& component);
    static PhysicsWorld* current();

    void physicsStep(float dt) override;
    // Steps run so far: what stands as it was while this has not changed.
    unsigned long stepCount() const { return stepCount_; }

    static vec3 gravity() { return {0, -9.81f, 0}; }

    void ignoreLayerCollision(int a, int b, bool ignore);
    bool layersCollide(int a, int b) const;

    bool raycast(const RayQuery& query, RaycastHit& hit);
    // Several rays cast at one moment: the world takes up what scripts moved once for all of
    // them. hits[i] answers queries[i]; its collider stays null when that ray met nothing.
    void raycastAll(std::span<const RayQuery> queries, std::span<RaycastHit> hits);
    // As raycastAll, keeping only the hits on body (any of its colliders): hits[i] is what
    // raycastAll gives when that ray's first hit lies on body, and empty otherwise (a hit on a
    // box is worked out exactly, where raycastAll's is good to about a centimetre). Far cheaper
    // for short rays that look for one body: only body and what lies between a ray's origin and
    // body are tested, not everything along the ray.
    void raycastAllOnto(const RigidBody& body, std::span<const RayQuery> queries, std::span<RaycastHit> hits);
    // Layers that objects on this layer collide with.
    unsigned collidingLayers(int layer) const;

    // For tools and benchmarks that add Bullet objects of their own.
    btDiscreteDynamicsWorld& bullet();

private:
    // The components join, change and leave the world through these.
    friend class RigidBody;
    friend class Collider;
    friend class WheelCollider;
    friend struct PairFilter;
    void add(RigidBody& body);
    void remove(RigidBody& body);
    void add(Collider& collider);
    void remove(Collider& collider);
    void refresh(Collider& collider);
    void add(WheelCollider& wheel);
    void remove(WheelCollider& wheel);
    void bodyTypeChanged(RigidBody& body);
    // Builds pending shapes now (a body's centre of mass is read before the first step).
    void prepare();
    bool pairAllowed(const BodyRecord& a, const BodyRecord& b) const;

    // A cast on the world as it stands (no pending changes picked up).
    bool castRay(const RayQuery& query, RaycastHit& hit);
    void castRaysOnto(const BodyRecord& target, std::span<const RayQuery> queries, std::span<RaycastHit> hits);
    // castRay for each ray, with one search of the broadphase for them all: for rays that lie
    // close together, as the wheels of a vehicle.
    void castNearbyRays(std::span<const RayQuery> queries, std::span<RaycastHit> hits,
                        std::span<const BodyRecord*> hitRecords);

    struct TouchingPair {
        std::uint64_t key;
        BodyRecord* a;
        BodyRecord* b;
        const btPersistentManifold* manifold;
    };

    BodyRecord& newRecord(int kind, GameObject& object);
    void dropRecord(BodyRecord* record);
    void rebuildStructure();
    void buildBodyShape(BodyRecord& record);
    void buildSingleShape(BodyRecord& record);
    void enterWorld(BodyRecord& record);
    void leaveWorld(BodyRecord& record);
    void syncBeforeStep(BodyRecord& record);
    void writeBack(BodyRecord& record);
    void stepWheels(float dt);
    void senseGroundUnderWheels();
    void tidyFixedTree();
    void findNewTouches();
    void deliverEvents();
    // Riding bodies (physics_riding.cpp).
    bool startRiding(BodyRecord& rider, BodyRecord& carrier);
    void stopRiding(BodyRecord& rider);
    void releaseRidersOf(const BodyRecord& carrier);
    // Before a step or a query: riders (of carrier, else of all) where their carriers' transforms put them.
    void holdRiders(const BodyRecord* carrier = nullptr);
    void weighOnCarriers();      // before a step
    void carryRiders(float dt);  // after a step
    void placeRider(BodyRecord& rider, const btTransform& pose);
    void updateRiderBounds(BodyRecord& rider);

    std::unique_ptr<BulletParts> bullet_;
    std::vector<std::unique_ptr<BodyRecord>> records_;  // creation order
    std::vector<BodyRecord*> bodies_;                   // the records of rigid bodies, in that order
    std::vector<Collider*> colliders_;
    std::vector<WheelCollider*> wheels_;
    std::uint32_t nextId_ = 1;
    bool structureDirty_ = false;
    bool refilter_ = false;
    unsigned long stepCount_ = 0;
    int riders_ = 0;                           // bodies riding on others
    unsigned long watchedChangesSeen_ = ~0ul;  // Transform::watchedChanges() when fixed records were last looked at
    std::array<std::uint32_t, kLayerCount> layerMatrix_;
    std::vector<TouchingPair> touching_;
    std::vector<std::uint64_t> previousTouches_;
    std::vector<std::uint64_t> currentTouches_;

    // A new touch, kept until every event of the step has been worked out.
    struct Side {
        GameObject* targets[2] = {nullptr, nullptr};  // the collider's object, then its body's object
        std::weak_ptr<const bool> alive[2];
        Collider* collider = nullptr;
        Collision collision;
        void reset();  // keeps the contact list's storage
    };
    struct PendingEvent {
        bool trigger = false;
        Side a, b;
    };
    // Events of this step are the first eventCount_ entries; the slots are reused from step to
    // step so that reporting a touch allocates nothing once the lists have grown.
    PendingEvent& newEvent();
    std::vector<PendingEvent> events_;
    size_t eventCount_ = 0;
};

}  // namespace cv
