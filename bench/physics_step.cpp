// One physics step of a six-wheeled truck on a ground box: with our wheel colliders and
// with Bullet's own raycast vehicle, side by side. Then the truck with loose boxes on
// its bed and ten kinematic traffic boxes, for 30, 100 and 300 boxes; and the cost and
// heap use of one drivetrain update.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include <cstdlib>

#include "support/alloc_counter.h"
#include "app/game_setup.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "drivetrain/JCar.h"

namespace {

constexpr float kStep = 0.02f;
const cv::vec3 kWheelSpots[6] = {{0.9f, -0.5f, 1.8f},  {-0.9f, -0.5f, 1.8f},  {0.9f, -0.5f, -0.8f},
                                 {0.9f, -0.5f, -1.8f}, {-0.9f, -0.5f, -0.8f}, {-0.9f, -0.5f, -1.8f}};

// The object stays pending until its collider and body are complete, so it is activated with its
// final size and mass. A mass of 0 adds no rigid body, which is how the ground is made.
cv::GameObject& makeBox(cv::Engine& engine, const std::string& name, cv::vec3 at, cv::vec3 size, float mass) {
    cv::GameObject& o = engine.world().createPending(name);
    o.transform().setPosition(at);
    o.addComponent<cv::BoxCollider>().size = size;
    if (mass > 0) o.addComponent<cv::RigidBody>().setMass(mass);
    engine.world().activatePending({&o});
    return o;
}

// An engine with a physics world and a ground box.
struct Yard {
    Yard() {
        cv::Log::setEcho(false);
        registerGame();
        world = &engine.addSystem(std::make_unique<cv::PhysicsWorld>());
        engine.scenes().addScene("yard", "objects: []\n");
        if (!engine.scenes().load("yard")) std::abort();  // an empty scene always loads
        makeBox(engine, "Ground", {0, -0.5f, 0}, {1000, 1, 1000}, 0);
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) world->physicsStep(kStep);
    }
    cv::Engine engine;
    cv::PhysicsWorld* world = nullptr;
};

// The truck with the drivetrain, set up as the player truck does it.
JCar& makeTruck(Yard& yard) {
    cv::GameObject& truck = makeBox(yard.engine, "truck", {0, 1, 0}, {2, 1, 4.5f}, 1500);
    JCar& car = truck.addComponent<JCar>();
    // These are the addresses of the car's own fields, so the loop below fills them in the order
    // of kWheelSpots.
    cv::Transform** models[6] = {&car.wheelFR, &car.wheelFL, &car.wheelBR, &car.wheelBR2, &car.wheelBL, &car.wheelBL2};
    for (int i = 0; i < 6; ++i) {
        // Each wheel is a child of the truck, so its spot is relative to it: with the truck at y =
        // 1, a spot at -0.5 lies at 0.5.
        cv::GameObject& m = yard.engine.world().createObject("wheel" + std::to_string(i), &truck.transform());
        m.transform().setLocalPosition(kWheelSpots[i]);
        *models[i] = &m.transform();
    }
    // Called last, once all six wheel transforms are assigned.
    car.StartBase();
    return car;
}

void BM_PhysicsStep_SixWheelTruck_Wheel(benchmark::State& state) {
    Yard yard;
    JCar& car = makeTruck(yard);
    car.wheelDrive = JWheelType::All;
    // The torque is set once by hand and HandleMotor is not called, so the drivetrain update is
    // not in this timing.
    for (auto& w : car.wheels) w.col->setMotorTorque(40);
    yard.step(100);
    for (auto _ : state) yard.step();
    benchmark::DoNotOptimize(car.transform().position());
}
BENCHMARK(BM_PhysicsStep_SixWheelTruck_Wheel);

