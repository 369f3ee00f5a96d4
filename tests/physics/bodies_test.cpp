// Rigid bodies: gravity, forces, poses written by scripts, kinematic bodies, run-time
// creation, inactive objects and refused non-finite values.
#include <cmath>

#include "physics/physics_fixture.h"
#include "engine/physics/body_record.h"

using cv::vec3;

TEST_F(PhysicsTest, BoxFallsUnderGravityAndRestsOnTheGround) {
    ground();
    cv::GameObject& crate = box("Crate", {0, 5, 0}, {1, 1, 1}, 10);
    // The 25 steps spanning 0.5 s make one step 0.02 s, which the other expectations in these
    // tests build on.
    steps(25);  // 0.5 s of free fall
    EXPECT_NEAR(body(crate).velocity().y, -9.81f * 0.5f, 0.05f);
    // The exact fall is 0.5 * 9.81 * 0.25 = 1.226 m. An integrator that updates velocity before
    // position falls 0.02 * 0.02 * 9.81 * (1 + 2 + ... + 25) = 1.275 m, so the tolerance of 0.05
    // only just covers the step error.
    EXPECT_NEAR(crate.transform().position().y, 5 - 0.5f * 9.81f * 0.25f, 0.05f);
    seconds(4);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(glm::length(body(crate).velocity()), 0, 0.05f);
}

TEST_F(PhysicsTest, GravityCanBeSwitchedOffPerBody) {
    cv::GameObject& floating = box("Floating", {0, 5, 0}, {1, 1, 1}, 1);
    body(floating).setUseGravity(false);
    seconds(1);
    EXPECT_FLOAT_EQ(floating.transform().position().y, 5);
}

// One row per force mode: the vector handed to addForce and the speed it must give a 2 kg body
// within a single 0.02 s step.
struct ForceCase {
    cv::ForceMode mode;
    vec3 value;
    float expectedSpeed;  // along x after one step, 2 kg body
};

class ForceModes : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityAsTheirUnitsSay) {
    cv::GameObject& o = box("Body", {0, 5, 0}, {1, 1, 1}, 2);
    // Without gravity or contacts, the force under test is the only thing that changes the
    // velocity.
    body(o).setUseGravity(false);
    steps(1);
    body(o).addForce(GetParam().value, GetParam().mode);
    steps(1);
    EXPECT_NEAR(body(o).velocity().x, GetParam().expectedSpeed, 1e-4f);
}

// Force and Acceleration act over the step: 100 / 2 * 0.02 = 1 and 50 * 0.02 = 1. Impulse and
// VelocityChange act at once: 10 / 2 = 5, and 5 unchanged. Only Force and Impulse divide by the
// mass, so a mass other than 1 is needed to tell the modes apart.
INSTANTIATE_TEST_SUITE_P(All, ForceModes,
                         ::testing::Values(ForceCase{cv::ForceMode::Force, {100, 0, 0}, 1.0f},
                                           ForceCase{cv::ForceMode::Acceleration, {50, 0, 0}, 1.0f},
                                           ForceCase{cv::ForceMode::Impulse, {10, 0, 0}, 5.0f},
                                           ForceCase{cv::ForceMode::VelocityChange, {5, 0, 0}, 5.0f}));

TEST_F(PhysicsTest, ForceOffCentreSpinsTheBodyAndSpinIsCapped) {
    cv::GameObject& o = box("Body", {0, 5, 0}, {1, 1, 1}, 1);
    body(o).setUseGravity(false);
    body(o).setMaxAngularVelocity(2);
    steps(1);
    // The point is in world space, level with the centre at y = 5, so the lever is (0.5, 0, 0) and
    // the angular impulse is (0, -0.5, 0). A solid 1 kg unit cube has inertia 1/6, which would
    // give -3 rad/s and already exceeds the cap of 2.
    body(o).addForceAtPosition({0, 0, 1}, {0.5f, 5, 0}, cv::ForceMode::Impulse);
    steps(1);
    EXPECT_NEAR(body(o).velocity().z, 1, 1e-4f);
    EXPECT_LT(body(o).angularVelocity().y, 0);  // pushed forward on the right: turns left
    // Asks for 100 rad/s the opposite way, far beyond the cap, so the length measured next must be
    // the cap itself.
    body(o).addTorque({0, 100, 0}, cv::ForceMode::VelocityChange);
    steps(1);
    EXPECT_NEAR(glm::length(body(o).angularVelocity()), 2, 1e-3f);
}

