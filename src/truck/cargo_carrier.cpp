#include "truck/cargo_carrier.h"

#include <cmath>

#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/engine.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"

namespace {
constexpr float kReach = 1.5f;  // how far below a cargo body's centre the bed may be

// When the load may ride on the truck (cargo_carrier.h). A crate lies still on the bed when it
// stays where it lies on the bed to within these (the push jolts it back and forth a little
// against a wall) for these many steps running.
constexpr float kStillDrift = 0.03f;                       // metres
const float kStillTurnCos = std::cos(glm::radians(1.0f));  // of half of 2 degrees
constexpr int kStillSteps = 10;
// The drive is calm while the push is at most this fast (beyond, it shakes the load)...
constexpr float kRidingPush = 5;  // metres per second
// ...the bed tilts by less than this (the goods' grip holds them to about twice as much)...
const float kRidingTiltCos = std::cos(glm::radians(20.0f));
// ...and the bed under each crate speeds up, slows down or turns by less than this along it
// (the grip of the bed holds about twice as much) and up or down by less than this.
constexpr float kRidingAlong = 5;   // metres per second squared
constexpr float kRidingUpDown = 4;  // metres per second squared
// A push stopped this fast would slide the load by less than kStillDrift: the load rides on.
constexpr float kSlowRelease = 0.7f;  // metres per second
}  // namespace

void CargoCarrier::collect(cv::World& world) {
    const int cargoLayer = cv::layerIndex("Cargo");
    cargo_.clear();
    for (const auto& object : world.objects())
        if (object->layer() == cargoLayer)
            if (cv::RigidBody* body = object->getComponent<cv::RigidBody>()) cargo_.push_back(body);
    watched_.assign(cargo_.size(), Watched{});
    rays_.reserve(cargo_.size());
    hits_.reserve(cargo_.size());
    riders_.reserve(cargo_.size());
    ridersTruck_ = nullptr;
    boundsTruck_ = nullptr;
}

// Checked at each use, because a body may have gone, become kinematic or been switched off since
// collect.
cv::RigidBody* CargoCarrier::rider(size_t i) const {
    cv::RigidBody* cargo = cargo_[i].get();
    return cargo && !cargo->isKinematic() && cargo->gameObject().activeInHierarchy() ? cargo : nullptr;
}

void CargoCarrier::findRiders(const cv::RigidBody& truck) {
    cv::PhysicsWorld* physics = cv::PhysicsWorld::current();
    if (!physics) {
        riders_.clear();
        ridersTruck_ = nullptr;
        return;
    }
    if (ridersTruck_ == &truck && ridersStep_ == physics->stepCount()) return;
    ridersTruck_ = &truck;
    ridersStep_ = physics->stepCount();
    riders_.clear();
    rays_.clear();
    for (size_t i = 0; i < cargo_.size(); ++i) {
        const cv::RigidBody* cargo = rider(i);
        if (!cargo || cargo->isRiding()) continue;
        cv::RayQuery down;
        down.origin = cargo->transform().position();
        down.direction = {0, -1, 0};
        down.maxDistance = kReach;
        down.hitTriggers = false;
        down.ignoreBody = cargo;
        rays_.push_back(down);
        riders_.push_back(i);
    }
    hits_.resize(rays_.size());
    if (!rays_.empty()) physics->raycastAllOnto(truck, rays_, hits_);
    size_t kept = 0;
    for (size_t i = 0; i < riders_.size(); ++i)
        if (hits_[i].rigidbody == &truck) riders_[kept++] = riders_[i];
    riders_.resize(kept);
}

void CargoCarrier::carry(const cv::RigidBody& truck, const cv::vec3& fromPosition, const cv::quat& fromRotation,
                         float hold) {
    const cv::Transform& now = truck.transform();
    const cv::quat turn = now.rotation() * glm::inverse(fromRotation);
    const cv::vec3 to = now.position();
    const auto move = [&](cv::RigidBody& body, float share) {
        cv::Transform& t = body.transform();
        const cv::vec3 carried = to + turn * (t.position() - fromPosition);
        const cv::quat turned = turn * t.rotation();
        if (share == 1)
            t.setPositionAndRotation(carried, turned);
        else
            t.setPositionAndRotation(cv::lerp(t.position(), carried, share), glm::slerp(t.rotation(), turned, share));
    };
    truck.placeRiders();  // the load riding on the truck goes all the way
    findRiders(truck);
    for (size_t i : riders_)
        if (cv::RigidBody* body = rider(i)) move(*body, hold);
}

