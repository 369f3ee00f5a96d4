// The motorbike's steering lock and air control, the anti-roll bar's force, and wheelalign's
// mesh following its wheel and keeping what hits it.
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "vehicles/AntiRollBar.h"
#include "vehicles/moto.h"
#include "vehicles/vehicle_fixture.h"
#include "vehicles/wheelalign.h"

TEST(MotoRules, SteeringLockNarrowsWithSpeedAndHoldsAtExactlyThirty) {
    // The previous lock matters only at exactly 30, where 7 stays 7. Below 30 the lock is 30;
    // above it the upper bounds belong to the slower band: up to 60 gives 8, up to 100 gives 4, up
    // to 150 gives 2, and beyond that 1.
    const struct {
        float speed, previous, expected;
    } cases[] = {{120, 30, 2}, {20, 2, 30},  {30, 7, 7},   {30.5f, 30, 8}, {60, 30, 8}, {61, 30, 4},
                 {100, 30, 4}, {101, 30, 2}, {150, 30, 2}, {151, 30, 1},   {0, 0, 30}};
    for (const auto& c : cases) EXPECT_EQ(moto::steeringLock(c.speed, c.previous), c.expected) << c.speed;
}

namespace {

// A 400 kg box on a left and a right wheel, the left one over a ground block, the right one
// over nothing unless groundRight.
std::string axleScene(float antiRoll, float height = 0.55f, bool groundRight = false) {
    // The blocks' tops are at height 0. A wheel reaches 0.3 + 0.3 = 0.6 below the axle, so the
    // default height of 0.55 puts it in contact at once. The left block spans x from -3 to -1,
    // under the left wheel at -1.5 only.
    return std::string(groundRight ? "objects:\n  - name: ground right\n    position: [2, -0.5, 0]\n"
                                     "    components: [{type: BoxCollider, size: [2, 1, 6]}]\n"
                                   : "objects:\n") +
           R"(  - name: ground left
    position: [-2, -0.5, 0]
    components: [{type: BoxCollider, size: [2, 1, 6]}]
  - name: axle
    position: [0, )" +
           std::to_string(height) + R"(, 0]
    components:
      - {type: Rigidbody, mass: 400}
      - {type: BoxCollider, center: [0, 0.3, 0], size: [2, 0.4, 3]}
      - {type: AntiRollBar, WheelL: left, WheelR: right, AntiRoll: )" +
           std::to_string(antiRoll) + R"(}
    children:
      - name: left
        position: [-1.5, 0, 0]
        components: [{type: WheelCollider, radius: 0.3, suspensionDistance: 0.3, suspensionSpring: [20000, 2000, 0.5]}]
      - name: right
        position: [1.5, 0, 0]
        components: [{type: WheelCollider, radius: 0.3, suspensionDistance: 0.3, suspensionSpring: [20000, 2000, 0.5]}]
      - name: left mesh
        components: [{type: wheelalign, corresponding: left}]
)";
}

class RollTest : public VehicleTest {
protected:
    // A frame as long as the fixed step, so that each call advances the physics by one step and
    // the velocities can be compared step by step.
    void step() { engine.runFrame(engine.clock().fixedDeltaTime()); }
    cv::RigidBody& axle() { return *engine.world().find("axle")->getComponent<cv::RigidBody>(); }
    // Looked up by name on each call, because the tests load a new scene for every run and a kept
    // reference would point into the old one.
    cv::WheelCollider& wheel(const char* name) { return *engine.world().find(name)->getComponent<cv::WheelCollider>(); }
};

}  // namespace

TEST_F(RollTest, TheBarPushesOnlyOnAGroundedWheelByTheTravelDifference) {
    cv::vec3 velocity[2], spin[2];
    float leftTravel = 0;
    // Run 0 has a bar of strength 0 and run 1 one of 5000. All else is equal, so subtracting the
    // runs removes gravity and springs and leaves the bar's share.
    for (int run = 0; run < 2; ++run) {
        loadScene("axle" + std::to_string(run), axleScene(run == 0 ? 0 : 5000));
        step();  // the wheels find the ground
        ASSERT_TRUE(wheel("left").isGrounded());
        ASSERT_FALSE(wheel("right").isGrounded());
        // Read between the two steps, since this is the travel the bar works with in the second
        // one.
        leftTravel = AntiRollBar::travel(wheel("left"));
        // A wheel in the air counts as fully extended, 1, so the bar still has a difference to act
        // on.
        EXPECT_EQ(AntiRollBar::travel(wheel("right")), 1);
        step();
        velocity[run] = axle().velocity();
        spin[run] = axle().angularVelocity();
    }
    ASSERT_GE(leftTravel, 0);
    ASSERT_LT(leftTravel, 1);
    // force = (left - right) x AntiRoll < 0, applied as -force along the left wheel's up: the left side rises.
    const float expected = (1 - leftTravel) * 5000 / 400 * engine.clock().fixedDeltaTime();
    // A matching opposite push on the airborne right wheel would cancel this gain in height, so
    // the check also shows that only the left wheel was pushed.
    EXPECT_NEAR(velocity[1].y - velocity[0].y, expected, expected * 0.02f);
    EXPECT_LT(spin[1].z - spin[0].z, 0);  // lifting the left (-x) side turns it about -z
}

