#pragma once
// A six-wheeled truck with the drivetrain on a static ground box, built from a scene
// file, driven by a script that calls StartBase when it starts and HandleMotor with the
// test's inputs every frame.
#include <string>

#include "physics/physics_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/component_registry.h"
#include "drivetrain/JCar.h"

// The test's stand-in for the player truck.
class TestTruck : public JCar {
public:
    float steerInput = 0;
    float accelInput = 0;
    bool drive = true;
    void onStart() override { StartBase(); }
    void onUpdate() override {
        if (drive) HandleMotor(steerInput, accelInput);
    }
};

inline std::string truckScene(const std::string& truckExtras = "", bool withSound = true,
                              const std::string& wheelFR = "FR", float height = 1.0f) {
    std::string wheels;
    const char* names[6] = {"FR", "FL", "BR", "BR2", "BL", "BL2"};
    const float x[6] = {0.9f, -0.9f, 0.9f, 0.9f, -0.9f, -0.9f};
    const float z[6] = {1.8f, 1.8f, -0.8f, -1.8f, -0.8f, -1.8f};
    for (int i = 0; i < 6; ++i)
        wheels += std::string("      - name: ") + names[i] + "\n        position: [" + std::to_string(x[i]) +
                  ", -0.5, " + std::to_string(z[i]) + "]\n";
    return std::string(R"(objects:
  - name: Ground
    position: [0, -0.5, 0]
    components:
      - type: BoxCollider
        size: [400, 1, 400]
  - name: truck
    position: [0, )") +
           std::to_string(height) + R"(, 0]
    components:
      - type: Rigidbody
        mass: 1500
      - type: BoxCollider
        size: [2, 1, 4.5]
)" + (withSound ? "      - type: AudioSource\n        clip: engine\n        loop: true\n" : "") +
           R"(      - type: TestTruck
        wheelFR: )" +
           wheelFR + R"(
        wheelFL: FL
        wheelBR: BR
        wheelBR2: BR2
        wheelBL: BL
        wheelBL2: BL2
)" + truckExtras +
           "    children:\n" + wheels;
}

class TruckTest : public PhysicsTest {
protected:
    TruckTest() { cv::ComponentRegistry::instance().add<TestTruck>("TestTruck"); }

    void loadTruck(const std::string& yaml) {
        engine.scenes().addScene("yard", yaml);
        ASSERT_TRUE(engine.scenes().load("yard"));
        steps(1);  // starts: StartBase
        truck = engine.world().findObjectOfType<TestTruck>();
        ASSERT_NE(truck, nullptr);
        rigidBody = truck->gameObject().getComponent<cv::RigidBody>();
    }
    float secondsSinceLoad() { return static_cast<float>(engine.clock().timeSinceSceneLoad()); }

    TestTruck* truck = nullptr;
    cv::RigidBody* rigidBody = nullptr;
};