void BM_PhysicsStep_SixWheelTruck_RaycastVehicle(benchmark::State& state) {
    Yard yard;
    btDiscreteDynamicsWorld& bullet = yard.world->bullet();
    // Bullet takes half extents, so this is the same 2 x 1 x 4.5 box as makeTruck's.
    btBoxShape chassisShape(btVector3(1, 0.5f, 2.25f));
    btVector3 inertia;
    chassisShape.calculateLocalInertia(1500, inertia);
    btDefaultMotionState motion(btTransform(btQuaternion::getIdentity(), btVector3(0, 1, 0)));
    btRigidBody chassis(btRigidBody::btRigidBodyConstructionInfo(1500, &motion, &chassisShape, inertia));
    // Keeps Bullet from putting the chassis to sleep, which would make later steps cheaper than
    // driving ones.
    chassis.setActivationState(DISABLE_DEACTIVATION);
    bullet.addRigidBody(&chassis);
    btDefaultVehicleRaycaster raycaster(&bullet);
    btRaycastVehicle::btVehicleTuning tuning;
    btRaycastVehicle vehicle(tuning, &chassis, &raycaster);
    // Right, up and forward are the axes x, y and z, matching the layout of kWheelSpots.
    vehicle.setCoordinateSystem(0, 1, 2);
    for (int i = 0; i < 6; ++i) {
        const cv::vec3 p = kWheelSpots[i];
        // The suspension ray points down and the axle along -x; 0.2 is the suspension's rest
        // length and 0.25 the wheel radius.
        btWheelInfo& w = vehicle.addWheel(btVector3(p.x, p.y, p.z), btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.2f,
                                          0.25f, tuning, i < 2);
        w.m_suspensionStiffness = 20;
        w.m_frictionSlip = 2;
    }
    bullet.addAction(&vehicle);
    // Bullet keeps the force until it is changed, so one call per wheel is enough. A force of 160
    // at radius 0.25 is a torque of 40, the value the wheel collider benchmark sets.
    for (int i = 0; i < 6; ++i) vehicle.applyEngineForce(160, i);
    yard.step(100);
    for (auto _ : state) yard.step();
    benchmark::DoNotOptimize(chassis.getWorldTransform());
    // The world holds only pointers to these locals, which are destroyed before the yard, so both
    // must be taken out first.
    bullet.removeAction(&vehicle);
    bullet.removeRigidBody(&chassis);
}
BENCHMARK(BM_PhysicsStep_SixWheelTruck_RaycastVehicle);

// Contact points and awake bodies of the world, summed over the steps of a run.
struct WorldCount {
    void add(btDiscreteDynamicsWorld& bullet) {
        btDispatcher& dispatcher = *bullet.getDispatcher();
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m)
            points += dispatcher.getManifoldByIndexInternal(m)->getNumContacts();
        for (int i = 0; i < bullet.getNumCollisionObjects(); ++i) {
            const btCollisionObject& o = *bullet.getCollisionObjectArray()[i];
            awake += o.isActive() && !o.isStaticOrKinematicObject();
        }
        ++steps;
    }
    void report(benchmark::State& state) const {
        const double n = static_cast<double>(std::max(steps, 1L));
        state.counters["contact_points"] = static_cast<double>(points) / n;
        state.counters["awake_bodies"] = static_cast<double>(awake) / n;
    }
    long points = 0, awake = 0, steps = 0;
};

