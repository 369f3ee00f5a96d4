// The wheel collider: friction curve, suspension with its bump stop, driving, braking,
// steering and what it reports.
#include <cmath>

#include "physics/physics_fixture.h"
#include "engine/physics/wheel_collider.h"

using cv::vec3;

TEST(WheelFrictionCurve, RisesToTheExtremumEasesToTheAsymptoteAndStaysFlat) {
    const cv::WheelFrictionCurve curve;  // (1, 20000), (2, 10000)
    struct Case {
        float slip, value;
    };
    // The sign of the slip does not matter: -1 gives the same 20000 as 1. At 0.5 the curve is at
    // 13750, above the 10000 of a straight line, and at 1.5 it is halfway down from 20000 to
    // 10000.
    for (const Case c : {Case{0, 0}, Case{1, 20000}, Case{-1, 20000}, Case{2, 10000}, Case{5, 10000},
                         Case{0.5f, 20000 * 0.6875f}, Case{1.5f, 15000}})
        EXPECT_NEAR(curve.evaluate(c.slip), c.value, 1) << "slip " << c.slip;
    // Flat at the extremum and at the asymptote.
    EXPECT_NEAR(curve.evaluate(0.999f), curve.evaluate(1.0f), 1);
    // A straight line down to the asymptote would still be 10 too high at 1.999, so a tolerance of
    // 1 tells a flat end from a kink.
    EXPECT_NEAR(curve.evaluate(1.999f), curve.evaluate(2.0f), 1);
    cv::WheelFrictionCurve soft = curve;
    // Stiffness scales the whole curve: 0.15 of 20000 is 3000.
    soft.stiffness = 0.15f;
    EXPECT_NEAR(soft.evaluate(1), 3000, 0.5f);
}

// Tests build a car, let it settle on the ground, then act on its wheels through the wheels list
// and look at the body or at a wheel's ground hit.
class WheelTest : public PhysicsTest {
protected:
    // A 1000 kg box on four wheels at its bottom corners.
    cv::GameObject& car(float spring, float damper, vec3 at = {0, 1, 0}) {
        cv::GameObject& o = box("car", at, {2, 0.5f, 4}, 1000);
        // The order counts: the pair at z = 1.5 comes first, so wheels[0] and wheels[1] are the
        // front wheels that the steering test turns. The corners lie 0.25 below the box's centre,
        // at its bottom.
        for (const vec3 corner :
             {vec3(-1, -0.25f, 1.5f), vec3(1, -0.25f, 1.5f), vec3(-1, -0.25f, -1.5f), vec3(1, -0.25f, -1.5f)}) {
            cv::GameObject& holder = engine.world().createObject("wheel", &o.transform());
            holder.transform().setLocalPosition(corner);
            cv::WheelCollider& w = holder.addComponent<cv::WheelCollider>();
            w.radius = 0.4f;
            w.suspensionDistance = 0.3f;
            // The last value puts the spring's rest point at half of the 0.3 m travel.
            w.suspensionSpring = {spring, damper, 0.5f};
            wheels.push_back(&w);
        }
        return o;
    }
    // Summed over the wheels, averaged over a few steps.
    float totalSuspensionForce() {
        // Measuring moves the simulation on by ten steps, so positions are checked before the
        // call. A wheel without ground contact adds nothing to the sum.
        float sum = 0;
        for (int i = 0; i < 10; ++i) {
            steps(1);
            for (const cv::WheelCollider* w : wheels) {
                cv::WheelHit hit;
                if (w->getGroundHit(hit)) sum += hit.force;
            }
        }
        return sum / 10;
    }
    void eachWheel(auto fn) {
        for (cv::WheelCollider* w : wheels) fn(*w);
    }
    // The scene's objects own the colliders; these pointers hold only while the car exists. Each
    // call of car appends four more.
    std::vector<cv::WheelCollider*> wheels;
};

TEST_F(WheelTest, BodyOnWeakSpringsRestsOnItsWheels) {
    ground();
    // Even over the full 0.3 m such a spring gives less than 1 N against the 2452 N each wheel has
    // to carry, so the bump stop bears the car.
    cv::GameObject& o = car(2, 0.01f);
    seconds(3);
    // Wheel centres at full compression sit one radius above the ground.
    EXPECT_NEAR(o.transform().position().y, 0.25f + 0.4f, 0.03f);
    // The reported force includes the bump stop's share, or the sum would stay far below the
    // weight of 9810 N.
    EXPECT_NEAR(totalSuspensionForce(), 1000 * 9.81f, 300);
    eachWheel([](cv::WheelCollider& w) { EXPECT_TRUE(w.isGrounded()); });
}

TEST_F(WheelTest, StiffSpringsCarryTheBodyAboveFullCompression) {
    ground();
    cv::GameObject& o = car(60000, 6000);
    seconds(4);
    // Each spring carries a quarter of the weight: compressed past rest by 2452 / 60000 m.
    const float travel = 0.5f * 0.3f - 1000 * 9.81f / 4 / 60000;
    EXPECT_NEAR(o.transform().position().y, 0.25f + 0.4f + travel, 0.01f);
    EXPECT_NEAR(totalSuspensionForce(), 1000 * 9.81f, 100);
}

