// Reading the road ahead from the centre line: the nearest point that does not jump to the
// other leg of a hairpin, points ahead, the signed and the sharpest bend, turn angles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "autopilot/route_ahead.h"

namespace {

using namespace autopilot;

constexpr float kPi = 3.14159265f;

// A line from start, one point a metre: straight ahead along -z for `straight` metres, then an
// arc of `degrees` (positive: a positive turn about y) with the radius given.
std::vector<cv::vec3> road(float straight, float degrees, float radius) {
    std::vector<cv::vec3> line;
    for (int i = 0; i <= static_cast<int>(straight); ++i) line.push_back({0, 0, -static_cast<float>(i)});
    // The heading h points along (sin h, cos h) in (x, z); a positive turn raises it.
    float heading = kPi;
    const float angle = degrees / 180 * kPi;
    const int steps = std::max(1, static_cast<int>(std::lround(std::abs(angle) * radius)));
    const float turn = angle / static_cast<float>(steps);
    const float chord = 2 * radius * std::sin(std::abs(turn) / 2);
    cv::vec3 p = line.back();
    for (int i = 0; i < steps; ++i) {
        p += chord * cv::vec3(std::sin(heading + turn / 2), 0, std::cos(heading + turn / 2));
        heading += turn;
        line.push_back(p);
    }
    return line;
}

TEST(RouteAhead, TurnAngleIsPositiveForAPositiveTurnAboutY) {
    EXPECT_NEAR(turnAngle({0, 0, 1}, {1, 0, 0}), kPi / 2, 1e-5f);
    EXPECT_NEAR(turnAngle({0, 0, 1}, {-1, 0, 0}), -kPi / 2, 1e-5f);
    EXPECT_NEAR(turnAngle({0, 0, 1}, {0, 5, 3}), 0, 1e-5f);  // height does not count
}

TEST(RouteAhead, TheNearestPointStaysOnTheLegOfAHairpinTheVehicleIsOn) {
    // Thirty metres out along -z, a half turn of radius 2 (a positive turn takes -z towards
    // -x), and thirty metres back 4 m beside the way out.
    std::vector<cv::vec3> points = road(30, 180, 2);
    const cv::vec3 turnEnd = points.back();
    ASSERT_NEAR(turnEnd.x, -4, 1e-4f);
    for (int i = 1; i <= 30; ++i) points.push_back(turnEnd + cv::vec3(0, 0, static_cast<float>(i)));
    const Route line(points);
    const cv::vec3 besideTheWayBack(-2.5f, 0, -10);  // nearer the way back than the way out
    EXPECT_NEAR(points[nearestAhead(line, besideTheWayBack, 8)].z, -10, 0.5f);
    EXPECT_NEAR(points[nearestAhead(line, besideTheWayBack, 8)].x, 0, 1e-4f);
    // Further on, past the hairpin, the same point belongs to the way back.
    const size_t onTheWayBack = nearestAhead(line, besideTheWayBack, points.size() - 25);
    EXPECT_NEAR(points[onTheWayBack].x, -4, 1e-4f);
}

TEST(RouteAhead, PointsAheadAreMeasuredAlongTheLineAndStopAtItsEnd) {
    const Route line(road(10, 0, 1));
    EXPECT_NEAR(pointAhead(line, 2, 2.5f).z, -4.5f, 1e-5f);
    EXPECT_EQ(pointAhead(line, 2, 100.0f), line.points().back());
    EXPECT_NEAR(remaining(line, 4), 6, 1e-5f);
}

TEST(RouteAhead, BendsAreOneOverTheirRadiusWithTheSignOfTheirTurn) {
    const Route left(road(20, 90, 15));
    const Route right(road(20, -90, 15));
    EXPECT_NEAR(bendAt(left, 0, 25), 1 / 15.0f, 0.004f);
    EXPECT_NEAR(bendAt(right, 0, 25), -1 / 15.0f, 0.004f);
    EXPECT_NEAR(bendAt(left, 0, 5), 0, 1e-5f);  // still on the straight
    EXPECT_EQ(sharpestBendAhead(right, 0, 12), 0);
    EXPECT_NEAR(sharpestBendAhead(right, 0, 40), 1 / 15.0f, 0.006f);
    // Near the end no stretch fits: only what lies before the end counts.
    const size_t last = right.points().size() - 1;
    EXPECT_NEAR(sharpestBendAhead(right, last - 8, 40), 1 / 15.0f, 0.006f);
    EXPECT_EQ(sharpestBendAhead(right, last - 1, 40), 0);
}

TEST(RouteAhead, DirectionAtFollowsTheLine) {
    const Route line(road(10, 90, 5));
    EXPECT_NEAR(directionAt(line, 3).z, -1, 1e-5f);
    EXPECT_NEAR(std::abs(directionAt(line, line.points().size() - 1).x), 1, 0.1f);
}

}  // namespace
