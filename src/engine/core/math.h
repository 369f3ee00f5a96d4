#pragma once
// Maths conventions of the engine: y up, +z forward, degrees for Euler angles applied
// z first, then x, then y (q = qy * qx * qz).
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace cv {

using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

inline float lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
inline vec3 lerp(const vec3& a, const vec3& b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Moves current towards target by at most maxDelta and lands exactly on the target.
inline float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

inline vec3 moveTowards(const vec3& current, const vec3& target, float maxDelta) {
    const vec3 d = target - current;
    const float length = glm::length(d);
    if (length <= maxDelta || length == 0) return target;
    return current + d * (maxDelta / length);
}

// Rounds halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline float roundHalfEven(float v) { return std::nearbyint(v); }
inline int roundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

inline quat angleAxis(float degrees, const vec3& axis) {
    return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

// Euler angles in degrees -> rotation, z first, then x, then y.
inline quat eulerToQuat(const vec3& degrees) {
    return angleAxis(degrees.y, {0, 1, 0}) * angleAxis(degrees.x, {1, 0, 0}) * angleAxis(degrees.z, {0, 0, 1});
}

// Rotation -> Euler angles in degrees, each in [0, 360).
vec3 quatToEuler(const quat& q);

// The rotation that turns +z to forward with +y as close to up as it goes; forward must not be zero.
quat lookRotation(const vec3& forward, const vec3& up = {0, 1, 0});

// Signed smallest difference b - a between two angles in degrees, in (-180, 180].
float deltaAngle(float a, float b);

// Inline: the transforms check every pose they are given, thousands a frame.
inline bool isFinite(const vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool isFinite(const quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace cv
