/*
 * Values are copied component by component, so the two libraries' memory layouts need not match.
 */
#pragma once
// Conversions between the engine's glm types and Bullet's.
#include <LinearMath/btTransform.h>

#include "engine/core/math.h"

namespace cv {

inline btVector3 toBt(const vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(const quat& q) { return {q.x, q.y, q.z, q.w}; }
inline vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// glm's constructor takes w first, while Bullet's takes it last.
inline quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform toBt(const vec3& position, const quat& rotation) {
    return btTransform(toBt(rotation), toBt(position));
}

}  // namespace cv
