#include "truck/cargo_carrier.h"

#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"

namespace {
constexpr float kReach = 1.5f;  // how far below a cargo body's centre the bed may be
}

void CargoCarrier::collect(cv::World& world) {
    const int cargoLayer = cv::layerIndex("Cargo");
    cargo_.clear();
    for (const auto& object : world.objects())
        if (object->layer() == cargoLayer)
            if (cv::RigidBody* body = object->getComponent<cv::RigidBody>()) cargo_.push_back(body);
    rays_.reserve(cargo_.size());
    hits_.reserve(cargo_.size());
    riders_.reserve(cargo_.size());
    ridersTruck_ = nullptr;
}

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
        if (!cargo) continue;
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
    physics->raycastAllOnto(truck, rays_, hits_);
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
    findRiders(truck);
    for (size_t i : riders_) {
        cv::RigidBody* body = rider(i);
        if (!body) continue;
        cv::Transform& t = body->transform();
        const cv::vec3 carried = to + turn * (t.position() - fromPosition);
        const cv::quat turned = turn * t.rotation();
        t.setPositionAndRotation(cv::lerp(t.position(), carried, hold), glm::slerp(t.rotation(), turned, hold));
    }
}

void CargoCarrier::release(const cv::RigidBody& truck, const cv::vec3& velocity) {
    findRiders(truck);
    for (size_t i : riders_)
        if (cv::RigidBody* body = rider(i)) body->setVelocity(body->velocity() + velocity);
}
