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
    // pose before to its pose now.
    void carry(const cv::RigidBody& truck, const cv::vec3& fromPosition, const cv::quat& fromRotation, float hold);

    // The push that carried the load stopped: the cargo resting on truck keeps this velocity.
    void release(const cv::RigidBody& truck, const cv::vec3& velocity);

private:
    // Fills riders_ with the cargo bodies resting on truck: those whose ray down meets the truck
    // first (the crate under a crate does not ride, the crate under it does); all cast at once.
    // Once a physics step: until the next one the load lies as found (the carrier moved it with
    // the truck). The lists keep their room, so a steady drive allocates nothing.
    void findRiders(const cv::RigidBody& truck);
    // The cargo body at index i of cargo_ while it can ride, else null.
    cv::RigidBody* rider(size_t i) const;
    std::vector<cv::Ref<cv::RigidBody>> cargo_;
    std::vector<cv::RayQuery> rays_;
    std::vector<cv::RaycastHit> hits_;
    std::vector<size_t> riders_;  // indices into cargo_
    const cv::RigidBody* ridersTruck_ = nullptr;
    unsigned long ridersStep_ = 0;  // the physics step riders_ was found after
};
