// The truck's load rides along with the truck's direct push and turn, and keeps the push's
// speed when the brake stops it; cargo that does not rest on the truck (a crate on a crate
// among it) is left alone. A load lying still on the truck rides on it out of the simulation
// while the drive is calm.
#include <functional>

#include "truck/level_fixture.h"
#include "engine/scene/layers.h"
#include "truck/cargo_carrier.h"

namespace {

class CarrierTest : public LevelTest {
protected:
    CarrierTest() {
        engine.scenes().addScene("yard", R"(
objects:
  - {name: floor, position: [0, -0.5, 0], components: [{type: BoxCollider, size: [100, 1, 100]}]}
  - name: bed
    position: [0, 0.5, 0]
    components: [{type: Rigidbody, mass: 1000}, {type: BoxCollider, size: [4, 1, 4]}]
  - name: riding
    layer: Cargo
    position: [0, 1.3, 0]
    components: [{type: Rigidbody, mass: 20}, {type: BoxCollider, size: [0.5, 0.5, 0.5]}]
  - name: on top
    layer: Cargo
    position: [0, 1.8, 0]
    components: [{type: Rigidbody, mass: 20}, {type: BoxCollider, size: [0.5, 0.5, 0.5]}]
  - name: left behind
    layer: Cargo
    position: [6, 0.3, 0]
    components: [{type: Rigidbody, mass: 20}, {type: BoxCollider, size: [0.5, 0.5, 0.5]}]
)");
        openYard();
    }
    void openYard() {
        EXPECT_TRUE(engine.scenes().load("yard"));
        seconds(1);  // everything settles
        carrier.collect(engine.world());
    }
    cv::Transform& at(const char* name) { return object(name).transform(); }
    // Where the object lies in the bed's frame.
    cv::vec3 onBed(const char* name) {
        return glm::inverse(at("bed").rotation()) * (at(name).position() - at("bed").position());
    }
    // Frames of a drive with the push at that speed, the carrier watching.
    void drive(float seconds, float pushSpeed) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            frames(1);
            carrier.watch(body("bed"), pushSpeed);
        }
    }
    cv::RigidBody& body(const char* name) { return *object(name).getComponent<cv::RigidBody>(); }

    CargoCarrier carrier;
};

TEST_F(CarrierTest, MostOfAJumpOfTheTruckCarriesWhatRestsOnIt) {
    const cv::vec3 bedFrom = at("bed").position();
    const cv::quat turnFrom = at("bed").rotation();
    const cv::vec3 riding = at("riding").position();
    const cv::vec3 behind = at("left behind").position();
    const cv::vec3 onTop = at("on top").position();
    at("bed").translate({0, 0, -1}, cv::Space::World);
    carrier.carry(body("bed"), bedFrom, turnFrom, 0.8f);
    EXPECT_NEAR(at("riding").position().z - riding.z, -0.8f, 1e-4f);
    EXPECT_NEAR(at("riding").position().x, riding.x, 1e-4f);
    EXPECT_EQ(at("left behind").position(), behind);
    EXPECT_EQ(at("on top").position(), onTop);  // it rests on a crate: only the physics takes it along
}

TEST_F(CarrierTest, TheLoadTurnsWithTheTruck) {
    const cv::vec3 bedFrom = at("bed").position();
    const cv::quat turnFrom = at("bed").rotation();
    at("riding").setPosition(at("riding").position() + cv::vec3(0, 0, 1));
    at("bed").rotate({0, 1, 0}, 90, cv::Space::World);
    carrier.carry(body("bed"), bedFrom, turnFrom, 0.8f);
    // A quarter turn takes the point 1 m behind the centre (+z) most of the way to +x.
    EXPECT_GT(at("riding").position().x, 0.7f);
    EXPECT_LT(at("riding").position().z, 0.4f);
}

TEST_F(CarrierTest, WhenThePushStopsTheLoadKeepsItsSpeed) {
    carrier.release(body("bed"), {0, 0, -6});
    EXPECT_NEAR(body("riding").velocity().z, -6, 0.05f);
    EXPECT_NEAR(body("left behind").velocity().z, 0, 0.05f);
    EXPECT_NEAR(body("on top").velocity().z, 0, 0.05f);
}

TEST_F(CarrierTest, TheLoadLyingStillRidesOnTheTruckWhileTheDriveIsCalm) {
    drive(0.5f, 2);
    EXPECT_TRUE(body("riding").isRiding());
    EXPECT_TRUE(body("on top").isRiding()) << "it lies on the truck too";
    EXPECT_FALSE(body("left behind").isRiding());
    // A jump of the truck takes the riding load all the way.
    const cv::vec3 bedFrom = at("bed").position();
    const cv::vec3 onTop = onBed("on top");
    at("bed").translate({0, 0, -1}, cv::Space::World);
    carrier.carry(body("bed"), bedFrom, at("bed").rotation(), 0.8f);
    EXPECT_NEAR(glm::length(onBed("on top") - onTop), 0, 1e-4f);
    drive(0.5f, 2);
    EXPECT_TRUE(body("riding").isRiding());
    EXPECT_NEAR(glm::length(onBed("on top") - onTop), 0, 0.01f);
    // A stop slow enough to leave the load where it lies keeps it riding.
    carrier.release(body("bed"), {0, 0, -0.5f});
    drive(0.1f, 0);
    EXPECT_TRUE(body("riding").isRiding());
}

TEST_F(CarrierTest, AHardStopAFastPushAJoltOrATiltWakesTheLoad) {
    struct Case {
        const char* what;
        std::function<void()> wake;
    };
    const Case cases[] = {
        {"a hard stop",
         [this] {
             carrier.release(body("bed"), {0, 0, -6});
         }},
        {"a fast push", [this] { drive(0.1f, 6); }},
        {"a jolt",
         [this] {
             body("bed").setVelocity({0, 0, -3});
         }},
        {"a tilt",
         [this] {
             at("bed").rotate({1, 0, 0}, 30, cv::Space::World);
         }},
    };
    for (const Case& c : cases) {
        openYard();
        drive(0.5f, 2);
        ASSERT_TRUE(body("riding").isRiding()) << c.what;
        c.wake();
        drive(0.1f, 2);
        EXPECT_FALSE(body("riding").isRiding()) << c.what;
        EXPECT_FALSE(body("on top").isRiding()) << c.what;
    }
}

TEST_F(CarrierTest, AHardStopHandsTheRidingLoadThePushsSpeed) {
    drive(0.5f, 2);
    ASSERT_TRUE(body("riding").isRiding());
    carrier.release(body("bed"), {0, 0, -6});
    EXPECT_FALSE(body("riding").isRiding());
    EXPECT_NEAR(body("riding").velocity().z, -6, 0.05f);
    EXPECT_NEAR(body("on top").velocity().z, 0, 0.05f);
}

}  // namespace
