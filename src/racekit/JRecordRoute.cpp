/*
 * Records a car's motion into a fixed-size trail and hands samples back by stamp. Add writes at
 * index before advancing it, and GetHistory checks a stamp against the same counters before it
 * touches the trail.
 */
#include "racekit/JRecordRoute.h"

#include <string>

#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/game_object.h"

void JRecordRoute::onStart() { makeTrail(); }

void JRecordRoute::makeTrail() {
    // Slots are computed from maxSamples, so it must not change once the trail has its size.
    if (!trail.empty()) return;
    if (maxSamples < 1) {
        cv::Log::error("JRecordRoute on \"" + gameObject().name() + "\": maxSamples is " + std::to_string(maxSamples) +
                       "; keeping 1 sample");
        maxSamples = 1;
    }
    trail.assign(static_cast<size_t>(maxSamples), JCarPoint{});
}

void JRecordRoute::Add(const cv::GameObject& go, float accel, float steer, int gear) {
    makeTrail();  // fed before it started
    const cv::Transform& t = go.transform();
    const cv::RigidBody* body = go.getComponent<cv::RigidBody>();
    // With maxSamples 1000, stamp 1003 lands in slot 3 and overwrites stamp 3.
    JCarPoint& sample = trail[static_cast<size_t>(index % maxSamples)];
    sample.pos = t.localPosition();
    sample.rot = t.localRotation();
    sample.vel = body ? body->velocity() : cv::vec3(0.0f);
    sample.accel = accel;
    sample.steer = steer;
    sample.gear = gear;
    index += 1;
    if (len < maxSamples) len += 1;
}

std::optional<JCarPoint> JRecordRoute::GetHistory(int stamp) const {
    // With index 1200 and len 1000, stamps 200 to 1199 pass; before the first sample len is 0 and
    // none do.
    if (!IsValid(stamp)) {
        cv::Log::error("trying to read at offset " + std::to_string(stamp) + " but have only " + std::to_string(len) +
                       " elements, pos " + std::to_string(index));
        return std::nullopt;
    }
    return trail[static_cast<size_t>(stamp % maxSamples)];
}
