// The car controller in the "testdrive_car" scene: set-up, the throttle override, the four
// input modes, brakes and handbrake, drift, gears through a drive, the fuel gauge, bad set-ups
// and the allocation budget (of the bike too).
#include <algorithm>
#include <vector>

#include "support/alloc_counter.h"
#include "engine/audio/audio_source.h"
#include "engine/gui/gui_texture.h"
#include "engine/physics/rigid_body.h"
#include "vehicles/CarControllerV2.h"
#include "vehicles/vehicle_fixture.h"

namespace {

class CarTest : public VehicleTest {
protected:
    CarControllerV2& car() { return vehicle<CarControllerV2>(); }
    // A touch at the centre of a GUI texture element.
    void touch(const cv::GuiTexture* element, cv::TouchPhase phase, int finger = 0) {
        // Aims at the element's screen rectangle as it is now. Finger 0 is the default; the
        // steering wheel test sets its own finger to check that the id is remembered.
        input().setTouch(finger, phase, element->screenRect().centre());
    }
};

}  // namespace

TEST_F(CarTest, SetUpBuildsSoundsGearsAndTheBlastAndSetsTheStep) {
    open("testdrive_car");
    CarControllerV2& c = car();
    EXPECT_FALSE(c.parked());
    EXPECT_FLOAT_EQ(engine.clock().fixedDeltaTime(), 0.03f);
    // One ratio for each key of the torque curve, in key order: gear 2, for example, takes 0.85
    // from the key at speed 40.
    EXPECT_EQ(c.GearRatio, (std::vector<float>{1, 0.95f, 0.85f, 0.7f, 0.55f, 0.4f}));
    EXPECT_TRUE(c.fwd);
    EXPECT_FALSE(c.rwd);
    EXPECT_EQ(c.guiWidth, 1280 / 2 - 200);
    EXPECT_EQ(c.defSteerAngle, 20);
    EXPECT_EQ(c.StiffnessFront, 1);  // the wheels' own sideways stiffness
    EXPECT_FLOAT_EQ(c.gameObject().getComponent<cv::RigidBody>()->maxAngularVelocity(), 2);
    const char* names[3] = {"EngineSound", "SkidSound", "CrashSound"};
    // Same order as names, since the loop pairs the two arrays by index. The sounds must be
    // children of the car so that they move with it.
    cv::GameObject* objects[3] = {c.engineaudio, c.Skidaudio, c.crashaudio};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(objects[i], nullptr);
        EXPECT_EQ(objects[i]->name(), names[i]);
        EXPECT_EQ(objects[i]->transform().parent(), &c.transform());
    }
    EXPECT_TRUE(c.engineaudio->getComponent<cv::AudioSource>()->isPlaying());
    EXPECT_FALSE(c.crashaudio->getComponent<cv::AudioSource>()->isPlaying());
    EXPECT_EQ(c.Skidaudio->getComponent<cv::AudioSource>()->minDistance, 10);
    ASSERT_TRUE(c.Blast);
    // The blast is made at set-up, but its children stay inactive, so nothing of it shows before a
    // crash.
    for (cv::Transform* child : c.Blast->transform().children()) EXPECT_FALSE(child->gameObject().activeSelf());
    EXPECT_EQ(c.fuelLeft(), 100);
    ASSERT_EQ(c.WheelParticles.size(), 4u);  // wheel-slip copies at FR, FL, RR, RL, each a child of its wheel
    const cv::WheelCollider* at[4] = {c.Wheel_FR, c.Wheel_FL, c.Wheel_RR, c.Wheel_RL};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c.WheelParticles[static_cast<size_t>(i)]->name(), "WheelSlip(Clone)");
        EXPECT_EQ(c.WheelParticles[static_cast<size_t>(i)]->transform().parent(), &at[i]->transform());
    }
}

