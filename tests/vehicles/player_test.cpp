// The pedal truck `player`: its gearbox and pedal rules, and the truck in the
// "testdrive_truck" scene (standing still without a pedal, the level number, contacts,
// the pause and camera buttons, bad set-ups).
#include "controls/multitouch.h"
#include "gui/gui_fixture.h"
#include "engine/gui/gui_texture.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "vehicles/player.h"
#include "vehicles/vehicle_fixture.h"

// Checks the pedal truck in two layers. The first tests call the static rules shiftedGear and
// drive with plain numbers and need no engine. The PlayerTest cases open a scene in a headless
// engine, feed the truck pedal flags, an axis, contacts or pointer presses, and then run steps or
// frames until the effect shows. Scene and template texts are changed before open, because the
// truck is built from them there.
TEST(PlayerRules, ShiftsUpToTheFirstGearBelowTheTopAndDownToTheLastAboveTheBottom) {
    const std::vector<float> ratios{4, 3, 2, 1};
    const struct {
        int gear;
        float engine, wheel;
        int expected, appropriate;
    } cases[] = {
        {0, 3000, 1000, 2, 7},  // 4000 and 3000 are not below 3000; 2000 is
        {0, 3100, 900, 1, 7},   // 2700 < 3000
        {1, 2000, 900, 1, 7},   // between the thresholds: no change
        {3, 900, 300, 0, 0},    // searched from the top: only 300 * 4 = 1200 is above 1000
        {3, 1000, 400, 1, 1},   // at the bottom threshold too: 400 * 3 = 1200 is the highest above
        {2, 500, 100, 2, 2},    // no ratio lifts 100 rpm above 1000: the gear stays
        {0, 3000, 5000, 0, 7},  // no ratio brings 5000 rpm below 3000: unchanged
    };
    for (const auto& c : cases) {
        // 7 is no index of the four ratios, so a case that still expects 7 shows that the rule
        // left the reference alone; the downshift cases expect it overwritten.
        int appropriate = 7;
        EXPECT_EQ(player::shiftedGear(ratios, c.gear, c.engine, c.wheel, 3000, 1000, appropriate), c.expected)
            << c.engine << " " << c.wheel;
        EXPECT_EQ(appropriate, c.appropriate) << c.engine << " " << c.wheel;
    }
}

TEST(PlayerRules, PedalsDriveBrakeOrStop) {
    const struct {
        bool gas, brake, reverse;
        float accel;
        player::Drive expected;
    } cases[] = {
        {true, false, false, 0, {0.25f, 0.25f, 250 / 2.0f * 0.125f, false, false}},
        {true, true, false, 0, {0.25f, 0.25f, 250 / 2.0f * 0.125f, false, false}},  // the gas branch wins
        {true, false, true, 0, {-0.1f, 250 / 2.0f * -0.1f, 250 / 2.0f * -0.05f, false, false}},
        {false, true, false, 0.25f, {0.225f, 0, 0, true, false}},  // to 90 % each step, torques kept
        {false, true, false, -0.1f, {-0.1f, 0, 0, true, false}},   // a negative factor stays
        {false, false, false, 0.25f, {0.25f, 0, 0, true, true}},   // neither: stop dead
    };
    for (const auto& c : cases) {
        // With torque 250 and ratio 2, gas gives the rear 250 / 2 * 0.125 = 15.625 while the front
        // gets the bare factor 0.25; in reverse the front gets -12.5 and the rear -6.25.
        const player::Drive d = player::drive(c.gas, c.brake, c.reverse, c.accel, 250, 2);
        EXPECT_FLOAT_EQ(d.accel, c.expected.accel);
        EXPECT_EQ(d.keep, c.expected.keep);
        EXPECT_EQ(d.stop, c.expected.stop);
        // With keep set the torques are not part of the result, so the zeros in those table rows
        // are placeholders and are not compared.
        if (!d.keep) {
            EXPECT_FLOAT_EQ(d.front, c.expected.front);
            EXPECT_FLOAT_EQ(d.rear, c.expected.rear);
        }
    }
}

namespace {

class PlayerTest : public VehicleTest {
protected:
    player& truck() { return vehicle<player>(); }
    // A frame as long as the fixed step stands for one physics step. The fixture's frames() counts
    // 1/60 s frames instead, and some of those hold no step.
    void physicsSteps(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(engine.clock().fixedDeltaTime());
    }
    // Fills in just the object that was touched; the tests hand it straight to onContact, so no
    // real collision has to be driven.
    cv::Collision touching(const char* name) {
        cv::Collision c;
        c.gameObject = engine.world().find(name);
        return c;
    }
};

}  // namespace