TEST_F(PhysicsTest, DragSlowsABody) {
    cv::GameObject& o = box("Body", {0, 5, 0}, {1, 1, 1}, 1);
    body(o).setUseGravity(false);
    body(o).setDrag(1);
    body(o).setVelocity({10, 0, 0});
    seconds(1);
    // Drag 1 over 1 s leaves 10 / e = 3.68. Multiplying by 1 - 0.02 in each of 50 steps gives
    // 3.64, which the tolerance also accepts.
    EXPECT_NEAR(body(o).velocity().x, 10 * std::exp(-1.0f), 0.05f);
}

TEST_F(PhysicsTest, ScriptMoveTeleportsTheBodyAndKeepsItsVelocity) {
    cv::GameObject& o = box("Body", {0, 5, 0}, {1, 1, 1}, 1);
    body(o).setUseGravity(false);
    body(o).setVelocity({1, 0, 0});
    steps(5);
    o.transform().setPosition({20, 3, 0});
    steps(1);
    // The extra 0.02 is one step at the kept speed of 1 m/s, so this checks the teleport and the
    // velocity together.
    EXPECT_NEAR(o.transform().position().x, 20.02f, 1e-4f);
    EXPECT_NEAR(o.transform().position().y, 3, 1e-4f);
    // The ray checks that collision queries also find the body at its new place, not just that the
    // transform reads back correctly.
    cv::RaycastHit hit;
    ASSERT_TRUE(cv::Physics::raycast(vec3(20, 10, 0), vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.gameObject, &o);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushesDynamicBodies) {
    ground();
    cv::GameObject& pusher = box("Pusher", {-3, 0.5f, 0}, {1, 1, 1}, 100);
    body(pusher).setKinematic(true);
    cv::GameObject& crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 1);
    // Moving 0.05 m before each step amounts to 2.5 m/s. After 100 steps the pusher has gone from
    // -3 to 2 and its front face is at 2.5, so a crate that was really pushed has its centre
    // beyond that.
    for (int i = 0; i < 100; ++i) {
        pusher.transform().translate({0.05f, 0, 0}, cv::Space::World);
        steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 2, 1e-4f);
    EXPECT_NEAR(pusher.transform().position().y, 0.5f, 1e-4f);  // gravity does not move it
    EXPECT_GT(crate.transform().position().x, 2.5f);
}

