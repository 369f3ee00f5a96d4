#pragma once
// The load that rides on the truck's bed. The truck's direct push and turn move its transform
// outright, which the physics sees as a jump rather than as motion, so nothing resting on the
// bed would be taken along by friction: without the carrier the bed slides out from under the
// goods and a careful drive loses them all at the first push (a test drives it so). The carrier
// moves every cargo body that rests on the truck by a share of the same jump (the truck
// template's `cargoHold`), as the grip of the bed would; the walls must push the rest, so
// driving fast enough shakes the load over them. Whatever the truck does through its wheels and
// collisions reaches the load only through the physics, so sharp turns and knocks throw goods
// too. When the push stops (the brake), the load keeps the push's speed and slides on, as a
// load on a braking truck does.
//
// A calm drive leaves the load at rest on the bed, and a load at rest needs no simulating: once
// every crate aboard has lain still on the truck for a while, the whole load rides on the truck
// (RigidBody::rideOn), out of the simulation, until the drive stops being calm (a push fast
// enough to shake the load, the bed tilted, or shaken harder than the grip holds), a hard stop,
// or anything coming near wakes it; from then on it is simulated as before.
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/ref.h"

namespace cv {
class RigidBody;
}

class CargoCarrier {
public:
    // Finds the cargo bodies of the scene (objects on the "Cargo" layer with a rigid body).
    void collect(cv::World& world);
    // Moves the cargo that rests on truck by the share hold (0 to 1) of the truck's jump from its
    // pose before to its pose now (the load riding on the truck by all of it).
    void carry(const cv::RigidBody& truck, const cv::vec3& fromPosition, const cv::quat& fromRotation, float hold);

    // The push that carried the load stopped: the cargo resting on truck keeps this velocity.
    void release(const cv::RigidBody& truck, const cv::vec3& velocity);

    // Each frame, after the push (at most once a physics step): lets the load at rest ride on
    // truck while the drive is calm, and wakes it when not. pushSpeed: the push's, metres a second.
    void watch(const cv::RigidBody& truck, float pushSpeed);

private:
    // Fills riders_ with the cargo bodies resting on truck: those whose ray down meets the truck
    // first (the crate under a crate does not ride, the crate under it does); all cast at once.
    // Once a physics step: until the next one the load lies as found (the carrier moved it with
    // the truck). The load riding on the truck casts no rays: it goes along by itself. The lists
    // keep their room, so a steady drive allocates nothing.
    void findRiders(const cv::RigidBody& truck);
    // The cargo body at index i of cargo_ while it can ride, else null.
    cv::RigidBody* rider(size_t i) const;
    // Wakes the load riding on the truck.
    void wake();
    // Whether a point in the world lies over the truck (within its outline seen from above).
    bool aboard(const cv::RigidBody& truck, const cv::vec3& point);
    // Whether the drive is calm enough for the load to ride, steps physics steps since the last look.
    bool calm(const cv::RigidBody& truck, float pushSpeed, unsigned long steps);
    // Whether every crate aboard that does not ride has lain still for a while (and there is one).
    bool liesStill(const cv::RigidBody& truck);

    struct Watched {
        cv::vec3 bedVelocity{0.0f};  // of the bed under it when last looked at
        bool seen = false;
        int stillSteps = 0;    // physics steps it has lain still on the bed
        cv::vec3 place{0.0f};  // where it lay on the bed (the truck's frame) when they began
        cv::quat turn{1, 0, 0, 0};
    };
    std::vector<cv::Ref<cv::RigidBody>> cargo_;
    std::vector<Watched> watched_;  // for each of cargo_
    std::vector<cv::RayQuery> rays_;
    std::vector<cv::RaycastHit> hits_;
    std::vector<size_t> riders_;  // indices into cargo_
    const cv::RigidBody* ridersTruck_ = nullptr;
    unsigned long ridersStep_ = 0;  // the physics step riders_ was found after
    const cv::RigidBody* boundsTruck_ = nullptr;
    cv::vec3 truckLow_{0.0f}, truckHigh_{0.0f};  // the truck's box in its own frame
    unsigned long watchedStep_ = 0;              // the physics step the load was last looked at after
};
