/*
 * Finds a world's course line and measures how far a point lies from it on the ground, by
 * projecting the point onto each segment between neighbouring points and keeping the closest.
 */
#include "engine/course/course_line.h"

#include <limits>

#include "engine/scene/world.h"

namespace cv {

const CourseLine* CourseLine::of(const World& world) { return world.findObjectOfType<CourseLine>(); }

float CourseLine::distanceTo(const vec3& p, size_t* nearest) const {
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const vec2 a(points[i].x, points[i].z), b(points[i + 1].x, points[i + 1].z), q(p.x, p.z);
        const vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        // Repeated points make a segment of zero length; t stays 0 there to avoid dividing by
        // zero.
        const float t = len2 > 0 ? std::clamp(glm::dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const float d = glm::distance(q, a + ab * t);
        if (d < best) {
            best = d;
            if (nearest) *nearest = t < 0.5f ? i : i + 1;
        }
    }
    // With fewer than two points this is the largest float, and nearest is left unwritten.
    return best;
}

}  // namespace cv
