// One physics step of each test-drive vehicle beside the player truck's: the car controller's
// car and the motorbike (their content templates, put down by the test drives' helper), and
// the six-wheeled truck on the drivetrain the player truck uses, each alone on a flat yard. A
// step is one frame of exactly one fixed step (the vehicle's scripts, the wheel colliders and
// Bullet), with the vehicle driving round in circles so that it stays on its wheels; heap
// allocations are counted over the timed steps.
#include <benchmark/benchmark.h>

#include "support/alloc_counter.h"
#include "app/game_setup.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/component_registry.h"
#include "drivetrain/JCar.h"

namespace {

// The player truck's drivetrain update each frame, as JControlledCar calls it.
class BenchTruck : public JCar {
public:
    void onStart() override { StartBase(); }
    void onUpdate() override { HandleMotor(0.6f, 1.5f); }
};

constexpr const char* kGround = R"(objects:
  - name: Ground
    position: [0, -0.5, 0]
    components: [{type: BoxCollider, size: [4000, 1, 4000]}]
)";

// The yard with a test-drive vehicle template (and, for the bike, its rider's balance).
std::string yard(const std::string& vehicle, float upright = 0) {
    return std::string(kGround) +
           "  - name: start\n    position: [0, 0.55, 0]\n    components:\n"
           "      - {type: TestDrive, vehicle: " +
           vehicle + ", uprightStrength: " + std::to_string(upright) + "}\n";
}

constexpr const char* kTruck = R"(
  - name: truck
    position: [0, 1, 0]
    components:
      - {type: Rigidbody, mass: 1600, angularDrag: 0.5}
      - {type: BoxCollider, size: [2, 1, 4.5]}
      - type: BenchTruck
        wheelFR: FR
        wheelFL: FL
        wheelBR: BR
        wheelBR2: BR2
        wheelBL: BL
        wheelBL2: BL2
        wheelRadius: 0.45
        suspensionDistance: 0.25
        springs: 36000
        dampers: 4200
        shiftCentre: [0, -0.6, 0]
        fwdStiffnessFront: 0.9
        fwdStiffnessBack: 0.9
        swyStiffnessFront: 0.6
        swyStiffnessBack: 0.6
    children:
      - {name: FR, position: [0.9, -0.3, 1.8]}
      - {name: FL, position: [-0.9, -0.3, 1.8]}
      - {name: BR, position: [0.9, -0.3, -0.8]}
      - {name: BR2, position: [0.9, -0.3, -1.8]}
      - {name: BL, position: [-0.9, -0.3, -0.8]}
      - {name: BL2, position: [-0.9, -0.3, -1.8]}
)";

struct Drive {
    explicit Drive(const std::string& scene, float throttle) {
        cv::Log::setEcho(false);
        registerGame();
        cv::ComponentRegistry::instance().add<BenchTruck>("BenchTruck");
        engine.addSystem(std::make_unique<cv::PhysicsWorld>());
        if (!engine.scenes().setContentDir(CV_CONTENT_DIR)) return;
        engine.scenes().addScene("truck yard", std::string(kGround) + kTruck);
        engine.scenes().addScene("car yard", yard("testdrive_car"));
        engine.scenes().addScene("moto yard", yard("testdrive_moto", 150));
        if (!engine.scenes().load(scene)) return;
        loaded = true;
        engine.input().setAxis("Horizontal", 1);
        engine.input().setAxis("Vertical", throttle);
        for (int i = 0; i < 400; ++i) step();  // settled and driving
    }
    void step() { engine.runFrame(engine.clock().fixedDeltaTime()); }
    cv::Engine engine;
    bool loaded = false;  // else the benchmark is skipped (the log says why)
};

void run(benchmark::State& state, const std::string& scene, float throttle) {
    Drive drive(scene, throttle);
    if (!drive.loaded) return state.SkipWithError("the yard cannot be loaded");
    const long before = alloc_counter::count;
    long steps = 0;
    for (auto _ : state) {
        drive.step();
        ++steps;
    }
    state.counters["allocations_per_step"] =
        static_cast<double>(alloc_counter::count - before) / static_cast<double>(std::max(steps, 1L));
}

void BM_VehicleStep_PlayerTruck(benchmark::State& state) { run(state, "truck yard", 0); }
void BM_VehicleStep_CarControllerV2(benchmark::State& state) { run(state, "car yard", 0); }
void BM_VehicleStep_Moto(benchmark::State& state) { run(state, "moto yard", 0.3f); }
BENCHMARK(BM_VehicleStep_PlayerTruck);
BENCHMARK(BM_VehicleStep_CarControllerV2);
BENCHMARK(BM_VehicleStep_Moto);

}  // namespace

BENCHMARK_MAIN();
