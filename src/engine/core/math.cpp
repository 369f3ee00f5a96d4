/*
 * Converts between directions, rotations and Euler angles, with wrap360 bringing the angles it
 * returns or compares into one range.
 */
#include "engine/core/math.h"

namespace cv {
namespace {
float wrap360(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    if (w < 0) w += 360.0f;
    // Adding 360 to a tiny negative number can round to exactly 360, which has to become 0.
    if (w >= 360.0f) w -= 360.0f;
    return w;
}
}  // namespace

quat lookRotation(const vec3& forward, const vec3& up) {
    const vec3 f = glm::normalize(forward);
    vec3 r = glm::cross(up, f);
    // With forward along up the cross product vanishes, so z stands in to give a usable right
    // axis.
    if (glm::length(r) < 1e-6f) r = glm::cross(vec3(0, 0, 1), f);
    r = glm::normalize(r);
    return glm::quat_cast(glm::mat3(r, glm::cross(f, r), f));
}

vec3 quatToEuler(const quat& qIn) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // For R = Ry * Rx * Rz, m[col][row]: m[2][1] = -sin(x).
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put all of the remaining turn on y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrap360(x * kRadToDeg), wrap360(y * kRadToDeg), wrap360(z * kRadToDeg)};
}

float deltaAngle(float a, float b) {
    float d = wrap360(b - a);
    // From 10 to 350 the wrapped difference is 340, which becomes -20.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

}  // namespace cv