// The truck driving with ten traffic boxes moved by their scripts and count loose boxes made by
// place(yard, i); steps: how many the figure is the mean of (0: as many as the benchmark likes).
// keepAwake: the loose boxes (of 20 kg) never fall asleep.
template <class Place>
void truckAndBoxes(benchmark::State& state, int count, Place place, bool keepAwake = false) {
    Yard yard;
    JCar& car = makeTruck(yard);
    yard.step(50);
    for (int i = 0; i < count; ++i) place(yard, i);
    std::vector<cv::Transform*> traffic;
    for (int i = 0; i < 10; ++i) {
        cv::GameObject& t = makeBox(yard.engine, "AICar", {-20.0f + 4 * static_cast<float>(i), 1, 15}, {2, 2, 4}, 1000);
        t.getComponent<cv::RigidBody>()->setKinematic(true);
        traffic.push_back(&t.transform());
    }
    auto step = [&] {
        for (cv::Transform* t : traffic) t->translate({0, 0, 0.2f}, cv::Space::World);
        car.HandleMotor(0.2f, 1.5f);
        yard.step();
    };
    step();
    btDiscreteDynamicsWorld& bullet = yard.world->bullet();
    for (int i = 0; i < bullet.getNumCollisionObjects() && keepAwake; ++i)
        if (btRigidBody* b = btRigidBody::upcast(bullet.getCollisionObjectArray()[i]);
            b && b->getInvMass() == 1 / 20.0f)
            b->setActivationState(DISABLE_DEACTIVATION);
    for (int i = 0; i < 49; ++i) step();
    WorldCount counted;
    for (auto _ : state) {
        step();
        state.PauseTiming();
        counted.add(bullet);
        state.ResumeTiming();
    }
    counted.report(state);
    benchmark::DoNotOptimize(car.transform().position());
}

// Boxes piled on the truck's bed, 32 a layer: 30, 100 and 300 boxes make 1, 4 and 10 layers,
// most of which fall off, and the benchmark runs each for as many steps as it likes (some
// thousands for 30, one thousand for 300): the figures are of different phases of the drive.
void BM_PhysicsStep_TruckCargoTraffic(benchmark::State& state) {
    truckAndBoxes(state, static_cast<int>(state.range(0)), [](Yard& yard, int i) {
        const int layer = i / 32, spot = i % 32;
        makeBox(yard.engine, "cargo",
                {-0.75f + 0.5f * static_cast<float>(spot % 4), 1.8f + 0.55f * static_cast<float>(layer),
                 -1.75f + 0.5f * static_cast<float>(spot / 4)},
                {0.45f, 0.45f, 0.45f}, 20);
    });
}
BENCHMARK(BM_PhysicsStep_TruckCargoTraffic)->Arg(30)->Arg(100)->Arg(300);
// The same, each the mean of the same 600 steps (12 s) after the boxes were put on the bed.
BENCHMARK(BM_PhysicsStep_TruckCargoTraffic)
    ->Name("BM_PhysicsStep_TruckCargoTrafficSameSteps")
    ->Arg(30)
    ->Arg(100)
    ->Arg(300)
    ->Iterations(600);

// Boxes lying on the ground beside the truck's way, a metre apart, kept awake: each touches the
// ground only, so every box costs a step the same whatever their number.
void BM_PhysicsStep_TruckAwakeBoxesSpread(benchmark::State& state) {
    constexpr int kRows = 20;
    truckAndBoxes(
        state, static_cast<int>(state.range(0)),
        [](Yard& yard, int i) {
            makeBox(yard.engine, "box",
                    {4.0f + static_cast<float>(i / kRows), 0.3f, -10.0f + static_cast<float>(i % kRows)},
                    {0.45f, 0.45f, 0.45f}, 20);
        },
        true);
}
BENCHMARK(BM_PhysicsStep_TruckAwakeBoxesSpread)->Arg(30)->Arg(100)->Arg(300)->Iterations(600);

void BM_JCar_HandleMotor(benchmark::State& state) {
    Yard yard;
    JCar& car = makeTruck(yard);
    yard.step(50);
    // One update before the baseline keeps any first-call allocation out of the count. The loop
    // then takes no physics steps, so it measures the drivetrain update alone.
    car.HandleMotor(0.3f, 4.3f);
    const long before = alloc_counter::count;
    long updates = 0;
    for (auto _ : state) {
        car.HandleMotor(0.3f, 4.3f);
        ++updates;
    }
    state.counters["allocations_per_update"] =
        static_cast<double>(alloc_counter::count - before) / static_cast<double>(std::max(updates, 1L));
}
BENCHMARK(BM_JCar_HandleMotor);

}  // namespace

BENCHMARK_MAIN();