void CargoCarrier::release(const cv::RigidBody& truck, const cv::vec3& velocity) {
    // Stopped slowly, the load riding on the truck would slide by less than counts as lying
    // still: it rides on.
    if (glm::length(velocity) > kSlowRelease) wake();
    findRiders(truck);
    for (size_t i : riders_)
        if (cv::RigidBody* body = rider(i)) body->setVelocity(body->velocity() + velocity);
}

void CargoCarrier::wake() {
    for (size_t i = 0; i < cargo_.size(); ++i) {
        watched_[i].stillSteps = 0;
        cv::RigidBody* body = cargo_[i].get();
        if (!body || !body->isRiding()) continue;
        body->stopRiding();
        ridersTruck_ = nullptr;  // found again: it rests on the truck by its own weight now
    }
}

bool CargoCarrier::aboard(const cv::RigidBody& truck, const cv::vec3& point) {
    if (boundsTruck_ != &truck) {
        if (!truck.localBounds(truckLow_, truckHigh_)) return false;
        boundsTruck_ = &truck;
    }
    const cv::Transform& t = truck.transform();
    const cv::vec3 local = glm::inverse(t.rotation()) * (point - t.position());
    return local.x >= truckLow_.x && local.x <= truckHigh_.x && local.z >= truckLow_.z && local.z <= truckHigh_.z &&
           local.y >= truckLow_.y;
}

void CargoCarrier::watch(const cv::RigidBody& truck, float pushSpeed) {
    cv::PhysicsWorld* physics = cv::PhysicsWorld::current();
    if (!physics || !truck.isSimulated() || physics->stepCount() == watchedStep_) return;
    const unsigned long steps = physics->stepCount() - watchedStep_;
    watchedStep_ = physics->stepCount();
    if (!calm(truck, pushSpeed, steps)) {
        wake();
        return;
    }
    if (!liesStill(truck)) return;
    for (size_t i = 0; i < cargo_.size(); ++i) {
        cv::RigidBody* body = rider(i);
        if (body && !body->isRiding() && aboard(truck, body->transform().position())) body->rideOn(truck);
    }
}

bool CargoCarrier::calm(const cv::RigidBody& truck, float pushSpeed, unsigned long steps) {
    const float elapsed = static_cast<float>(steps) * cv::Engine::current().clock().fixedDeltaTime();
    const cv::vec3 up = truck.transform().up();
    bool calm = pushSpeed <= kRidingPush && up.y >= kRidingTiltCos;
    for (size_t i = 0; i < cargo_.size(); ++i) {
        Watched& w = watched_[i];
        const cv::RigidBody* body = rider(i);
        if (!body) {
            w = Watched{};
            continue;
        }
        const cv::vec3 bed = truck.pointVelocity(body->transform().position());
        if (body->isRiding() && w.seen && steps <= 2) {
            const cv::vec3 change = (bed - w.bedVelocity) / elapsed;
            const float upDown = glm::dot(change, up);
            if (std::abs(upDown) > kRidingUpDown || glm::length(change - up * upDown) > kRidingAlong) calm = false;
        }
        w.bedVelocity = bed;
        w.seen = true;
    }
    return calm;
}

bool CargoCarrier::liesStill(const cv::RigidBody& truck) {
    const cv::Transform& t = truck.transform();
    const cv::quat toBed = glm::inverse(t.rotation());
    bool allStill = true;
    bool anyWaiting = false;
    for (size_t i = 0; i < cargo_.size(); ++i) {
        Watched& w = watched_[i];
        const cv::RigidBody* body = rider(i);
        if (!body || body->isRiding()) continue;
        const cv::vec3 p = body->transform().position();
        if (!aboard(truck, p)) {
            w.stillSteps = 0;
            continue;
        }
        // Still while it stays near where it lay on the bed when it last moved.
        const cv::vec3 place = toBed * (p - t.position());
        const cv::quat turn = toBed * body->transform().rotation();
        if (w.stillSteps > 0 && glm::length(place - w.place) < kStillDrift &&
            std::abs(glm::dot(turn, w.turn)) > kStillTurnCos) {
            ++w.stillSteps;
        } else {
            w.stillSteps = 1;
            w.place = place;
            w.turn = turn;
        }
        allStill = allStill && w.stillSteps >= kStillSteps;
        anyWaiting = true;
    }
    return allStill && anyWaiting;
}
