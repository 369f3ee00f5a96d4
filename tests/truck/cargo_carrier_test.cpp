// The truck's load rides along with the truck's direct push and turn, and keeps the push's
// speed when the brake stops it; cargo that does not rest on the truck (a crate on a crate
// among it) is left alone.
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
        EXPECT_TRUE(engine.scenes().load("yard"));
        seconds(1);  // everything settles
        carrier.collect(engine.world());
    }
    cv::Transform& at(const char* name) { return object(name).transform(); }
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

} // namespace
