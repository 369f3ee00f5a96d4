#pragma once
// Puts a wheel's visible mesh where its collider's wheel is. The collider casts its ray
// from its centre down its up axis, as long as the suspension travel plus the radius, in
// every physics step; the mesh sits one radius (times scale) above the point that ray found,
// or hangs at full travel below the centre when it found no ground. Taking the collider's own
// ray instead of casting the same ray again halves the ray casts of a vehicle.
#include "engine/core/math.h"

namespace cv {
class Transform;
class WheelCollider;
}  // namespace cv

// True when the wheel is on the ground.
bool placeWheelMesh(const cv::WheelCollider& wheel, cv::Transform& mesh, float scale = 1);
