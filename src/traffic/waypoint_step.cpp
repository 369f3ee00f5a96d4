/*
 * Moves an object along its waypoints in straight lines. startPath must run first because it
 * caches the transform; then, each frame, advanceWaypoint picks the target before
 * moveTowardsWaypoint steps to it. Both index waypoints unchecked, so callers return early on an
 * empty list.
 */
#include "traffic/waypoint_step.h"

#include "engine/core/log.h"
#include "engine/scene/engine.h"

void WaypointPath::startPath() {
    startRoutine(wait());
    _transform = &transform();
    targetwaypoint = 0;
    isstart = false;
}

cv::Routine WaypointPath::wait() {
    co_await cv::WaitSeconds{0};
    isstart = true;
}

bool WaypointPath::advanceWaypoint() {
    if (glm::distance(_transform->position(), waypoints[static_cast<size_t>(targetwaypoint)]) > waypointRadius)
        return false;
    ++targetwaypoint;
    if (targetwaypoint < static_cast<int>(waypoints.size())) return false;
    // Wraps even without loop, keeping the index valid for the move that follows.
    targetwaypoint = 0;
    return !loop;
}

void WaypointPath::moveTowardsWaypoint() {
    const float step = speed * engine().clock().deltaTime();
    _transform->setPosition(
        cv::moveTowards(_transform->position(), waypoints[static_cast<size_t>(targetwaypoint)], step));
    if (_transform->position() == waypoints.back()) cv::Log::info("destination");
}