TEST_F(CarTest, EveryFrameEndsWithHalfThrottleOrNoneWhileSIsHeld) {
    open("testdrive_car");
    input().setAxis("Vertical", -1);  // the keyboard's brake, replaced at the end of the frame
    // The axis asks for full braking, yet 0.5 is read back: the override is written after the
    // input has been handled, so it has the last word in a frame.
    frames(2);
    EXPECT_EQ(car().motorInput, 0.5f);
    input().setKey("s", true);
    frames(1);
    EXPECT_EQ(car().motorInput, 0);
    EXPECT_FLOAT_EQ(car().Wheel_FL->brakeTorque(), 0);  // the step of that frame ran before S reached the input
    // A physics step is 0.03 s and a frame 1/60 s, so two frames (0.033 s) are sure to contain a
    // step that sees the S key.
    frames(2);
    // Zero throttle gives the light foot brake, a tenth of Brake: with a Brake of 200,
    // footBrakeTorque returns 20.
    EXPECT_FLOAT_EQ(car().Wheel_FL->brakeTorque(), car().Brake / 10);
    EXPECT_EQ(car().Wheel_FL->motorTorque(), 0);
}

TEST_F(CarTest, KeyboardSteersWithAssistanceAndNarrowsTheLockAtSpeed) {
    open("testdrive_car");
    CarControllerV2& c = car();
    input().setAxis("Horizontal", 1);
    // Called directly rather than through a frame, so the end-of-frame override and the physics
    // step cannot change the values checked below.
    c.KeyboardControlling();
    EXPECT_FLOAT_EQ(c.steerInput, 1);
    // With assistance on, the lock of 20 degrees is multiplied by the curve value and 1.1, giving
    // 22. With it off, as below, the wheel gets the plain 20.
    EXPECT_FLOAT_EQ(c.Wheel_FL->steerAngle(), 20 * 1 * (1 * 1.1f));  // curve(0) = 1
    EXPECT_FLOAT_EQ(c.Wheel_FR->steerAngle(), c.Wheel_FL->steerAngle());
    c.SteeringAssistance = false;
    // Speed is written by hand and holds because no frame runs before the next call.
    c.Speed = 90;
    c.KeyboardControlling();
    // The wheel still gets 20 although SteerAngle has already dropped when the call returns: the
    // angle is applied before the lock narrows, so the smaller lock only shows in a later call.
    EXPECT_FLOAT_EQ(c.Wheel_FL->steerAngle(), 20);
    EXPECT_LT(c.SteerAngle, 20);  // moving towards HighSpeedSteerAngle (10) above 80
}

