// The same scene with the same scripted input ends bit for bit in the same place.
#include <cmath>
#include <cstring>
#include <vector>

#include "drivetrain/truck_fixture.h"

namespace {

// Ten seconds of 60 Hz frames in a fresh engine; every body's position and rotation at the end.
std::vector<float> driveTenSeconds() {
    cv::Engine engine;
    engine.addSystem(std::make_unique<cv::PhysicsWorld>());
    std::string scene = truckScene();
    for (int i = 0; i < 8; ++i)
        scene += "  - name: crate" + std::to_string(i) + "\n    position: [" + std::to_string(i % 4 - 1.5f) + ", " +
                 std::to_string(2.5f + static_cast<float>(i / 4)) + ", 0]\n" +
                 "    components:\n      - type: Rigidbody\n        mass: 50\n      - type: BoxCollider\n"
                 "        size: [0.8, 0.8, 0.8]\n";
    engine.scenes().addScene("run", scene);
    if (!engine.scenes().load("run")) return {};
    TestTruck* truck = nullptr;
    for (int frame = 0; frame < 600; ++frame) {
        const float t = static_cast<float>(frame) / 60;
        if (!truck) truck = engine.world().findObjectOfType<TestTruck>();
        if (truck) {
            truck->steerInput = std::sin(t);
            truck->accelInput = t < 4 ? 4.3f : t < 5 ? -2.8f : 1.0f;
            if (frame == 150) truck->ShiftUp();
        }
        engine.runFrame(1.0f / 60);
    }
    std::vector<float> out;
    for (cv::RigidBody* b : engine.world().findObjectsOfType<cv::RigidBody>()) {
        const cv::vec3 p = b->transform().position();
        const cv::quat q = b->transform().rotation();
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return out;
}

}  // namespace

TEST_F(TruckTest, TwoRunsOfTheSameDriveEndBitIdentical) {
    const std::vector<float> first = driveTenSeconds();
    const std::vector<float> second = driveTenSeconds();
    ASSERT_EQ(first.size(), 9u * 7u);
    ASSERT_EQ(second.size(), first.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    EXPECT_GT(std::fabs(first[2]), 1);  // the truck did drive somewhere
}