TEST_F(PlayerTest, WithoutAPedalTheTruckStandsStillEvenInTheAir) {
    // The scene text is read twice, once to edit and once to find the offset. The sought text is
    // 23 characters long, and if it were gone, replace would throw instead of testing an unchanged
    // scene.
    engine.scenes().addScene(
        "air",
        readFile(std::string(CV_CONTENT_DIR) + "/scenes/testdrive_truck.yaml")
            .replace(
                readFile(std::string(CV_CONTENT_DIR) + "/scenes/testdrive_truck.yaml").find("position: [-2, 0.75, 0]"),
                23, "position: [-2, 6.00, 0]"));
    open("air");
    // 50 steps are one second. Falling freely, the truck would drop about 4.9 m from 6 m to near
    // 1.1 m, so a height above 4.5 m shows that it is held.
    physicsSteps(50);
    const cv::RigidBody& body = *truck().gameObject().getComponent<cv::RigidBody>();
    EXPECT_GT(truck().transform().position().y, 4.5f);
    EXPECT_LE(glm::length(body.velocity()), 9.81f * engine.clock().fixedDeltaTime() * 1.05f);  // one step of gravity
}

TEST_F(PlayerTest, TheAcceleratorDrivesTheRearWheelsAndTheBrakeKeepsTheTorques) {
    open("testdrive_truck");
    multitouch::accelG = true;
    physicsSteps(3);
    player& p = truck();
    EXPECT_FLOAT_EQ(p.frontleft->motorTorque(), 0.25f);
    // 0.26 is the first ratio of the template's gear table: 250 / 0.26 * 0.125 is about 120.2.
    EXPECT_FLOAT_EQ(p.rearright->motorTorque(), 250 / 0.26f * 0.125f);
    EXPECT_EQ(p.accel, 0.25f);
    multitouch::accelG = false;
    p.isbrake = true;
    p.accel = 0.25f;
    multitouch::deAccelG = true;
    // Called directly, so that exactly one braking step runs: 0.25 * 0.9 = 0.225. Running frames
    // could shrink the factor more than once.
    p.onFixedUpdate();
    EXPECT_FLOAT_EQ(p.accel, 0.225f);
    // Still the torque from the gas steps, as braking changes the factor and leaves the wheels'
    // torques as they were.
    EXPECT_FLOAT_EQ(p.rearright->motorTorque(), 250 / 0.26f * 0.125f);
    input().setAxis("Horizontal", -0.5f);
    p.onFixedUpdate();
    // Half the axis gives 15 degrees, with the sign of the axis; the rear wheels stay straight.
    EXPECT_FLOAT_EQ(p.frontleft->steerAngle(), -15);
    EXPECT_FLOAT_EQ(p.rearleft->steerAngle(), 0);
}

TEST_F(PlayerTest, TheLevelNumberComesFromTheSceneName) {
    // The same scene under another name, so the 12 can come from nothing but the name.
    engine.scenes().addScene("LEVEL12", readFile(std::string(CV_CONTENT_DIR) + "/scenes/testdrive_truck.yaml"));
    open("LEVEL12");
    physicsSteps(1);
    EXPECT_EQ(player::currentlevel, 12);
    EXPECT_TRUE(cv::Log::contains("levelnameLEVEL12"));
    EXPECT_TRUE(cv::Log::contains("level :: 12"));
    EXPECT_TRUE(cv::Log::contains("isacccFalse"));
}

TEST_F(PlayerTest, ObstacleAndDestinationInOneStepFailTheLevel) {
    open("testdrive_truck");
    player& p = truck();
    p.onContact(touching("obstacle"));
    // Both contacts arrive before a step runs, so both flags are set and the next steps have to
    // choose; the fail scene wins.
    p.onContact(touching("Destination"));
    EXPECT_TRUE(p.levelfail);
    EXPECT_TRUE(p.levelcomplete);
    EXPECT_TRUE(cv::Log::contains("Level fail"));
    EXPECT_TRUE(cv::Log::contains("Level clear"));
    physicsSteps(3);
    EXPECT_EQ(engine.world().sceneName(), "levelfail");
}