// Bodies that lie still (asleep, or kinematic with nowhere new to go) keep their bounds and so
// end up filed with the fixed objects: they must still be met, pushed and found by rays.
TEST_F(PhysicsTest, BodiesThatLayStillAreStillMetWhenThingsMove) {
    ground();
    cv::GameObject& pusher = box("Pusher", {-3, 0.5f, 0}, {1, 1, 1}, 100);
    body(pusher).setKinematic(true);
    cv::GameObject& crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 1);
    cv::GameObject& sleeper = box("Sleeper", {10, 0.5f, 0}, {1, 1, 1}, 1);
    // Long enough for the undisturbed boxes to fall asleep. The two assertions below stop the test
    // if they have not, since the rest would then prove nothing.
    seconds(4);
    ASSERT_FALSE(body(crate).record()->bt->isActive());
    ASSERT_FALSE(body(sleeper).record()->bt->isActive());
    cv::RaycastHit hit;
    ASSERT_TRUE(cv::Physics::raycast(vec3(-3, 10, 0), vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.gameObject, &pusher);
    ASSERT_TRUE(cv::Physics::raycast(vec3(10, 10, 0), vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.gameObject, &sleeper);

    cv::GameObject& dropped = box("Dropped", {10, 3, 0}, {1, 1, 1}, 1);
    // The pusher travels 3 m, from -3 to 0. Its front face closes the 2 m gap to the crate in 40
    // steps and pushes during the last 20, while the dropped box falls 1.5 m onto the sleeper in
    // the same loop.
    for (int i = 0; i < 60; ++i) {
        pusher.transform().translate({0.05f, 0, 0}, cv::Space::World);
        steps(1);
    }
    EXPECT_GT(crate.transform().position().x, 0.4f);             // pushed from where it slept
    EXPECT_NEAR(dropped.transform().position().y, 1.5f, 0.05f);  // landed on the sleeper
    EXPECT_NEAR(sleeper.transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, KinematicCanBeSwitchedOffAndOnAtRunTime) {
    cv::GameObject& o = box("Body", {0, 5, 0}, {1, 1, 1}, 1);
    body(o).setKinematic(true);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(o.transform().position().y, 5);
    body(o).setKinematic(false);
    seconds(0.5f);
    EXPECT_LT(o.transform().position().y, 4);
    body(o).setKinematic(true);
    // Read before any further step, while the body was still falling at about 4.9 m/s. None of
    // that speed may move it once it is kinematic.
    const float held = o.transform().position().y;
    seconds(0.5f);
    EXPECT_FLOAT_EQ(o.transform().position().y, held);
}

TEST_F(PhysicsTest, InactiveObjectsLeaveTheSimulationAndComeBack) {
    cv::GameObject& o = box("Body", {0, 5, 0}, {1, 1, 1}, 1);
    steps(1);
    o.setActive(false);
    seconds(1);
    // The single step before deactivation drops the box only a few millimetres, whereas a
    // simulated second would drop it nearly 5 m.
    EXPECT_GT(o.transform().position().y, 4.9f);
    cv::RaycastHit hit;
    // There is no ground in this test, so anything the ray hit would be the inactive box.
    EXPECT_FALSE(cv::Physics::raycast(vec3(0, 10, 0), vec3(0, -1, 0), hit));
    o.setActive(true);
    seconds(0.5f);
    EXPECT_LT(o.transform().position().y, 4.5f);
}

TEST_F(PhysicsTest, BodiesMadeAndDestroyedWhileRunningJoinAndLeave) {
    ground();
    seconds(0.5f);
    cv::GameObject& late = box("Late", {0, 3, 0}, {1, 1, 1}, 1);
    seconds(2);
    EXPECT_NEAR(late.transform().position().y, 0.5f, 0.03f);
    engine.world().destroy(late);
    steps(1);
    cv::RaycastHit hit;
    // The ray passes through the spot where the destroyed box rested, so it reaches the ground
    // only if the box's collider has gone too.
    ASSERT_TRUE(cv::Physics::raycast(vec3(0, 10, 0), vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.gameObject->name(), "Ground");
}

TEST_F(PhysicsTest, AFixedColliderMovedByAScriptHoldsBodiesWhereItIsNow) {
    // No mass is given here, so the shelf is a fixed collider without a rigid body. The steps that
    // follow let it take part at its first position before it is moved.
    cv::GameObject& shelf = box("shelf", {0, 0, 0}, {2, 0.2f, 2});
    steps(5);
    shelf.transform().setPosition({10, 0, 0});
    cv::GameObject& held = box("held", {10, 1, 0}, {0.5f, 0.5f, 0.5f}, 1);
    cv::GameObject& dropped = box("dropped", {0, 1, 0}, {0.5f, 0.5f, 0.5f}, 1);
    seconds(1.5f);
    // The shelf's top is at 0.1 and the box's half height is 0.25, so it rests at 0.35.
    EXPECT_NEAR(held.transform().position().y, 0.35f, 0.03f);
    EXPECT_LT(dropped.transform().position().y, -1);  // nothing left where the shelf was
}

TEST_F(PhysicsTest, ChildCollidersMakeOneCompoundBody) {
    ground();
    cv::GameObject& cart = engine.world().createPending("Cart");
    cart.transform().setPosition({0, 3, 0});
    cart.addComponent<cv::RigidBody>().setMass(10);
    cv::GameObject& low = engine.world().createPending("Low", &cart.transform());
    low.transform().setLocalPosition({0, -0.5f, 0});
    low.addComponent<cv::BoxCollider>().size = {2, 1, 2};
    cv::GameObject& high = engine.world().createPending("High", &cart.transform());
    high.transform().setLocalPosition({0, 0.5f, 0});
    high.addComponent<cv::BoxCollider>().size = {2, 1, 2};
    // The cart and both children are fully set up while pending and then activated in one call, so
    // the body starts with both boxes.
    engine.world().activatePending({&cart, &low, &high});
    // Two equal boxes at -0.5 and 0.5 balance around the cart's origin.
    EXPECT_NEAR(body(cart).centerOfMass().y, 0, 1e-5f);
    seconds(3);
    // The lower box reaches from the cart's origin down to -1, which holds the origin 1 m above
    // the ground.
    EXPECT_NEAR(cart.transform().position().y, 1, 0.03f);  // resting on the lower box
    body(cart).setCenterOfMass({0, -0.75f, 0});
    EXPECT_NEAR(cart.transform().position().y, 1, 0.03f);  // the object stays where it is
    // The centre of mass is given in local space: 1 - 0.75 = 0.25 in the world.
    EXPECT_NEAR(body(cart).worldCenterOfMass().y, 0.25f, 0.03f);
}

TEST_F(PhysicsTest, NonFiniteWritesAreRefusedWithALogLine) {
    cv::GameObject& o = box("Body", {0, 5, 0}, {1, 1, 1}, 1);
    const float nan = std::nanf("");
    const float inf = INFINITY;
    body(o).setVelocity({nan, 0, 0});
    body(o).setAngularVelocity({0, inf, 0});
    body(o).addForce({0, inf, 0});
    body(o).addTorque({nan, 0, 0}, cv::ForceMode::Impulse);
    body(o).addForceAtPosition({1, 0, 0}, {nan, 0, 0});
    body(o).setCenterOfMass({inf, 0, 0});
    body(o).setMass(nan);
    body(o).movePosition({nan, 1, 1});
    o.transform().setPosition({inf, 0, 0});
    // Stepping matters here: a bad value that had slipped in would spread into the pose and
    // velocities checked below.
    seconds(0.5f);
    EXPECT_TRUE(cv::isFinite(o.transform().position()));
    EXPECT_TRUE(cv::isFinite(body(o).velocity()));
    EXPECT_TRUE(cv::isFinite(body(o).angularVelocity()));
    EXPECT_FLOAT_EQ(body(o).mass(), 1);
    EXPECT_TRUE(cv::Log::contains("refused a velocity"));
    EXPECT_TRUE(cv::Log::contains("refused a force"));
    EXPECT_TRUE(cv::Log::contains("refused a torque"));
    EXPECT_TRUE(cv::Log::contains("refused a centre of mass"));
}

TEST_F(PhysicsTest, FrictionPerColliderDecidesHowFarABoxSlides) {
    struct Case {
        float friction;
        bool stops;
    };
    // Both colliders get the same friction, so taking the product, average, minimum or maximum of
    // the pair gives the same result. With friction 1 the box stops after about 5 / 9.81 = 0.5 s;
    // with 0 it slides 10 m, well within the 200 m floor.
    for (const Case c : {Case{0.0f, false}, Case{1.0f, true}}) {
        cv::GameObject& floor = box("Floor", {0, -0.5f, 0}, {200, 1, 200});
        floor.getComponent<cv::BoxCollider>()->friction = c.friction;
        cv::GameObject& slider = box("Slider", {0, 0.5f, 0}, {1, 1, 1}, 1);
        slider.getComponent<cv::BoxCollider>()->friction = c.friction;
        body(slider).setVelocity({5, 0, 0});
        seconds(2);
        if (c.stops)
            EXPECT_NEAR(body(slider).velocity().x, 0, 0.05f);
        else
            EXPECT_NEAR(body(slider).velocity().x, 5, 0.05f);
        engine.world().destroy(floor);
        engine.world().destroy(slider);
        // Lets the destroyed pair leave the simulation before the next round builds a floor and
        // slider in the same place.
        steps(1);
    }
}

TEST_F(PhysicsTest, ABodyThatRunsAwayIsPutBackAtRestAndTheWorldStaysFinite) {
    ground();
    cv::GameObject& crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 10);
    cv::GameObject& other = box("Other", {5, 0.5f, 0}, {1, 1, 1}, 10);
    steps(5);
    const vec3 rest = crate.transform().position();
    for (int round = 0; round < 3; ++round) {
        // The square of 1e30 is beyond the range of a float, so even the length of this velocity
        // overflows to infinity.
        body(crate).addForce({0, 1e30f, 1e30f}, cv::ForceMode::VelocityChange);
        steps(2);
    }
    // Compared with the pose taken before the first push, so three recoveries in a row must not
    // let the crate drift.
    EXPECT_NEAR(glm::distance(crate.transform().position(), rest), 0, 0.01f);
    EXPECT_LT(glm::length(body(crate).velocity()), 0.1f);
    steps(20);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);  // simulated again: it rests on the ground
    EXPECT_NEAR(other.transform().position().x, 5, 1e-3f);
    int lines = 0;
    for (const cv::LogLine& line : cv::Log::lines()) lines += line.text.find("\"Crate\" ran away") != std::string::npos;
    // Three runaways of the same body must leave a single log line, not one per round.
    EXPECT_EQ(lines, 1);
}