TEST_F(CarTest, TouchPedalsArrowsAndHandbrake) {
    open("testdrive_car");
    CarControllerV2& c = car();
    c.mobileController = true;
    frames(1);  // the GUI pass shows the touch controls
    ASSERT_TRUE(c.gasPedal->shown());
    const float dt = 1.0f / 60;
    c.motorInput = 0;
    touch(c.gasPedal, cv::TouchPhase::Stationary);
    c.AndroidControlling();
    // The pedal eases the throttle in instead of setting it: one call closes 10 / 60 of the gap to
    // 1, so 0 becomes about 0.167.
    EXPECT_FLOAT_EQ(c.motorInput, cv::lerp(0, 1, 10 * dt));
    touch(c.gasPedal, cv::TouchPhase::Ended);  // lifted on the pedal: no throttle
    c.AndroidControlling();
    EXPECT_EQ(c.motorInput, 0);
    input().clear();
    c.motorInput = 0.3f;
    // The point lies away from the pedals. Only a finger lifted on the gas pedal cuts the
    // throttle, so lifting one elsewhere must leave 0.3 alone.
    input().setTouch(0, cv::TouchPhase::Ended, {640, 400});  // lifted elsewhere: unchanged
    c.AndroidControlling();
    EXPECT_FLOAT_EQ(c.motorInput, 0.3f);
    input().clear();
    touch(c.brakePedal, cv::TouchPhase::Stationary);
    c.AndroidControlling();
    // The brake pedal pulls towards -1 at the same rate: 0.3 - 1.3 / 6 is about 0.083, so one
    // frame of braking does not yet make the input negative.
    EXPECT_FLOAT_EQ(c.motorInput, cv::lerp(0.3f, -1, 10 * dt));

    input().clear();
    touch(c.rightArrow, cv::TouchPhase::Stationary);
    c.steerInput = 0;
    c.AndroidControlling();
    // Steering eases at 2 per second, five times slower than the pedals: one call moves it from 0
    // to about 0.033.
    EXPECT_FLOAT_EQ(c.steerInput, cv::lerp(0, 1, 2 * dt));
    EXPECT_FALSE(c.centerSteer);
    input().clear();
    touch(c.rightArrow, cv::TouchPhase::Ended);
    c.AndroidControlling();
    // Lifting the finger off an arrow sets centerSteer, and that flag is what makes later calls
    // without a touch bring the steering back.
    EXPECT_TRUE(c.centerSteer);
    input().clear();
    // Read after the lift has been handled, so the check below measures the return of exactly one
    // call.
    const float before = c.steerInput;
    c.AndroidControlling();  // released arrows: back towards the centre
    EXPECT_FLOAT_EQ(c.steerInput, cv::lerp(before, 0, 2 * dt));

    touch(c.handBrakeGui, cv::TouchPhase::Began);
    c.AndroidControlling();
    EXPECT_TRUE(c.andHandBrake);
    // AndroidControlling only records the handbrake in andHandBrake; Braking turns it into wheel
    // torque and grip, so it has to be called second.
    c.Braking();
    // The handbrake brakes the rear with twice the front torque, while the lower sideways grip is
    // checked on a front and a rear wheel alike.
    EXPECT_FLOAT_EQ(c.Wheel_RL->brakeTorque(), 2 * c.Brake);
    EXPECT_FLOAT_EQ(c.Wheel_FR->brakeTorque(), c.Brake);
    EXPECT_FLOAT_EQ(c.Wheel_RR->sidewaysFriction.stiffness, c.handbrakeStiffness);
    EXPECT_FLOAT_EQ(c.Wheel_FL->sidewaysFriction.stiffness, c.handbrakeStiffness);
    input().clear();
    touch(c.handBrakeGui, cv::TouchPhase::Ended);
    c.AndroidControlling();
    EXPECT_FALSE(c.andHandBrake);
}