TEST_F(PlayerTest, DestinationCompletesTheLevelAtTheNextStep) {
    open("testdrive_truck");
    truck().onContact(touching("Destination"));
    // The contact by itself leaves the scene in place; the change comes while the steps run.
    EXPECT_EQ(engine.world().sceneName(), "testdrive_truck");
    physicsSteps(2);
    EXPECT_EQ(engine.world().sceneName(), "levelcomplete");
}

TEST_F(PlayerTest, PauseFreezesTheClockAndTheCameraButtonCountsViews) {
    open("testdrive_truck");
    player& p = truck();
    ASSERT_NE(p.pausesymbol, nullptr);
    ASSERT_NE(p.pausebg, nullptr);
    EXPECT_FALSE(p.pausebg->gameObject().activeSelf());
    EXPECT_EQ(player::camview, 1);
    const float W = 1280, H = 800;
    PointerScript& pointer = engine.addSystem(std::make_unique<PointerScript>());
    // There are three views, counted from 1, so the third press wraps from 3 back to 1.
    for (const int expected : {2, 3, 1}) {
        // On the 1280 x 800 screen this is the point (90, 740).
        pointer.press({W / 16 + 10, H - (H / 16 + 10)});  // inside the camera button
        frames(1);
        // Released for a frame before the next press, so that each turn of the loop is a new press
        // and not one long hold.
        pointer.release();
        frames(1);
        EXPECT_EQ(player::camview, expected);
    }
    pointer.press(p.pausesymbol->screenRect().centre());
    physicsSteps(2);
    EXPECT_EQ(engine.clock().timeScale(), 0);
    EXPECT_TRUE(p.pausebg->gameObject().activeSelf());
}

TEST_F(PlayerTest, MissingWheelsOrAnEmptyGearTableKeepTheTruckParked) {
    // Two separate faults in one template, a missing wheel and an empty gear table; both messages
    // are expected, so reporting one must not hide the other.
    patchTemplate("testdrive_truck", {{"        rearleft: rearleft\n", ""}, {"[0.26, 0.2, 0.15, 0.1]", "[]"}});
    open("testdrive_truck");
    EXPECT_TRUE(cv::Log::contains("missing wheel objects: rearleft; the truck stays parked"));
    EXPECT_TRUE(cv::Log::contains("refused the gear table"));
    EXPECT_TRUE(truck().parked());
    // The accelerator is held down, otherwise standing still would prove nothing about being
    // parked.
    multitouch::accelG = true;
    const cv::vec3 start = truck().transform().position();
    physicsSteps(20);
    // Compared exactly: a parked truck must not even sink or drift.
    EXPECT_EQ(truck().transform().position(), start);
}

TEST_F(PlayerTest, AZeroGearRatioIsRefused) {
    // The rear torque is divided by the gear ratio, so a zero cannot be used. One zero refuses the
    // whole table, although 0.26 before it is valid.
    patchTemplate("testdrive_truck", {{"[0.26, 0.2, 0.15, 0.1]", "[0.26, 0]"}});
    open("testdrive_truck");
    EXPECT_TRUE(cv::Log::contains("refused the gear table"));
    EXPECT_TRUE(truck().parked());
}

// A quick tap on pause lasts one frame; at 60 frames a second and 50 physics steps, one frame
// in six has no step. Every tap, whichever frame it falls in, reaches the truck's step once.
TEST_F(PlayerTest, AQuickTapOnPauseIsNeverLostBetweenPhysicsSteps) {
    // Six frames of 1/60 s last as long as five steps of 1/50 s, so six neighbouring starting
    // frames cover every position of a tap against the steps.
    for (int offset = 0; offset < 6; ++offset) {
        open("testdrive_truck");
        player& p = truck();
        ASSERT_NE(p.pausesymbol, nullptr);
        PointerScript& pointer = engine.addSystem(std::make_unique<PointerScript>());
        frames(30 + offset);
        pointer.press(p.pausesymbol->screenRect().centre());
        frames(1);
        pointer.release();
        // If the tap's own frame held no step, the next one does, so two more frames are enough
        // for the truck to see it.
        frames(2);
        EXPECT_EQ(engine.clock().timeScale(), 0) << "tap in frame " << 30 + offset;
        EXPECT_TRUE(p.pausebg->gameObject().activeSelf()) << "tap in frame " << 30 + offset;
        // Time runs again before the next turn, so a scale of 0 found there comes from that turn's
        // own tap.
        engine.clock().setTimeScale(1);
    }
}
