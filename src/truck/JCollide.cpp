/*
 * Handles two independent results of one contact: an "end" tag names the reason and starts a
 * delayed fail, and contact points of handleMe spawn effect copies. The second part needs both
 * handleMe and effect.
 */
#include "truck/JCollide.h"

#include "engine/physics/collision.h"
#include "engine/scene/engine.h"
#include "engine/scene/object_copy.h"
#include "truck/fail_reason.h"

void JCollide::onContact(const cv::Collision& collision) {
    if (collision.gameObject->tag() == "end") {
        failreason::name(failreason::overTheEnd);
        startRoutine(failLater());
    }
    if (!handleMe || !effect) return;
    for (const cv::ContactPoint& point : collision.contacts)
        if (point.thisCollider == handleMe || point.otherCollider == handleMe)
            // The scene keeps the original hidden; its copies show (and play their particles on awake).
            if (cv::GameObject* copy = cv::copyObject(world(), *effect, point.point, cv::quat(1, 0, 0, 0)))
                copy->setActive(true);
}

cv::Routine JCollide::failLater() {
    co_await cv::WaitRealSeconds{2};
    engine().scenes().open("levelfail");
}
