// The drivetrain on a real Bullet world: set-up, gears, engine speed, torque shares,
// brakes, the wheel models, the distance driven, the engine sound and bad set-ups.
#include <cmath>

#include "drivetrain/truck_fixture.h"

using cv::vec3;

namespace {
constexpr float kDt = 0.02f;
}

TEST_F(TruckTest, SetUpBuildsSixWheelsAndLowersTheCentreOfMass) {
    loadTruck(truckScene());
    ASSERT_EQ(truck->wheels.size(), 6u);
    const JWheelType types[6] = {JWheelType::Front, JWheelType::Front, JWheelType::Back,
                                 JWheelType::Back,  JWheelType::Back,  JWheelType::Back};
    const char* models[6] = {"FR", "FL", "BR", "BL", "BR2", "BL2"};
    for (size_t i = 0; i < 6; ++i) {
        const JCar::WheelData& w = truck->wheels[i];
        ASSERT_NE(w.col, nullptr);
        EXPECT_EQ(w.transform->gameObject().name(), models[i]);
        EXPECT_EQ(w.wheeltype, types[i]);
        EXPECT_FLOAT_EQ(w.maxSteer, i < 2 ? 30 : 0);
        EXPECT_EQ(w.go->transform().parent(), &truck->transform());
        EXPECT_FLOAT_EQ(w.col->radius, 0.25f);
        EXPECT_FLOAT_EQ(w.col->suspensionDistance, 0.2f);
        EXPECT_FLOAT_EQ(w.col->suspensionSpring.spring, 2);
        EXPECT_FLOAT_EQ(w.col->suspensionSpring.targetPosition, 0.1f);
        EXPECT_FLOAT_EQ(w.col->mass, 8);
        EXPECT_FLOAT_EQ(w.col->forwardFriction.stiffness, 0.15f);
        EXPECT_FLOAT_EQ(w.col->sidewaysFriction.stiffness, i < 2 ? 0.03f : 0.015f);
        EXPECT_FLOAT_EQ(w.col->forwardFriction.extremumValue, 20000);
    }
    EXPECT_NEAR(rigidBody->centerOfMass().y, -1.25f, 1e-5f);
    EXPECT_FALSE(rigidBody->isKinematic());
    EXPECT_NEAR(truck->rpmtodist, 0.25f * 6.2831853f / 60, 1e-7f);
}

TEST_F(TruckTest, TruckOnWeakSpringsRestsOnItsWheels) {
    loadTruck(truckScene());
    seconds(3);
    // Wheel centres one radius above the ground; the models sit on it.
    EXPECT_NEAR(truck->transform().position().y, 0.5f + 0.25f, 0.04f);
    for (const JCar::WheelData& w : truck->wheels) {
        EXPECT_TRUE(w.floorcontact);
        EXPECT_NEAR(w.transform->position().y, 0.25f, 0.04f);
    }
}

TEST_F(TruckTest, CalcPowerFollowsTheCurveOfEachGear) {
    loadTruck(truckScene());
    truck->power3 = cv::AnimationCurve::linear(0, 2500, 8000, 2500);
    struct Case {
        int gear;
        float rpm, power;
    };
    for (const Case c : {Case{1, 0, 150}, Case{1, 4000, 75}, Case{0, 4000, -75}, Case{3, 100, 75}, Case{5, 8000, 0},
                         Case{9, 2000, 112.5f}})
        EXPECT_NEAR(truck->CalcPower(c.gear, c.rpm), c.power, 1e-3f) << "gear " << c.gear << " rpm " << c.rpm;
}

TEST_F(TruckTest, AGearBelowReverseReadsTheFifthCurveUnturned) {
    loadTruck(truckScene());
    truck->power5 = cv::AnimationCurve::linear(0, 1000, 8000, 1000);
    EXPECT_NEAR(truck->CalcPower(-1, 4000), 30, 1e-3f);
    EXPECT_NEAR(truck->CalcPower(-7, 100), 30, 1e-3f);
    EXPECT_NEAR(truck->CalcPower(0, 4000), -75, 1e-3f) << "reverse still reads the first curve, turned";
}

