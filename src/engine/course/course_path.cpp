#include "engine/course/course_path.h"

#include <algorithm>
#include <cmath>

namespace cv {
namespace {

constexpr float kPi = 3.14159265f;

// Height of a piece at share t of its length, above its start.
float profile(const CoursePiece& p, float t) {
    switch (p.kind) {
    case CoursePiece::Kind::Climb: return p.rise * (0.5f - 0.5f * std::cos(t * kPi));
    case CoursePiece::Kind::Ramp: return p.rise * t;
    case CoursePiece::Kind::Bump: return p.rise * (0.5f - 0.5f * std::cos(t * 2 * kPi));
    default: return 0;
    }
}

// A turn about y by the heading takes -z (the trucks' forward) towards -x: to their right.
vec3 headingDir(float degrees) {
    const float a = degrees * kDegToRad;
    return {-std::sin(a), 0, -std::cos(a)};
}

}  // namespace

float pieceWidth(const CourseLayout& course, const CoursePiece& piece) {
    if (piece.width > 0) return piece.width;
    if (piece.kind == CoursePiece::Kind::Bridge) return std::max(course.width * 0.6f, 6.0f);
    return course.width;
}

std::vector<CourseSample> sampleCourse(const CourseLayout& course) {
    std::vector<CourseSample> out;
    vec3 at = course.start;
    float heading = course.heading;
    float along = 0;
    for (size_t i = 0; i < course.pieces.size(); ++i) {
        const CoursePiece& p = course.pieces[i];
        const float width = pieceWidth(course, p);
        const int piece = static_cast<int>(i);
        const float step = p.kind == CoursePiece::Kind::Bump ? 0.2f : 1.0f;
        const int n = std::max(1, static_cast<int>(std::ceil(p.length / step)));
        const float startHeight = at.y;
        const vec3 startAt = at;
        const float startHeading = heading;
        out.push_back({at, headingDir(heading), width, along, piece});
        for (int k = 1; k <= n; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(n);
            if (p.kind == CoursePiece::Kind::Bend) {
                // Around the centre of the turn, on the side it turns to.
                const float side = p.angle > 0 ? 1.0f : -1.0f;
                const vec3 right0 = rightOf({startAt, headingDir(startHeading)});
                const vec3 centre = startAt + right0 * (side * p.radius);
                heading = startHeading + p.angle * t;
                const vec3 right = rightOf({startAt, headingDir(heading)});
                at = centre - right * (side * p.radius);
            } else {
                at = startAt + headingDir(heading) * (p.length * t);
            }
            at.y = startHeight + profile(p, t);
            along += glm::distance(out.back().position, at);
            out.push_back({at, headingDir(heading), width, along, piece});
        }
    }
    // Each sample's forward follows the road between its neighbours (level).
    for (size_t i = 0; i < out.size(); ++i) {
        vec3 d = out[std::min(i + 1, out.size() - 1)].position - out[i == 0 ? 0 : i - 1].position;
        d.y = 0;
        if (glm::length(d) > 1e-4f) out[i].forward = glm::normalize(d);
    }
    return out;
}

int findSelfCrossing(const std::vector<CourseSample>& samples, float verge) {
    for (size_t j = 0; j < samples.size(); ++j)
        for (size_t i = 0; i < j; ++i) {
            const CourseSample& a = samples[i];
            const CourseSample& b = samples[j];
            const float reach = (a.width + b.width) * 0.5f + 2 * verge;
            // Near neighbours along the road always lie close; only far stretches count.
            if (b.along - a.along < reach * 1.6f) continue;
            const vec2 d(a.position.x - b.position.x, a.position.z - b.position.z);
            if (glm::length(d) < reach) return static_cast<int>(j);
        }
    return -1;
}

}  // namespace cv
