/*
 * Pins down the rotation convention, some scalar helpers and the behaviour of transforms in a
 * hierarchy. The plain tests call free functions, while the fixture tests build objects in a world
 * and read their poses back. Rotations are compared by what they do to a vector, since different
 * angles can describe the same turn.
 */
#include <glm/gtc/epsilon.hpp>

#include "engine_fixture.h"

namespace {

using cv::vec3;

void expectNear(const vec3& a, const vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

using TransformTest = EngineTest;

TEST(EulerConvention, PositiveYawTurnsForwardTowardsRight) {
    expectNear(cv::eulerToQuat({0, 90, 0}) * vec3(0, 0, 1), {1, 0, 0});
    // z first, then x, then y: a roll followed by a pitch followed by a yaw.
    const cv::quat q = cv::eulerToQuat({30, 45, 60});
    // The rightmost factor acts on the vector first, so the product is read from right to left.
    const cv::quat expected =
        cv::angleAxis(45, {0, 1, 0}) * cv::angleAxis(30, {1, 0, 0}) * cv::angleAxis(60, {0, 0, 1});
    expectNear(q * vec3(1, 2, 3), expected * vec3(1, 2, 3));
}

TEST(EulerConvention, RoundTripsThroughQuaternions) {
    // The angles themselves may come back different. The set covers turns past 180 degrees and a
    // pitch of 80, near the 90 where yaw and roll can no longer be told apart.
    for (const vec3 e : {vec3(10, 20, 30), vec3(350, 5, 180), vec3(0, 270, 0), vec3(80, 100, 200)}) {
        const cv::quat q = cv::eulerToQuat(e);
        expectNear(cv::eulerToQuat(cv::quatToEuler(q)) * vec3(1, 2, 3), q * vec3(1, 2, 3));
    }
}

TEST(MathRules, RoundingLerpAndMoveTowards) {
    // Ties go to the even neighbour, so 2.5 goes down and 3.5 goes up.
    EXPECT_EQ(cv::roundHalfEven(2.5f), 2.0f);
    EXPECT_EQ(cv::roundHalfEven(3.5f), 4.0f);
    EXPECT_EQ(cv::roundHalfEven(-0.5f), -0.0f);
    // The factor is held between 0 and 1, so 1.5 gives the end value and -1 the start.
    EXPECT_EQ(cv::lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_EQ(cv::lerp(0.0f, 10.0f, -1.0f), 0.0f);
    // A full step would reach 1.2, so the result stops at the target.
    EXPECT_EQ(cv::moveTowards(0.9f, 1.0f, 0.3f), 1.0f);
    EXPECT_FLOAT_EQ(cv::moveTowards(0.0f, -1.0f, 0.25f), -0.25f);
    // The short way from 350 to 10 leads through 0 and is 20, not -340.
    EXPECT_FLOAT_EQ(cv::deltaAngle(350, 10), 20);
}

TEST_F(TransformTest, ChildFollowsParentAndKeepsWorldPoseWhenReparented) {
    cv::GameObject& parent = engine.world().createObject("parent");
    cv::GameObject& child = engine.world().createObject("child", &parent.transform());
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    child.transform().setLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is doubled by the scale, turned onto +x by the yaw and added to x = 10.
    expectNear(child.transform().position(), {12, 0, 0});
    expectNear(child.transform().forward(), {1, 0, 0});
    expectNear(child.transform().inverseTransformPoint(child.transform().position()), {0, 0, 0});

    child.transform().setParent(nullptr);
    expectNear(child.transform().position(), {12, 0, 0});
    // The parent no longer contributes its scale, so the child must now hold the 2 itself.
    expectNear(child.transform().lossyScale(), {2, 2, 2});
    EXPECT_EQ(parent.transform().childCount(), 0);
}

TEST_F(TransformTest, MovesAndTurnsInOwnOrWorldSpace) {
    cv::Transform& t = engine.world().createObject("mover").transform();
    t.setEulerAngles({0, 90, 0});
    // Without a space given the move follows the object's own axes, and its forward is world +x
    // here.
    t.translate({0, 0, 1});
    expectNear(t.position(), {1, 0, 0});
    t.translate({0, 0, 1}, cv::Space::World);
    expectNear(t.position(), {1, 0, 1});
    // The second quarter turn makes the yaw 180 degrees, so forward becomes -z.
    t.rotate({0, 90, 0});
    expectNear(t.forward(), {0, 0, -1});
    t.lookAt({1, 0, 5});
    expectNear(t.forward(), {0, 0, 1});
}

TEST_F(TransformTest, FindsChildrenByPathAndRefusesCyclesAndNonFiniteValues) {
    cv::GameObject& a = engine.world().createObject("a");
    cv::GameObject& b = engine.world().createObject("b", &a.transform());
    cv::GameObject& c = engine.world().createObject("c", &b.transform());
    EXPECT_EQ(a.transform().find("b/c"), &c.transform());
    // A bare name is looked for among the direct children only, and c is one level further down.
    EXPECT_EQ(a.transform().find("c"), nullptr);

    // c lies below a, so this would close a loop; the call leaves a without a parent.
    a.transform().setParent(&c.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    c.transform().setPosition({NAN, 0, 0});
    expectNear(c.transform().position(), {0, 0, 0});
    EXPECT_TRUE(cv::Log::contains("non-finite position"));
}

}  // namespace
