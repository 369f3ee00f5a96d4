#pragma once
// Puts a wheel's visible mesh where its collider's wheel is: a ray from the collider's
// centre down its up axis, as long as the suspension travel plus the radius (both times
// scale), finds the ground; the mesh sits one radius above the hit point, or hangs at
// full travel below the centre when the ray finds nothing. The ray skips the vehicle's own
// body and triggers.
#include "platform/core/math.h"

namespace cv {
class Transform;
class WheelCollider;
} // namespace cv

// True when the ray found ground.
bool placeWheelMesh(const cv::WheelCollider& wheel, cv::Transform& mesh, float scale = 1);