TEST_F(RollTest, WithBothWheelsInTheAirTheBarAddsNothing) {
    cv::vec3 velocity[2];
    for (int run = 0; run < 2; ++run) {
        // From a height of 5 the wheels are still far above the ground after five steps.
        loadScene("high" + std::to_string(run), axleScene(run == 0 ? 0 : 5000, 5));
        for (int i = 0; i < 5; ++i) step();
        EXPECT_FALSE(wheel("left").isGrounded());
        velocity[run] = axle().velocity();
    }
    // Exact equality is meant: the strong bar must add no force at all, not just a small one.
    EXPECT_EQ(velocity[0], velocity[1]);
}

TEST_F(RollTest, WheelalignPutsTheMeshOnTheGroundSpinsItAndKeepsWhatHitsIt) {
    // Ground under both wheels lets the box settle level, so the height of the mesh can be checked
    // exactly.
    loadScene("axle", axleScene(0, 0.55f, true));
    for (int i = 0; i < 30; ++i) step();
    cv::GameObject& mesh = *engine.world().find("left mesh");
    const cv::WheelCollider& left = wheel("left");
    EXPECT_NEAR(mesh.transform().position().y, left.radius, 1e-3f);  // the ground's top is at 0
    wheelalign& align = *mesh.getComponent<wheelalign>();
    const float spinBefore = align.rotationvalue;
    step();
    // One turn a minute is 360 / 60 = 6 degrees a second, hence the factor 6.
    EXPECT_FLOAT_EQ(align.rotationvalue, spinBefore + left.rpm() * 6 * engine.clock().fixedDeltaTime());

    cv::GameObject& stone = engine.world().createObject("stone");
    stone.transform().setPosition({-1.5f, 1, 0.5f});
    cv::Collision hit;
    hit.gameObject = &stone;
    // The contact is handed over directly with only its object filled in, so no real collision has
    // to be staged.
    align.onContact(hit);
    EXPECT_EQ(stone.transform().parent(), &mesh.transform());
    // Becoming a child of the mesh must not move the stone: its world position stays where the hit
    // happened.
    EXPECT_NEAR(glm::length(stone.transform().position() - cv::vec3(-1.5f, 1, 0.5f)), 0, 1e-5f);
    mesh.transform().translate({0, 0, 2}, cv::Space::World);
    EXPECT_NEAR(stone.transform().position().z, 2.5f, 1e-4f);  // it moves with the wheel
}

TEST_F(VehicleTest, MotoAirControlTurnsTheBikeOnlyWhileAWheelIsOffTheGround) {
    open("testdrive_moto");
    moto& bike = vehicle<moto>();
    seconds(1);  // settled on its wheels
    ASSERT_TRUE(bike.WheelF->isGrounded() && bike.WheelR->isGrounded());
    cv::RigidBody& body = *bike.gameObject().getComponent<cv::RigidBody>();
    input().setKey("w", true);
    input().setAxis("Vertical", 0);
    seconds(0.5f);
    // The spin on the ground, with w already held, is the baseline for the check in the air.
    const float groundedSpin = glm::length(body.angularVelocity());
    // Lifts the bike by 4, so the three frames that follow are far too short for it to land again.
    body.movePosition(body.transform().position() + cv::vec3(0, 4, 0));
    input().setAxis("Vertical", 1);
    frames(3);
    ASSERT_FALSE(bike.WheelF->isGrounded());
    EXPECT_GT(glm::length(body.angularVelocity()), groundedSpin + 0.2f);
}

TEST_F(VehicleTest, AMotoWithoutItsWheelsIsNamedAndStaysParked) {
    // Without this line the template names no rear wheel; the front one stays, so the message must
    // list WheelR alone.
    patchTemplate("testdrive_moto", {{"        WheelR: WheelR\n", ""}});
    open("testdrive_moto");
    EXPECT_TRUE(cv::Log::contains("missing wheel objects: WheelR; the bike stays parked"));
    EXPECT_TRUE(vehicle<moto>().parked());
}
