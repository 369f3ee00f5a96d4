#include "truck/cargo_carrier.h"

#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/layers.h"
#include "platform/scene/world.h"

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
}

void CargoCarrier::findRiders(const cv::RigidBody& truck) {
    riders_.clear();
    cv::PhysicsWorld* physics = cv::PhysicsWorld::current();
    if (!physics) return;
    rays_.clear();
    for (const cv::Ref<cv::RigidBody>& ref : cargo_) {
        cv::RigidBody* cargo = ref.get();
        if (!cargo || cargo->isKinematic() || !cargo->gameObject().activeInHierarchy()) continue;
        cv::RayQuery down;
        down.origin = cargo->transform().position();
        down.direction = {0, -1, 0};
        down.maxDistance = kReach;
        down.hitTriggers = false;
        down.ignoreBody = cargo;
        rays_.push_back(down);
        riders_.push_back(cargo);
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
    for (cv::RigidBody* body : riders_) {
        cv::Transform& t = body->transform();
        const cv::vec3 carried = to + turn * (t.position() - fromPosition);
        const cv::quat turned = turn * t.rotation();
        t.setPositionAndRotation(cv::lerp(t.position(), carried, hold), glm::slerp(t.rotation(), turned, hold));
    }
}

void CargoCarrier::release(const cv::RigidBody& truck, const cv::vec3& velocity) {
    findRiders(truck);
    for (cv::RigidBody* body : riders_) body->setVelocity(body->velocity() + velocity);
}