TEST_F(TruckTest, GearChangesWaitForTheirDelays) {
    loadTruck(truckScene());
    truck->drive = false;
    truck->ShiftUp();
    EXPECT_EQ(truck->CurrentGear(), 2);
    EXPECT_NEAR(truck->shiftDelay, secondsSinceLoad() + 1, 1e-4f);
    seconds(0.9f);
    truck->ShiftUp();
    truck->ShiftDown();
    EXPECT_EQ(truck->CurrentGear(), 2);  // within a second of the up-shift
    seconds(0.2f);
    truck->ShiftDown();
    EXPECT_EQ(truck->CurrentGear(), 1);
    EXPECT_NEAR(truck->shiftDelay, secondsSinceLoad() + 0.1f, 1e-4f);
    steps(4);  // 0.08 s
    truck->ShiftDown();
    EXPECT_EQ(truck->CurrentGear(), 1);
    steps(2);
    truck->ShiftDown();
    EXPECT_EQ(truck->CurrentGear(), 0);
}

TEST_F(TruckTest, TopAndBottomGearsIgnoreShiftsWithoutMovingTheDelay) {
    loadTruck(truckScene("        currentGear: 5\n"));
    truck->drive = false;
    truck->ShiftUp();
    EXPECT_EQ(truck->CurrentGear(), 5);
    EXPECT_FLOAT_EQ(truck->shiftDelay, 0);
    truck->currentGear = 0;
    truck->ShiftDown();
    EXPECT_EQ(truck->CurrentGear(), 0);
    EXPECT_FLOAT_EQ(truck->shiftDelay, 0);
}

TEST_F(TruckTest, EngineSpeedStaysWithinItsLimitsAndRates) {
    loadTruck(truckScene("", true, "FR", 30));  // in the air: the driven wheels spin freely
    rigidBody->setUseGravity(false);
    truck->drive = false;
    float highest = 0;
    for (int i = 0; i < 1500; ++i) {
        const float before = truck->MotorRPM();
        truck->HandleMotor(0, i < 1000 ? 4.3f : -1.0f);  // full throttle, then the brakes
        const float after = truck->MotorRPM();
        ASSERT_LE(after, 6500);
        ASSERT_GE(after, 500);
        ASSERT_LE(after, std::max(before + kDt * 500, 500.0f) + 1e-2f) << "update " << i;
        ASSERT_GE(after, before - kDt * 1000 - 1e-2f) << "update " << i;
        highest = std::max(highest, after);
        steps(1);
    }
    EXPECT_FLOAT_EQ(highest, 6500);
    EXPECT_FLOAT_EQ(truck->MotorRPM(), 500);
}

// The motor torque one update gives each driven wheel of a truck at rest, from the
// engine speed the update ends with (above idle, so the floor does not hide it).
float expectedTorque(const JCar& car, float throttle, int driven) {
    return throttle * throttle * car.CalcPower(car.currentGear, car.MotorRPM()) / static_cast<float>(driven);
}

struct DriveCase {
    JWheelType drive;
    bool driven[6];  // FR, FL, BR, BL, BR2, BL2
    int count;
};

