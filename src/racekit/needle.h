#pragma once
// The dashboard needles that smooth their reading: each frame it keeps four fifths of
// itself and adds the new share.
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

inline float smoothedReading(float reading, float share) { return 0.8f * reading + share; }

inline void turnNeedle(cv::Transform& needle, float degrees, const cv::vec3& axis) {
    needle.setLocalRotation(cv::angleAxis(degrees, axis));
}
