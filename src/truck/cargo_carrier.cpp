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
}

bool CargoCarrier::riding(const cv::RigidBody* cargo, const cv::RigidBody& truck) const {
    return cargo && !cargo->isKinematic() && cargo->gameObject().activeInHierarchy() && restsOn(*cargo, truck);
}

bool CargoCarrier::restsOn(const cv::RigidBody& cargo, const cv::RigidBody& truck) const {
    cv::PhysicsWorld* physics = cv::PhysicsWorld::current();
    if (!physics) return false;
    cv::RayQuery down;
    down.origin = cargo.transform().position();
    down.direction = {0, -1, 0};
    down.maxDistance = kReach;
    down.hitTriggers = false;
    down.ignoreBody = &cargo;
    cv::RaycastHit hit;
    return physics->raycast(down, hit) && hit.rigidbody == &truck;
}

void CargoCarrier::carry(const cv::RigidBody& truck, const cv::vec3& fromPosition, const cv::quat& fromRotation,
                         float hold) {
    const cv::Transform& now = truck.transform();
    const cv::quat turn = now.rotation() * glm::inverse(fromRotation);
    const cv::vec3 to = now.position();
    for (const cv::Ref<cv::RigidBody>& ref : cargo_) {
        cv::RigidBody* body = ref.get();
        if (!riding(body, truck)) continue;
        cv::Transform& t = body->transform();
        const cv::vec3 carried = to + turn * (t.position() - fromPosition);
        const cv::quat turned = turn * t.rotation();
        t.setPositionAndRotation(cv::lerp(t.position(), carried, hold), glm::slerp(t.rotation(), turned, hold));
    }
}

void CargoCarrier::release(const cv::RigidBody& truck, const cv::vec3& velocity) {
    for (const cv::Ref<cv::RigidBody>& ref : cargo_) {
        cv::RigidBody* body = ref.get();
        if (riding(body, truck)) body->setVelocity(body->velocity() + velocity);
    }
}
