#pragma once
// The drivetrain under the player truck and the ghost car: six wheel colliders built
// from six wheel models, an engine speed that follows the driven wheels through the
// gearbox, per-gear power curves, brakes, steering, the wheel models' spin, steer and
// suspension travel, the distance driven and the engine sound. The derived script calls
// StartBase once when it starts and HandleMotor while it drives.
#include <vector>

#include "engine/core/curve.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/curve_codec.h"
#include "drivetrain/JWheelType.h"

namespace cv {
class AudioSource;
class RigidBody;
class WheelCollider;
}  // namespace cv

class JCar : public cv::Behaviour {
public:
    struct WheelData {
        cv::Transform* transform = nullptr;  // the wheel model
        cv::GameObject* go = nullptr;        // the holder made for the collider
        cv::WheelCollider* col = nullptr;    // null: no wheel here
        cv::vec3 startPos{0.0f};             // the holder's local position at set-up
        float rotation = 0;                  // spin of the model, degrees in [0, 360)
        float maxSteer = 0;                  // degrees
        JWheelType wheeltype = JWheelType::Front;
        bool floorcontact = false;  // touched ground in the last update
    };

    cv::GameObject* checkForActive = nullptr;
    cv::Transform* wheelFR = nullptr;
    cv::Transform* wheelFL = nullptr;
    cv::Transform* wheelBR = nullptr;
    cv::Transform* wheelBR2 = nullptr;
    cv::Transform* wheelBL = nullptr;
    cv::Transform* wheelBL2 = nullptr;
    // Torque factor by engine speed, for gears 0-1, 2, 3, 4 and 5 (and above).
    cv::AnimationCurve power1 = defaultPower();
    cv::AnimationCurve power2 = defaultPower();
    cv::AnimationCurve power3 = defaultPower();
    cv::AnimationCurve power4 = defaultPower();
    cv::AnimationCurve power5 = defaultPower();
    float suspensionDistance = 0.2f;
    float springs = 2;
    float dampers = 0.01f;
    float wheelRadius = 0.25f;
    float torque = 150;  // fixed for every truck
    float brakeTorque = 2000;
    float wheelWeight = 8;  // fixed for every truck
    // Of the wheel colliders; the player's trucks set about 0.01 so that they stand still
    // on level ground with no pedal pressed.
    float rollingResistance = 0;
    cv::vec3 shiftCentre{0, -1.25f, 0};
    float maxSteerAngle = 30;
    JWheelType wheelDrive = JWheelType::Front;
    float idleRPM = 500;
    float fwdStiffnessFront = 0.15f;
    float fwdStiffnessBack = 0.15f;
    float swyStiffnessFront = 0.03f;
    float swyStiffnessBack = 0.015f;
    std::vector<float> gears{-10, 9, 6, 4.5f, 3, 2.5f};  // index 0 is reverse
    float maxRPMIncrease = 500;                          // rpm per second
    float maxRPMDecrease = 1000;                         // rpm per second
    float killEngineSoundTimeout = 3;
    int currentGear = 1;
    float totaldist = 0;
    float rpmtodist = 0;
    std::vector<WheelData> wheels;
    float shiftDelay = 0;  // seconds since the scene loaded before which no gear change is taken
    float motorRPM = 0;
    float killEngine = 0;  // game time after which a released throttle stops the engine sound

    // The tuning values a truck may set in its scene data; derived scripts inherit them.
    // The bounds keep every wheel and engine setting where the physics stays sound.
    template <class T>
    static void describe(cv::TypeBuilder<T>& t) {
        constexpr cv::Bounds<float> kStiffness{0, 100};
        constexpr cv::Bounds<float> kRPMRate{0, 100000};
        t.field("checkForActive", as<T>(&JCar::checkForActive))
            .field("wheelFR", as<T>(&JCar::wheelFR))
            .field("wheelFL", as<T>(&JCar::wheelFL))
            .field("wheelBR", as<T>(&JCar::wheelBR))
            .field("wheelBR2", as<T>(&JCar::wheelBR2))
            .field("wheelBL", as<T>(&JCar::wheelBL))
            .field("wheelBL2", as<T>(&JCar::wheelBL2))
            .field("power1", as<T>(&JCar::power1))
            .field("power2", as<T>(&JCar::power2))
            .field("power3", as<T>(&JCar::power3))
            .field("power4", as<T>(&JCar::power4))
            .field("power5", as<T>(&JCar::power5))
            .field("suspensionDistance", as<T>(&JCar::suspensionDistance), cv::Bounds<float>{0, 5})
            .field("springs", as<T>(&JCar::springs), cv::Bounds<float>{0, 1e6f})
            .field("dampers", as<T>(&JCar::dampers), cv::Bounds<float>{0, 1e5f})
            .field("wheelRadius", as<T>(&JCar::wheelRadius), cv::Bounds<float>{0.05f, 5})
            .field("brakeTorque", as<T>(&JCar::brakeTorque), cv::Bounds<float>{0, 1e6f})
            .field("shiftCentre", as<T>(&JCar::shiftCentre))
            .field("maxSteerAngle", as<T>(&JCar::maxSteerAngle), cv::Bounds<float>{0, 80})
            .field("rollingResistance", as<T>(&JCar::rollingResistance), cv::Bounds<float>{0, 1})
            .field("wheelDrive", as<T>(&JCar::wheelDrive))
            .field("idleRPM", as<T>(&JCar::idleRPM), cv::Bounds<float>{0, 20000})
            .field("fwdStiffnessFront", as<T>(&JCar::fwdStiffnessFront), kStiffness)
            .field("fwdStiffnessBack", as<T>(&JCar::fwdStiffnessBack), kStiffness)
            .field("swyStiffnessFront", as<T>(&JCar::swyStiffnessFront), kStiffness)
            .field("swyStiffnessBack", as<T>(&JCar::swyStiffnessBack), kStiffness)
            .field("gears", as<T>(&JCar::gears), cv::Bounds<float>{-100, 100})
            .field("maxRPMIncrease", as<T>(&JCar::maxRPMIncrease), kRPMRate)
            .field("maxRPMDecrease", as<T>(&JCar::maxRPMDecrease), kRPMRate)
            .field("killEngineSoundTimeout", as<T>(&JCar::killEngineSoundTimeout), cv::Bounds<float>{0, 3600})
            .field("currentGear", as<T>(&JCar::currentGear));
    }

    void StartBase();
    void HandleMotor(float steer, float accel);
    void ShiftUp();
    void ShiftDown();
    enum class Shift { None, Up, Down };
    // The automatic gearbox's choice for this frame.
    static Shift automaticShift(float accel, int gear, float rpm, float upRPM, float downRPM);
    // Whether a derived car runs its automatic gearbox (gear-mode readouts show it).
    virtual bool automaticGears() const { return false; }
    float CalcPower(int gear, float rpm) const;
    WheelData SetWheelParams(cv::Transform* wheel, float maxSteer, JWheelType wheeltype);

    float CurrentSpeed() const;  // km/h
    int CurrentGear() const { return currentGear; }
    float MotorRPM() const { return motorRPM; }
    bool MotorRunning() const;
    float TotalDistance() const { return totaldist; }

private:
    static cv::AnimationCurve defaultPower() { return cv::AnimationCurve::linear(0, 5000, 8000, 0); }
    template <class T, class V>
    static V T::*as(V JCar::*member) {
        return member;
    }
    float gearRatio() const;
    float secondsSinceLoad() const;

    cv::RigidBody* body_ = nullptr;
    cv::AudioSource* engineSound_ = nullptr;
};