TEST_F(CarTest, SteeringWheelTurnsWithTheFingerClampsAndReturns) {
    open("testdrive_car");
    CarControllerV2& c = car();
    c.mobileController = c.steeringWheelControl = true;
    // The centre is the margin plus half the 256 px size: 126 + 128 = 254 across and 75 + 128 =
    // 203 up.
    const cv::vec2 centre = c.steeringWheelWheelCenter;
    EXPECT_EQ(centre, cv::vec2(254, 203));  // 256 px wide, 126 px from the left, 75 px above the bottom
    // Replaces all touches with finger 3 at an offset from the wheel's centre, then runs the two
    // control methods once in this order. Each call therefore stands for one frame of dragging,
    // measured from the place of the call before.
    auto finger = [&](cv::TouchPhase phase, cv::vec2 offset) {
        input().clear();
        input().setTouch(3, phase, centre + offset);
        c.SteeringWheelControlling();
        c.AccelerometerInputs();
    };
    finger(cv::TouchPhase::Began, {0, 100});  // at the top
    ASSERT_TRUE(c.steeringWheelIsTouching);
    EXPECT_EQ(c.touchId, 3);
    finger(cv::TouchPhase::Moved, {100, 0});  // a quarter turn to the right
    // angleFromUp goes from 0 at the top to 90 at the right. Turning right counts down, so the
    // stored angle is -90.
    EXPECT_NEAR(c.steeringWheelsteerAngle, -90, 1e-3f);
    finger(cv::TouchPhase::Moved, {10, -5});  // within 20 px of the centre: no turn, the angle follows
    EXPECT_NEAR(c.steeringWheelsteerAngle, -90, 1e-3f);
    // The offset is about 11 px long, inside the 20 px zone. The old angle still moves to about
    // 116.6 degrees, so the next move is measured from there and does not add the skipped part as
    // a jump.
    EXPECT_NEAR(c.steeringWheelOldAngle, CarControllerV2::angleFromUp({10, -5}), 1e-3f);
    // The finger goes on through the bottom and the left back to the top, a full circle in all, to
    // drive the angle into its limit.
    finger(cv::TouchPhase::Moved, {0, -100});
    finger(cv::TouchPhase::Moved, {-100, 0});
    finger(cv::TouchPhase::Moved, {0, 100});
    EXPECT_FLOAT_EQ(c.steeringWheelsteerAngle, -180);  // clamped
    // Turned as far as it goes, the steering wheel gives the road wheels the whole lock. The sign
    // flips on the way: -180 on the wheel steers to a positive angle.
    EXPECT_FLOAT_EQ(c.Wheel_FL->steerAngle(), c.SteerAngle);
    finger(cv::TouchPhase::Ended, {0, 100});
    EXPECT_FALSE(c.steeringWheelIsTouching);
    input().clear();
    // One frame gives back 200 / 60 = 3.33 degrees, more than the 3 that are left, so the angle
    // must stop at 0 and not swing to the other side.
    c.steeringWheelsteerAngle = 3;
    c.SteeringWheelControlling();  // released: 200 degrees a second snaps 3 degrees to 0 in one frame
    EXPECT_EQ(c.steeringWheelsteerAngle, 0);
}

TEST_F(CarTest, TiltSteersAndDrivesAndBrakesBelowMinusPointSeven) {
    open("testdrive_car");
    CarControllerV2& c = car();
    c.mobileController = c.useAccelerometerForSteer = true;
    input().setAcceleration({0.3f, 0, 0});
    c.AccelerometerInputs();
    // Tilt counts double: 0.3 gives a steering input of 0.6, and 0.6 of the 20 degree lock is 12
    // degrees.
    EXPECT_FLOAT_EQ(c.steerInput, 0.6f);
    EXPECT_FLOAT_EQ(c.Wheel_FR->steerAngle(), 0.6f * 20);
    input().setAcceleration({1, 0, 0});
    c.AccelerometerInputs();
    EXPECT_FLOAT_EQ(c.steerInput, 2);  // tilt may exceed 1; the angle stays within the lock
    // An input of 2 would ask for 40 degrees; the wheel gets no more than 20.
    EXPECT_FLOAT_EQ(c.Wheel_FR->steerAngle(), 20);

    c.useAccelerometerForEngine = true;
    const struct {
        // The middle case is the boundary: at exactly -0.7 the car neither drives nor brakes, and
        // just below it the brakes come on.
        float y, motorInput, torque, brake;
    } cases[] = {{0, 1, 1500, 0}, {-0.7f, 0, 0, 0}, {-0.71f, 0, 0, 1500}};
    for (const auto& k : cases) {
        // A leftover torque is put on the wheel first, so a 0 in the cases shows that
        // AccelerometerInputs wrote it and did not merely leave the wheel alone.
        c.Wheel_FL->setMotorTorque(123);
        input().setAcceleration({0, k.y, 0});
        c.AccelerometerInputs();
        EXPECT_EQ(c.motorInput, k.motorInput) << k.y;
        EXPECT_FLOAT_EQ(c.Wheel_FL->motorTorque(), k.torque) << k.y;  // curve(0) = 1, front-wheel drive
        EXPECT_FLOAT_EQ(c.Wheel_RL->motorTorque(), 0) << k.y;
        EXPECT_FLOAT_EQ(c.Wheel_RR->brakeTorque(), k.brake) << k.y;
    }
}

