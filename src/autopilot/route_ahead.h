#pragma once
// Reading a road's centre line from where a vehicle stands: how far along it the vehicle is,
// the point some metres ahead, and how sharply the road bends over the stretch ahead.
#include <cstddef>
#include <vector>

#include "engine/core/math.h"

namespace autopilot {

// A centre line with what the driving reads of it every frame measured once: the ground
// length of each step and the bend of the stretch that begins at each point.
class Route {
public:
    Route() = default;
    explicit Route(std::vector<cv::vec3> points);
    const std::vector<cv::vec3>& points() const { return points_; }
    // Metres across the ground from point i to point i + 1.
    float step(size_t i) const { return steps_[i]; }
    // The bend (1 / radius) of the stretch of about 6 m from point i; below 0 where such a
    // stretch no longer fits before the line's end.
    float bendFrom(size_t i) const { return bends_[i]; }

private:
    std::vector<cv::vec3> points_;
    std::vector<float> steps_;
    std::vector<float> bends_;
};

// The index of the line point nearest p across the ground, searched from `from` onwards
// over `reach` points (and a few behind), so a road that doubles back past itself at a
// hairpin is not mistaken for the stretch the vehicle is on.
size_t nearestAhead(const Route& line, const cv::vec3& p, size_t from, size_t reach = 40);

// The point `distance` metres along the line past the point at index `at` (the last point
// when the line ends first).
cv::vec3 pointAhead(const Route& line, size_t at, float distance);

// The sharpest bend over `distance` metres past index `at`, as 1 / radius (per metre),
// measured by the heading change across stretches of about 6 m.
float sharpestBendAhead(const Route& line, size_t at, float distance);

// The signed bend (1 / radius, per metre; positive turning as a positive turn about y) of the
// stretch `span` metres long that begins `from` metres past index `at`.
float bendAt(const Route& line, size_t at, float from, float span = 4);

// The line's direction at index `at`, across the ground.
cv::vec3 directionAt(const Route& line, size_t at);

// Metres of line from index `at` to its end.
float remaining(const Route& line, size_t at);

// The signed angle (radians) from the ground direction `heading` to the ground direction
// `to`; positive when reaching `to` means turning the way a positive turn about y turns
// (+z towards +x).
float turnAngle(const cv::vec3& heading, const cv::vec3& to);

}  // namespace autopilot
