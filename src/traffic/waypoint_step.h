#pragma once
// The straight-line waypoint steps the traffic follower and the moving obstacles share.
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/transform.h"

// Within radius of the target: on to the next one, wrapping to 0 after the last; true when
// a path without loop has just wrapped (the caller stops updating from the next frame).
bool advanceWaypoint(const cv::Transform& self, const std::vector<cv::vec3>& waypoints, float radius, bool loop,
                     int& target);
// Moves by at most step straight towards the target, landing on it when closer; logs
// "destination" while standing on the last waypoint.
void moveTowardsWaypoint(cv::Transform& self, const std::vector<cv::vec3>& waypoints, int target, float step);