TEST_F(CarTest, DriftLowersTheRearGripWhileSteeringAndRestoresItAtHalfRate) {
    open("testdrive_car");
    CarControllerV2& c = car();
    c.driftMode = true;
    c.steerInput = 1;
    // Braking eases the grip a little towards its target in each call, so many calls are made to
    // bring the rear close to 0.1. No frames run between them, which keeps steerInput at 1.
    for (int i = 0; i < 200; ++i) c.Braking();
    EXPECT_NEAR(c.RearLeftFriction.stiffness, 0.1f, 1e-3f);
    EXPECT_NEAR(c.Wheel_RR->sidewaysFriction.stiffness, 0.1f, 1e-3f);
    // The front keeps its own stiffness: drift takes grip from the rear wheels only.
    EXPECT_NEAR(c.FrontLeftFriction.stiffness, c.StiffnessFront, 1e-2f);
    c.steerInput = 0;
    const float dt = engine.clock().deltaTime();
    // Saved before the call because Braking overwrites the record, and the expected value starts
    // from it.
    const float rear = c.RearLeftFriction.stiffness;
    c.Braking();
    // At a dt of 1/60 s one call restores 1/60 of the missing grip, against the 1/30 of the usual
    // rate, so the rear recovers slowly after a slide.
    EXPECT_FLOAT_EQ(c.RearLeftFriction.stiffness, cv::lerp(rear, c.StiffnessRear, dt));  // half the usual 2 x dt
}

