/*
 * Picks the next point of a path and moves towards it; callers must pass a path that is not empty
 * and a target inside it.
 */
#include "traffic/waypoint_step.h"

#include "platform/core/log.h"

bool advanceWaypoint(const cv::Transform& self, const std::vector<cv::vec3>& waypoints, float radius, bool loop,
                     int& target) {
    if (glm::distance(self.position(), waypoints[static_cast<size_t>(target)]) > radius) return false;
    ++target;
    if (target < static_cast<int>(waypoints.size())) return false;
    // With three points, reaching index 2 brings target back to 0.
    target = 0;
    return !loop;
}

void moveTowardsWaypoint(cv::Transform& self, const std::vector<cv::vec3>& waypoints, int target, float step) {
    self.setPosition(cv::moveTowards(self.position(), waypoints[static_cast<size_t>(target)], step));
    if (self.position() == waypoints.back()) cv::Log::info("destination");
}
