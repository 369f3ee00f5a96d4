// Bodies that start inside each other by the hundred pair each with each: the pairs stay
// bounded and the run goes on, while as many bodies apart from each other keep colliding.
#include <gtest/gtest.h>

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "engine_fixture.h"
#include "engine/physics/physics_world.h"

namespace {

// count crates of 1 m, spacing metres apart along x (0: all in one spot), above a floor.
std::string crates(int count, float spacing) {
    std::string scene =
        "objects:\n  - name: Floor\n    position: [0, -0.5, 0]\n    components:\n"
        "      - {type: BoxCollider, size: [10000, 1, 10]}\n";
    for (int i = 0; i < count; ++i)
        scene += "  - name: Crate" + std::to_string(i) + "\n    position: [" + std::to_string(i * spacing) +
                 ", 0.5, 0]\n    components:\n      - {type: BoxCollider}\n      - {type: Rigidbody, mass: 10}\n";
    return scene;
}

class HeapedBodiesTest : public EngineTest {
protected:
    HeapedBodiesTest() { engine.addSystem(std::make_unique<cv::PhysicsWorld>()); }
    int pairs() { return engine.system<cv::PhysicsWorld>()->bullet().getPairCache()->getNumOverlappingPairs(); }
};

TEST_F(HeapedBodiesTest, BodiesHeapedInOneSpotPairNoMoreThanTheBound) {
    loadScene("Heap", crates(200, 0));
    frames(2);
    EXPECT_LE(pairs(), 10000);
    EXPECT_TRUE(cv::Log::contains("pairs of objects overlap"));
}

TEST_F(HeapedBodiesTest, ManyBodiesApartKeepColliding) {
    loadScene("Row", crates(1000, 3));
    frames(60);
    EXPECT_FALSE(cv::Log::contains("pairs of objects overlap"));
    EXPECT_GE(pairs(), 1000);  // each crate on the floor
    const cv::GameObject* last = engine.world().find("Crate999");
    ASSERT_NE(last, nullptr);
    EXPECT_NEAR(last->transform().position().y, 0.5f, 0.05f) << "it rests on the floor";
}

}  // namespace
