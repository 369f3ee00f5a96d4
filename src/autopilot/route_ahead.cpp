/*
 * Measures a route of points on the ground plane, leaving height out. The Route constructor works
 * out the length of each step and the bend from each point once, and the functions below walk
 * those steps from an index the caller holds. indexAhead() stops at whole points, so a distance is
 * rounded up to the next point, while pointAhead() interpolates. Stored bends have no sign and use
 * -1 for points too near the end; bendAt() keeps the sign turnAngle() gives.
 */
#include "autopilot/route_ahead.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace autopilot {

namespace {

float groundDistance(const cv::vec3& a, const cv::vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Steps along the line from index at until distance metres are covered; the index reached.
size_t indexAhead(const Route& route, size_t at, float distance) {
    size_t i = at;
    while (i + 1 < route.points().size() && distance > 0) {
        distance -= route.step(i);
        ++i;
    }
    return i;
}

}  // namespace

Route::Route(std::vector<cv::vec3> points) : points_(std::move(points)) {
    constexpr float kBendSpan = 6;
    // All steps must be in place before the next loop, whose calls to indexAhead() read them.
    for (size_t i = 0; i + 1 < points_.size(); ++i) steps_.push_back(groundDistance(points_[i], points_[i + 1]));
    // The heading change across the stretch's two halves over its length.
    for (size_t i = 0; i < points_.size(); ++i) {
        const size_t mid = indexAhead(*this, i, kBendSpan / 2);
        const size_t far = indexAhead(*this, mid, kBendSpan / 2);
        if (mid == i || far == mid) {
            bends_.push_back(-1);
            continue;
        }
        const float turn = std::abs(turnAngle(points_[mid] - points_[i], points_[far] - points_[mid]));
        const float length = groundDistance(points_[i], points_[mid]) + groundDistance(points_[mid], points_[far]);
        // The two headings belong to the middles of the halves, half the length apart, hence the
        // 2. Two halves of 3 metres meeting at 0.3 radians give 2 * 0.3 / 6 = 0.1 radians per
        // metre, a radius of 10 metres.
        bends_.push_back(2 * turn / length);
    }
}

size_t nearestAhead(const Route& route, const cv::vec3& p, size_t from, size_t reach) {
    const std::vector<cv::vec3>& line = route.points();
    if (line.empty()) return 0;
    constexpr size_t kBehind = 5;
    // Searching only a window around the last index keeps the result from jumping to another
    // stretch that passes close by. The few points behind let it correct an index that ran ahead.
    const size_t first = from > kBehind ? from - kBehind : 0;
    const size_t last = std::min(line.size() - 1, from + reach);
    size_t best = std::min(first, line.size() - 1);
    float bestDistance = groundDistance(line[best], p);
    for (size_t i = first + 1; i <= last; ++i) {
        const float d = groundDistance(line[i], p);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

cv::vec3 pointAhead(const Route& route, size_t at, float distance) {
    const std::vector<cv::vec3>& line = route.points();
    if (line.empty()) return cv::vec3(0.0f);
    size_t i = std::min(at, line.size() - 1);
    while (i + 1 < line.size()) {
        const float step = route.step(i);
        // The test for a positive step avoids dividing by zero at doubled points. For 5 metres
        // over steps of 3 and 4, 2 are left for the second, so the result is halfway along it.
        if (step >= distance && step > 0) return glm::mix(line[i], line[i + 1], distance / step);
        distance -= step;
        ++i;
    }
    return line.back();
}

float sharpestBendAhead(const Route& route, size_t at, float distance) {
    if (route.points().size() < 3) return 0;
    const size_t end = indexAhead(route, at, distance);
    float sharpest = 0;
    for (size_t i = at; i < end; ++i) {
        // Once a bend is -1, those of all later points are too, so nothing is missed by stopping.
        if (route.bendFrom(i) < 0) break;
        sharpest = std::max(sharpest, route.bendFrom(i));
    }
    return sharpest;
}

float bendAt(const Route& route, size_t at, float from, float span) {
    const size_t a = indexAhead(route, at, from);
    const size_t b = indexAhead(route, a, span);
    float length = 0;
    for (size_t i = a; i < b; ++i) length += route.step(i);
    // Near the route's end both indices can meet; the length is then 0 and the road counts as
    // straight.
    return length > 0 ? turnAngle(directionAt(route, a), directionAt(route, b)) / length : 0;
}

cv::vec3 directionAt(const Route& route, size_t at) {
    const std::vector<cv::vec3>& line = route.points();
    if (line.size() < 2) return {0, 0, 1};
    // Taking the neighbours on both sides evens out the corner at a point; at either end the point
    // itself replaces the missing one.
    const size_t a = at > 0 ? std::min(at, line.size() - 1) - 1 : 0;
    const size_t b = std::min(at + 1, line.size() - 1);
    const cv::vec3 d = line[b] - line[a];
    const float length = std::hypot(d.x, d.z);
    return length > 0 ? cv::vec3(d.x / length, 0, d.z / length) : cv::vec3(0, 0, 1);
}

float remaining(const Route& route, size_t at) {
    const std::vector<cv::vec3>& line = route.points();
    float sum = 0;
    for (size_t i = at; i + 1 < line.size(); ++i) sum += route.step(i);
    return sum;
}

// The angle is signed, in radians: from heading (0, 0, 1) to (1, 0, 0) across is 1 and along 0,
// giving a quarter turn, positive. Both terms scale with the vectors' lengths, so neither vector
// needs normalising.
float turnAngle(const cv::vec3& heading, const cv::vec3& to) {
    // A small positive turn about y moves (x, z) by the angle times (z, -x).
    const float across = to.x * heading.z - to.z * heading.x;
    const float along = to.x * heading.x + to.z * heading.z;
    return std::atan2(across, along);
}

}  // namespace autopilot