TEST_F(CarTest, ADriveShiftsUpThroughTheGearsAndBurnsFuel) {
    open("testdrive_car");
    // Starts with the gear at load and grows only when the gear changes, so the list holds the
    // order of shifts and would also show a gear hunting up and down.
    std::vector<int> gears{car().CurrentGear};
    for (int i = 0; i < 60 * 25; ++i) {  // the barrier is 29 s away
        frames(1);
        if (car().CurrentGear != gears.back()) gears.push_back(car().CurrentGear);
    }
    // Each gear comes once and in order. Gear 5 is absent because the last key of the curve never
    // qualifies in shiftGear.
    EXPECT_EQ(gears, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_GT(car().Speed, 90);
    EXPECT_GT(car().EngineRPM, car().MinEngineRPM);
    // From 5 to 25 s inclusive there are 21 burns, each leaving nine tenths: 100 x 0.9^21 is about
    // 10.94.
    EXPECT_NEAR(car().fuelLeft(), 100 * std::pow(0.9f, 21.0f), 0.01f);  // burnt at 5, 6, ... 25 s
}

TEST_F(CarTest, FuelGaugeFirstDropsAfterFiveSecondsThenEverySecond) {
    open("testdrive_car");
    const float dt = 1.0f / 60;
    // The readings fall at about 4.9, 5.1 and 6.1 s, roughly a tenth of a second away from the
    // burns at 5 and 6 s, so a frame more or less does not change the result.
    seconds(4.9f - dt);
    EXPECT_EQ(car().fuelLeft(), 100);
    seconds(0.2f);
    EXPECT_FLOAT_EQ(car().fuelLeft(), 90);
    seconds(1);
    EXPECT_FLOAT_EQ(car().fuelLeft(), 81);
}

TEST_F(CarTest, MissingWheelObjectsAreNamedAndTheCarStaysParked) {
    // The template must be patched before open, which builds the car from it. Taking out one
    // collider and one mesh shows that both kinds are looked for and listed together.
    patchTemplate("testdrive_car", {{"        Wheel_FL: Wheel_FL\n", ""}, {"        RearRightWheelT: RR mesh\n", ""}});
    open("testdrive_car");
    EXPECT_TRUE(cv::Log::contains("missing wheel objects: Wheel_FL, RearRightWheelT; the car stays parked"));
    CarControllerV2& c = car();
    EXPECT_TRUE(c.parked());
    const cv::vec3 start = c.transform().position();
    seconds(2);
    // Exact equality: a parked car does not even sink under gravity.
    EXPECT_EQ(c.transform().position(), start);
    EXPECT_TRUE(cv::isFinite(c.transform().rotation()));
}

TEST_F(CarTest, SettingsThatWouldDivideByZeroAreRefused) {
    // The bad settings are added after an existing line, whose text is repeated so that the engine
    // torque stays as it was.
    patchTemplate("testdrive_car", {{"        EngineTorque: 1500\n",
                                     "        EngineTorque: 1500\n        gearShiftRate: 0\n        maxSpeed: 0\n"}});
    open("testdrive_car");
    EXPECT_TRUE(cv::Log::contains("refused gearShiftRate"));
    EXPECT_TRUE(cv::Log::contains("refused maxSpeed"));
    // A refused setting keeps its default, here 10, instead of the 0 from the template.
    EXPECT_EQ(car().gearShiftRate, 10);
    // Long enough to go through several gears. gearTimeFactor divides by both settings, so a zero
    // that slipped through could show up as an engine speed that is not finite.
    seconds(15);
    EXPECT_TRUE(std::isfinite(car().EngineRPM));
    EXPECT_TRUE(cv::isFinite(car().transform().position()));
    EXPECT_GT(car().Speed, 30);
}

TEST_F(CarTest, ATorqueCurveWithANonFiniteKeyIsRefusedByTheLoader) {
    patchTemplate("testdrive_car", {{"[40, 0.85]", "[40, .nan]"}});
    open("testdrive_car");
    // The place of the key is worked out from the template file, so the test keeps working when
    // lines are added above it. The patch swaps the number at the same offset, so line and column
    // also hold for the patched text.
    const std::string text = readFile(std::string(CV_CONTENT_DIR) + "/templates/testdrive_car.yaml");
    const size_t at = text.find("0.85]");
    const size_t line = static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n')) + 1;
    // Counts from 1: a key right after the newline is one character past it and gets column 1.
    const size_t column = at - text.rfind('\n', at);
    EXPECT_TRUE(cv::Log::contains("testdrive_car:" + std::to_string(line) + ":" + std::to_string(column) + ": "))
        << "file, line and column of the bad key";
    EXPECT_TRUE(cv::Log::contains("the vehicle template \"testdrive_car\" cannot be made"));
    EXPECT_EQ(engine.world().findObjectOfType<CarControllerV2>(), nullptr);
    // The engine must also keep running when the scene has ended up without its vehicle.
    seconds(1);
}

TEST_F(CarTest, SteadyDrivingFramesAllocateNothing) {
    open("testdrive_car");
    seconds(8);  // past the one-time "count1" log line near 50
    const long before = alloc_counter::count.load();
    // Sixty frames are a whole second, long enough to take in a fuel burn as well as the physics
    // steps.
    frames(60);
    EXPECT_EQ(alloc_counter::count.load() - before, 0);
}

TEST_F(VehicleTest, SteadyRidingFramesOfTheBikeAllocateNothing) {
    open("testdrive_moto");
    // Both axes stay held during the warm-up and the count, so the throttle and steering paths are
    // the ones measured.
    input().setAxis("Vertical", 0.3f);
    input().setAxis("Horizontal", 0.5f);
    seconds(3);
    const long before = alloc_counter::count.load();
    frames(60);
    EXPECT_EQ(alloc_counter::count.load() - before, 0);
}

TEST_F(CarTest, ExtraRearWheelsStartWithEmptyRecordsAndTheHandbrakeLeavesThemAlone) {
    // Adds a third rear wheel behind the others, with its collider and its mesh. The two lists are
    // matched by index, so both need an entry.
    patchTemplate("testdrive_car", {{"        RearRightWheelT: RR mesh\n",
                                     "        RearRightWheelT: RR mesh\n        ExtraRearWheels: [Wheel_R2]\n        "
                                     "ExtraRearWheelsT: [R2 mesh]\n"},
                                    {"      - name: Blastpos\n",
                                     "      - name: Wheel_R2\n        position: [0, 0, -1.9]\n        components:\n"
                                     "          - {type: WheelCollider, radius: 0.35, suspensionDistance: 0.25, "
                                     "suspensionSpring: [35000, 4500, 0.5]}\n"
                                     "      - {name: R2 mesh, position: [0, -0.12, -1.9]}\n      - name: Blastpos\n"}});
    open("testdrive_car");
    CarControllerV2& c = car();
    ASSERT_FALSE(c.parked());
    ASSERT_EQ(c.ExtraRearWheelsFriction.size(), 1u);
    EXPECT_EQ(c.RotationValueExtra.size(), 1u);
    seconds(1);
    cv::WheelCollider& extra = *c.ExtraRearWheels[0];
    EXPECT_TRUE(extra.isGrounded());
    EXPECT_EQ(c.ExtraRearWheelsFriction[0].extremumValue, 0);  // never copied from the wheel
    const cv::WheelFrictionCurve before = extra.sidewaysFriction;
    // An odd torque as a marker: if Braking wrote to the extra wheel, the 7 would be gone.
    extra.setBrakeTorque(7);
    input().setKey("Jump", true);
    c.Braking();
    EXPECT_EQ(extra.sidewaysFriction.stiffness, before.stiffness);
    EXPECT_EQ(extra.brakeTorque(), 7);
    // Shows that the handbrake really was on, so the untouched extra wheel is not just the result
    // of a key that was not seen.
    EXPECT_FLOAT_EQ(c.Wheel_RL->brakeTorque(), 2 * c.Brake);
    // A value that WheelAlign has to replace, so the 0 below comes from the call and not from the
    // field's start value.
    c.freeCamberDegreeRR = 3;
    c.WheelAlign();
    EXPECT_EQ(c.freeCamberDegreeRR, 0);
}

TEST_F(CarTest, AMissingExtraWheelMeshIsNamed) {
    // Gives the collider list one entry and leaves out the mesh list. The message names the gap by
    // list and index, ExtraRearWheelsT[0].
    patchTemplate("testdrive_car", {{"        RearRightWheelT: RR mesh\n",
                                     "        RearRightWheelT: RR mesh\n        ExtraRearWheels: [Wheel_RR]\n"}});
    open("testdrive_car");
    EXPECT_TRUE(cv::Log::contains("missing wheel objects: ExtraRearWheelsT[0]; the car stays parked"));
}

// The exhaust gas fields are set by scenes though no behaviour uses them.
TEST_F(VehicleTest, TheCarTakesItsExhaustGasFromTheScene) {
    // The scene gives object names, and the loader must turn each into the emitter on that object.
    // The car has no wheels here, as only the two fields are read.
    loadScene("exhaust",
              "objects:\n"
              "  - {name: Smoke, components: [{type: ParticleEmitter}]}\n"
              "  - {name: Soot, components: [{type: ParticleEmitter}]}\n"
              "  - name: Car\n"
              "    components:\n"
              "      - {type: Rigidbody}\n"
              "      - {type: CarControllerV2, normalExhaustGas: Smoke, heavyExhaustGas: Soot}\n");
    const CarControllerV2* car = engine.world().findObjectOfType<CarControllerV2>();
    ASSERT_NE(car, nullptr);
    ASSERT_NE(car->normalExhaustGas, nullptr);
    ASSERT_NE(car->heavyExhaustGas, nullptr);
    EXPECT_EQ(car->normalExhaustGas->gameObject().name(), "Smoke");
    EXPECT_EQ(car->heavyExhaustGas->gameObject().name(), "Soot");
}
