#pragma once
// A physics world with a flat ground, a test car that drives on scripted inputs and feeds
// its recorder every physics step, and an inactive template ghost. Frames last one physics step.
#include <string>

#include "app/game_setup.h"
#include "app/scenario.h"
#include "physics/physics_fixture.h"
#include "engine/scene/component_registry.h"
#include "racekit/JGhostCar.h"
#include "racekit/JRecordRoute.h"
#include "racekit/JSpawnGhosts.h"
#include "state/shared_context.h"

// Drives with the test's inputs and adds every physics step to its recorder, as a race
// scene's feeder does.
class TestRaceCar : public JCar {
public:
    float steerInput = 0;
    float accelInput = 0;
    cv::Ref<JRecordRoute> feed;
    static void describe(cv::TypeBuilder<TestRaceCar>& t) {
        JCar::describe(t);
        t.field("feed", &TestRaceCar::feed);
    }
    void onStart() override { StartBase(); }
    void onFixedUpdate() override {
        if (feed) feed->Add(gameObject(), accelInput, steerInput, currentGear);
        HandleMotor(steerInput, accelInput);
    }
};

// One car object: a body on six wheels, with the given script (and its extra fields). Its
// wheel models are named after the car ("Player FR", ...), so that names stay unique.
inline std::string carObject(const std::string& name, const std::string& script, const std::string& fields, bool solid,
                             bool active = true) {
    std::string wheels, wheelFields;
    const char* names[6] = {"FR", "FL", "BR", "BR2", "BL", "BL2"};
    const float x[6] = {0.8f, -0.8f, 0.8f, 0.8f, -0.8f, -0.8f};
    const float z[6] = {1.4f, 1.4f, -0.6f, -1.4f, -0.6f, -1.4f};
    for (int i = 0; i < 6; ++i) {
        wheels += "      - {name: " + name + " " + names[i] + ", position: [" + std::to_string(x[i]) + ", -0.35, " +
                  std::to_string(z[i]) + "]}\n";
        wheelFields += std::string("        wheel") + names[i] + ": " + name + " " + names[i] + "\n";
    }
    return "  - name: " + name + "\n    active: " + (active ? "true" : "false") +
           "\n    position: [0, 0.8, 0]\n    components:\n      - {type: Rigidbody, mass: 800}\n" +
           (solid ? "      - {type: BoxCollider, size: [1.8, 0.6, 4]}\n      - {type: AudioSource, clip: engine, loop: "
                    "true}\n"
                  : "") +
           "      - type: " + script + "\n" + wheelFields +
           "        wheelRadius: 0.35\n        springs: 30000\n"
           "        dampers: 3000\n        wheelDrive: All\n        shiftCentre: [0, -0.3, 0]\n"
           "        fwdStiffnessFront: 0.9\n        fwdStiffnessBack: 0.9\n        swyStiffnessFront: 0.6\n"
           "        swyStiffnessBack: 0.6\n        power1: [[0, 40000], [8000, 0]]\n" +
           fields + "    children:\n" + wheels;
}

// Plays scenario lines from now on ("at" times count from this call).
inline void playScenario(cv::Engine& engine, const std::string& lines) {
    std::vector<ScenarioCommand> commands;
    std::string error;
    ASSERT_TRUE(parseScenario(lines, "test", commands, error)) << error;
    engine.addSystem(std::make_unique<ScenarioPlayer>(engine, std::move(commands), 60.0, "test"));
}

class RaceKitTest : public PhysicsTest {
protected:
    RaceKitTest() {
        registerGame();
        sharedcontext::reset();
        cv::ComponentRegistry::instance().add<TestRaceCar>("TestRaceCar");
    }

    // A ground, the recorder and the test car feeding it, plus extra objects.
    void loadTrack(const std::string& extraObjects = "", int maxSamples = 1000) {
        const std::string yaml =
            "objects:\n  - name: Ground\n    position: [0, -0.5, 0]\n    components:\n"
            "      - {type: BoxCollider, size: [600, 1, 600]}\n"
            "  - name: Recorder\n    components:\n      - {type: JRecordRoute, maxSamples: " +
            std::to_string(maxSamples) + "}\n" + carObject("Player", "TestRaceCar", "        feed: Recorder\n", true) +
            carObject("Ghost", "JGhostCar", "        playback: Recorder\n", false, false) + extraObjects;
        engine.scenes().addScene("track", yaml);
        ASSERT_TRUE(engine.scenes().load("track"));
        steps(1);  // starts
        car = engine.world().findObjectOfType<TestRaceCar>();
        recorder = engine.world().findObjectOfType<JRecordRoute>();
        ASSERT_NE(car, nullptr);
        ASSERT_NE(recorder, nullptr);
    }
    int ghostsAlive() { return JGhostCar::alive(engine.world()); }
    // The newest ghost driving.
    JGhostCar* newestGhost() {
        JGhostCar* newest = nullptr;
        for (JGhostCar* g : engine.world().findObjectsOfType<JGhostCar>())
            if (g->gameObject().activeInHierarchy()) newest = g;
        return newest;
    }

    TestRaceCar* car = nullptr;
    JRecordRoute* recorder = nullptr;
};