class DriveShares : public TruckTest, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(DriveShares, TorqueGoesToTheDrivenWheelsSharedByCount) {
    loadTruck(truckScene());
    truck->drive = false;
    seconds(2);
    truck->wheelDrive = GetParam().drive;
    truck->motorRPM = 2000;
    truck->HandleMotor(0, 1);
    for (size_t i = 0; i < 6; ++i) {
        const float torque = truck->wheels[i].col->motorTorque();
        if (GetParam().driven[i])
            EXPECT_NEAR(torque, expectedTorque(*truck, 1, GetParam().count), 0.05f) << i;
        else
            EXPECT_FLOAT_EQ(torque, 0) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(All, DriveShares,
                         ::testing::Values(DriveCase{JWheelType::Front, {true, true, false, false, false, false}, 2},
                                           DriveCase{JWheelType::Back, {false, false, true, true, true, true}, 4},
                                           DriveCase{JWheelType::All, {true, true, true, true, true, true}, 6}));

TEST_F(TruckTest, ThrottleEntersSquaredAndReverseDrivesBackwards) {
    loadTruck(truckScene());
    truck->drive = false;
    seconds(2);
    truck->motorRPM = 2000;
    truck->HandleMotor(0, 1);
    const float atOne = truck->wheels[0].col->motorTorque();
    truck->motorRPM = 2000;
    truck->HandleMotor(0, 2);
    EXPECT_NEAR(truck->wheels[0].col->motorTorque(), 4 * atOne, 0.01f * atOne);
    truck->currentGear = 0;
    truck->HandleMotor(0, 1);
    EXPECT_LT(truck->wheels[0].col->motorTorque(), 0);
    EXPECT_LT(truck->wheels[1].col->motorTorque(), 0);
}

TEST_F(TruckTest, BrakingCutsTheMotorAndBrakesEveryWheel) {
    loadTruck(truckScene());
    truck->drive = false;
    seconds(2);
    truck->HandleMotor(0.5f, 1);
    truck->HandleMotor(0.5f, -0.3f);
    for (const JCar::WheelData& w : truck->wheels) {
        EXPECT_FLOAT_EQ(w.col->motorTorque(), 0);
        EXPECT_FLOAT_EQ(w.col->brakeTorque(), 2000);
        EXPECT_FLOAT_EQ(w.col->steerAngle(), w.maxSteer * 0.5f);
    }
    truck->HandleMotor(0, 1);
    for (const JCar::WheelData& w : truck->wheels) EXPECT_FLOAT_EQ(w.col->brakeTorque(), 0);
}

TEST_F(TruckTest, DrivenWheelOffTheGroundGetsATenth) {
    loadTruck(truckScene("", true, "FR", 30));
    rigidBody->setUseGravity(false);
    truck->drive = false;
    steps(2);
    truck->motorRPM = 2000;
    truck->HandleMotor(0, 1);
    EXPECT_FALSE(truck->wheels[0].floorcontact);
    EXPECT_NEAR(truck->wheels[0].col->motorTorque(), 0.1f * expectedTorque(*truck, 1, 2), 0.01f);
}

TEST_F(TruckTest, DrivingForwardCountsTheDistanceAndTurnsTheWheelModels) {
    loadTruck(truckScene("        wheelDrive: All\n"));
    seconds(2);
    const vec3 start = truck->transform().position();
    truck->accelInput = 1.5f;  // gently: the tyres hardly slip
    seconds(6);
    const float travelled = glm::length(truck->transform().position() - start);
    EXPECT_GT(truck->transform().position().z - start.z, 3);
    EXPECT_NEAR(truck->TotalDistance(), travelled, 0.2f * travelled);
    EXPECT_NEAR(truck->CurrentSpeed(), glm::length(rigidBody->velocity()) * 3.6f, 1e-3f);
    for (const JCar::WheelData& w : truck->wheels) {
        EXPECT_GE(w.rotation, 0);
        EXPECT_LT(w.rotation, 360);
        const cv::quat expected = cv::eulerToQuat({w.rotation, w.col->steerAngle(), 0});
        EXPECT_NEAR(std::fabs(glm::dot(w.transform->localRotation(), expected)), 1, 1e-5f);
    }
}

TEST_F(TruckTest, SteeringTurnsTheFrontWheelModels) {
    loadTruck(truckScene());
    truck->steerInput = -1;
    steps(2);
    EXPECT_FLOAT_EQ(truck->wheels[0].col->steerAngle(), -30);
    EXPECT_NEAR(cv::quatToEuler(truck->wheels[0].transform->localRotation()).y, 330, 0.1f);
    EXPECT_FLOAT_EQ(truck->wheels[2].col->steerAngle(), 0);
}

TEST_F(TruckTest, EngineSoundStartsWithThrottleAndStopsAfterTheTimeout) {
    loadTruck(truckScene());
    EXPECT_FALSE(truck->MotorRunning());
    truck->accelInput = 1;
    steps(1);
    EXPECT_TRUE(truck->MotorRunning());
    const cv::AudioSource* sound = truck->gameObject().getComponent<cv::AudioSource>();
    EXPECT_GE(sound->pitch, 1);
    EXPECT_LE(sound->pitch, 1.2f);
    truck->accelInput = 0;
    seconds(2.9f);
    EXPECT_TRUE(truck->MotorRunning());
    seconds(0.2f);
    EXPECT_FALSE(truck->MotorRunning());
}

TEST_F(TruckTest, MissingSoundSourceIsReportedAndDrivingGoesOn) {
    loadTruck(truckScene("", false));
    EXPECT_TRUE(cv::Log::contains("looping engine sound source"));
    const float startZ = truck->transform().position().z;
    truck->accelInput = 2;
    seconds(2);
    EXPECT_FALSE(truck->MotorRunning());
    EXPECT_GT(truck->transform().position().z, startZ + 1);
}

TEST_F(TruckTest, MissingWheelModelLeavesATruckWithoutWorkingWheels) {
    loadTruck(truckScene("", true, "none"));
    EXPECT_TRUE(cv::Log::contains("wheel not connected to script!"));
    EXPECT_TRUE(rigidBody->isKinematic());
    const vec3 start = truck->transform().position();
    truck->accelInput = 4.3f;
    truck->steerInput = 1;
    seconds(2);
    EXPECT_EQ(truck->transform().position(), start);
    EXPECT_TRUE(cv::isFinite(vec3(truck->MotorRPM(), truck->TotalDistance(), 0)));
}
