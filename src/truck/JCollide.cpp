#include "truck/JCollide.h"

#include "platform/physics/collision.h"
#include "platform/scene/engine.h"

void JCollide::onContact(const cv::Collision& collision) {
    if (collision.gameObject->tag() == "end") startRoutine(failLater());
    if (!handleMe || effect.empty()) return;
    for (const cv::ContactPoint& point : collision.contacts)
        if (point.thisCollider == handleMe || point.otherCollider == handleMe)
            engine().scenes().instantiate(effect, point.point, cv::quat(1, 0, 0, 0));
}

cv::Routine JCollide::failLater() {
    co_await cv::WaitRealSeconds{2};
    engine().scenes().open("levelfail");
}