TEST_F(WheelTest, MotorTorqueDrivesForwardAndRpmFollowsTheGround) {
    ground();
    cv::GameObject& o = car(60000, 6000);
    seconds(1);
    eachWheel([](cv::WheelCollider& w) {
        // Stiffness scales the friction force, so 1 leaves the curve's whole grip for driving.
        w.forwardFriction.stiffness = 1;
        // 300 N m at a radius of 0.4 m is 750 N per wheel, 3000 N in all, or up to 3 m/s² for the
        // car.
        w.setMotorTorque(300);
    });
    seconds(3);
    const float speed = body(o).velocity().z;
    EXPECT_GT(speed, 1);
    EXPECT_NEAR(o.transform().position().x, 0, 0.05f);
    eachWheel([&](cv::WheelCollider& w) {
        // Speed over the circumference of 2.51 m gives turns per second: 5 m/s is about 119 rpm.
        // The tenth of leeway is for slip.
        EXPECT_NEAR(w.rpm(), speed / (2 * 3.14159265f * 0.4f) * 60, 0.1f * w.rpm());
        cv::WheelHit hit;
        ASSERT_TRUE(w.getGroundHit(hit));
        EXPECT_LE(hit.forwardSlip, 0);  // spinning up
    });
}

TEST_F(WheelTest, BrakesStopTheCarWithPositiveSlip) {
    ground();
    cv::GameObject& o = car(60000, 6000);
    seconds(1);
    body(o).setVelocity({0, 0, 8});
    eachWheel([](cv::WheelCollider& w) { w.setBrakeTorque(3000); });
    // The slip is read after a few steps, while the car still rolls; once it stands there is none
    // left to see.
    steps(5);
    cv::WheelHit hit;
    ASSERT_TRUE(wheels[0]->getGroundHit(hit));
    EXPECT_GT(hit.forwardSlip, 0);
    seconds(4);
    EXPECT_NEAR(body(o).velocity().z, 0, 0.05f);
    EXPECT_NEAR(wheels[0]->rpm(), 0, 1);
}

TEST_F(WheelTest, PositiveSteerTurnsTheCarRight) {
    ground();
    cv::GameObject& o = car(60000, 6000);
    seconds(1);
    body(o).setVelocity({0, 0, 6});
    wheels[0]->setSteerAngle(25);
    wheels[1]->setSteerAngle(25);
    eachWheel([](cv::WheelCollider& w) { w.setMotorTorque(100); });
    seconds(2);
    EXPECT_GT(o.transform().position().x, 0.5f);
    EXPECT_GT(o.transform().eulerAngles().y, 5);
    // A small left turn may read as an angle just under 360, which the lower bound alone would let
    // pass.
    EXPECT_LT(o.transform().eulerAngles().y, 180);
}

TEST_F(WheelTest, WheelInTheAirHangsAtFullTravelAndSpinsFree) {
    cv::GameObject& o = car(60000, 6000, {0, 50, 0});
    // Without gravity the body stays at height 50, so the wheel's position can be given exactly.
    body(o).setUseGravity(false);
    wheels[0]->setMotorTorque(10);
    seconds(1);
    EXPECT_FALSE(wheels[0]->isGrounded());
    cv::WheelHit hit;
    EXPECT_FALSE(wheels[0]->getGroundHit(hit));
    EXPECT_GT(wheels[0]->rpm(), 10);
    vec3 position;
    cv::quat rotation;
    wheels[0]->getWorldPose(position, rotation);
    // The wheel hangs from its mount, 0.25 below the box's centre, by the full 0.3 m of travel:
    // 49.45.
    EXPECT_NEAR(position.y, 50 - 0.25f - 0.3f, 1e-3f);
}

TEST_F(WheelTest, NonFiniteTorquesAreRefused) {
    cv::GameObject& o = car(60000, 6000);
    (void)o;
    // A valid torque comes first, so that the refusal is seen to keep the old value and not to
    // fall back to zero.
    wheels[0]->setMotorTorque(5);
    wheels[0]->setMotorTorque(std::nanf(""));
    wheels[0]->setBrakeTorque(INFINITY);
    wheels[0]->setSteerAngle(-INFINITY);
    EXPECT_FLOAT_EQ(wheels[0]->motorTorque(), 5);
    EXPECT_FLOAT_EQ(wheels[0]->brakeTorque(), 0);
    EXPECT_FLOAT_EQ(wheels[0]->steerAngle(), 0);
    EXPECT_TRUE(cv::Log::contains("refused a motor torque"));
    EXPECT_TRUE(cv::Log::contains("refused a brake torque"));
}

TEST_F(WheelTest, WheelRaysIgnoreLayersTheWheelDoesNotCollideWith) {
    cv::GameObject& floor = ground();
    floor.setLayer(cv::layerIndex("Traffic"));
    cv::GameObject& o = car(60000, 6000);
    // Only the wheels change layer. The car's box keeps its own and still collides with the floor,
    // so it catches the car at half its height once the wheels find no ground.
    eachWheel([](cv::WheelCollider& w) { w.gameObject().setLayer(cv::layerIndex("Wheel")); });
    cv::Physics::ignoreLayerCollision(cv::layerIndex("Wheel"), cv::layerIndex("Traffic"));
    seconds(1);
    EXPECT_FALSE(wheels[0]->isGrounded());
    EXPECT_NEAR(o.transform().position().y, 0.25f, 0.05f);  // resting on its own box
}
