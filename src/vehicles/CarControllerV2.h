#pragma once
// A self-contained controller for a four-wheeled vehicle (and any extra rear wheels) on the
// engine's wheel colliders: an engine whose torque and gears come from one keyed torque
// curve, brakes, handbrake and drift, four input modes (keyboard; touch pedals and arrows;
// an on-screen steering wheel; tilt), wheel meshes with camber and spin, chassis lean,
// lights, engine, skid and crash sounds, a demo panel, a dashboard, a draining fuel gauge
// and a one-time crash blast.
//
// The work is split by theme: CarControllerV2.cpp holds the set-up, the frame and physics
// step order, the engine, gears, fuel and blast; car_inputs.cpp the inputs, steering and
// braking; car_visuals.cpp the wheels, chassis, lights, sounds and the GUI pass.
#include <array>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/gui/draw_list.h"
#include "engine/gui/gui_codecs.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/particles.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/curve_codec.h"
#include "engine/scene/ref.h"

namespace cv {
class AudioSource;
class GuiTexture;
class Light;
class MeshRenderer;
class RigidBody;
}  // namespace cv

enum class WheelType : int { FWD = 0, RWD = 1 };

// In data files by name: FWD or RWD.
template <>
struct cv::FieldCodec<WheelType> {
    static std::string type() { return "FWD or RWD"; }
    static void read(const DataNode& n, LoadContext& ctx, WheelType& v) {
        std::string name;
        if (!readScalar(n, ctx, name, "FWD or RWD")) return;
        if (name == "FWD")
            v = WheelType::FWD;
        else if (name == "RWD")
            v = WheelType::RWD;
        else
            ctx.error(n, "expected FWD or RWD, found \"" + name + "\"");
    }
    static std::string write(WheelType v) { return v == WheelType::FWD ? "FWD" : "RWD"; }
};

class CarControllerV2 : public cv::Behaviour {
public:
    // Input modes.
    bool mobileController = false;
    bool useAccelerometerForSteer = false;
    bool useAccelerometerForEngine = false;
    bool steeringWheelControl = false;
    bool demoGUI = false;
    bool dashBoard = false;
    bool andHandBrake = false;
    float gyroTiltMultiplier = 2;
    cv::GuiTexture* gasPedal = nullptr;
    cv::GuiTexture* brakePedal = nullptr;
    cv::GuiTexture* leftArrow = nullptr;
    cv::GuiTexture* rightArrow = nullptr;
    cv::GuiTexture* handBrakeGui = nullptr;

    // Wheels.
    cv::WheelCollider* Wheel_FL = nullptr;
    cv::WheelCollider* Wheel_FR = nullptr;
    cv::WheelCollider* Wheel_RL = nullptr;
    cv::WheelCollider* Wheel_RR = nullptr;
    cv::Transform* FrontLeftWheelT = nullptr;
    cv::Transform* FrontRightWheelT = nullptr;
    cv::Transform* RearLeftWheelT = nullptr;
    cv::Transform* RearRightWheelT = nullptr;
    std::vector<cv::WheelCollider*> ExtraRearWheels;
    std::vector<cv::Transform*> ExtraRearWheelsT;
    WheelType _wheelTypeChoise = WheelType::FWD;
    bool rwd = false;
    bool fwd = true;
    float maximumCamberAngle = 0;
    float camberDegree = 5;
    float freeCamberDegreeFL = 0;
    float freeCamberDegreeFR = 0;
    float freeCamberDegreeRL = 0;
    float freeCamberDegreeRR = 0;
    cv::Transform* COM = nullptr;
    bool canControl = true;
    bool canBurnout = true;
    bool driftMode = false;

    // Engine and gears.
    float gearShiftRate = 10;
    int CurrentGear = 0;
    cv::AnimationCurve EngineTorqueCurve;
    std::vector<float> GearRatio;
    float EngineTorque = 600;
    float MaxEngineRPM = 6000;
    float MinEngineRPM = 1000;
    bool SteeringAssistance = true;
    float SteerAngle = 20;
    float HighSpeedSteerAngle = 10;
    float HighSpeedSteerAngleAtSpeed = 80;
    float Speed = 0;
    float Brake = 200;
    float handbrakeStiffness = 0.1f;
    float maxSpeed = 180;
    float defSteerAngle = 0;
    float StiffnessRear = 0;
    float StiffnessFront = 0;
    bool reversing = false;
    bool centerSteer = false;
    bool headLightsOn = false;
    float acceleration = 0;
    float lastVelocity = 0;

    // Sounds.
    cv::GameObject* Skidaudio = nullptr;
    std::string skidClip;
    cv::GameObject* crashaudio = nullptr;
    std::vector<std::string> crashClips;
    cv::GameObject* engineaudio = nullptr;
    std::string engineClip;
    int crashSoundLimit = 5;

    float EngineRPM = 0;
    float motorInput = 0;
    float steerInput = 0;

    // Dashboard.
    const cv::Texture* speedOMeter = nullptr;
    const cv::Texture* speedOMeterNeedle = nullptr;
    const cv::Texture* kiloMeter = nullptr;
    const cv::Texture* kiloMeterNeedle = nullptr;
    float needleRotation = 0;
    float kMHneedleRotation = 0;
    float smoothedNeedleRotation = 0;
    const cv::Font* dashBoardFont = nullptr;
    float guiWidth = 0;

    // Wheel meshes, smoke and friction.
    float RotationValueFL = 0;
    float RotationValueFR = 0;
    float RotationValueRL = 0;
    float RotationValueRR = 0;
    std::vector<float> RotationValueExtra;
    std::string WheelSlipPrefab;                      // template name
    cv::ParticleEmitter* normalExhaustGas = nullptr;  // set by a scene; no behaviour uses them
    cv::ParticleEmitter* heavyExhaustGas = nullptr;
    std::vector<cv::GameObject*> WheelParticles;
    cv::WheelFrictionCurve RearLeftFriction;
    cv::WheelFrictionCurve RearRightFriction;
    cv::WheelFrictionCurve FrontLeftFriction;
    cv::WheelFrictionCurve FrontRightFriction;
    std::vector<cv::WheelFrictionCurve> ExtraRearWheelsFriction;

    // Chassis and lights.
    cv::Transform* chassis = nullptr;
    float chassisVerticalLean = 3;
    float chassisHorizontalLean = 3;
    float horizontalLean = 0;
    float verticalLean = 0;
    std::vector<cv::Light*> HeadLights;
    std::vector<cv::Light*> BrakeLights;
    std::vector<cv::Light*> ReverseLights;
    cv::MeshRenderer* HeadLightsLensMaterial = nullptr;
    cv::MeshRenderer* BrakeLightsLensMaterial = nullptr;
    float defBrakeLightRed = 0;
    cv::vec4 defHeadLightsLightWhite{1, 1, 1, 1};
    float gearTimeMultiplier = 0;

    // On-screen steering wheel.
    float steeringWheelMaximumSteerAngle = 180;
    float steeringWheelGuiScale = 256;
    cv::vec2 steeringWheelPivotPos{0, 0};
    float steeringWheelResetPosSpeed = 200;
    const cv::Texture* steeringWheelTexture = nullptr;
    float steeringWheelsteerAngle = 0;
    bool steeringWheelIsTouching = false;
    cv::GuiRect steeringWheelTextureRect;
    cv::vec2 steeringWheelWheelCenter{0, 0};
    float steeringWheelOldAngle = 0;
    int touchId = -1;
    cv::vec2 touchPos{0, 0};

    // Crash blast and fuel.
    int count = 0;
    static bool Iscrashed;
    cv::Ref<cv::GameObject> Blast;
    cv::Ref<cv::GameObject> Fulestatus;
    bool Isdecreased = false;

    static void describe(cv::TypeBuilder<CarControllerV2>& t);

    // --- the rules, as plain functions (tests use them) ---
    // Engine step 1: the RPM factor of the current gear's key time; 1 for a curve of fewer than 2 keys.
    static float gearTimeFactor(const cv::AnimationCurve& curve, int gear, float gearShiftRate, float maxSpeed);
    // Engine step 6.
    static float engineRPM(float minRPM, float gearTimeFactor, float rpmFR, float rpmFL, float gearShiftRate,
                           float motorInput, float gearRatio);
    // The gear ShiftGears picks at this speed; gear when no key qualifies.
    static int shiftGear(const cv::AnimationCurve& curve, float speed, int gear);
    // Engine step 9: drive torque of each wheel of the driven pair.
    static float driveTorque(float engineTorque, float motorInput, float speed, float maxSpeed, bool reversing,
                             float curveValue);
    // Braking step 2: brake torque of the four main wheels without the handbrake.
    static float footBrakeTorque(float brake, float motorInput, float rpmFL);
    // Engine step 10: count becomes 1 above 50; then the first time below 40 a "Player" blasts once per scene.
    struct BlastState {
        int count;
        bool blast;  // fires now
    };
    static BlastState blastRule(float speed, int count, bool isPlayer, bool alreadyCrashed);
    // Decreasefuel: the gauge's new height.
    static float fuelAfterBurn(float height) { return height - height / 10; }
    // The unsigned angle in degrees (0..180) between straight up and v.
    static float angleFromUp(cv::vec2 v);
    // The released steering wheel's angle after one frame of returning to centre.
    static float steeringWheelReturn(float angle, float resetSpeed, float dt);
    // The fuel gauge's height (pixels); -1 without a gauge.
    float fuelLeft() const;
    bool parked() const { return parked_; }

    // --- behaviour ---
    void onCreate() override;
    void onUpdate() override;
    void onFixedUpdate() override;
    void onGui() override;
    void onContact(const cv::Collision& collision) override;

    // Set-up (CarControllerV2.cpp).
    void SetWheelFrictions();
    void WheelTypeInit();
    void GearInit();
    void SmokeInstantiateRate() {}
    void Engine();
    void ShiftGears();
    void Decreasefuel();
    // Inputs, steering and braking (car_inputs.cpp).
    void MobileGUI();
    void SteeringWheelInit();
    void AndroidControlling();
    void SteeringWheelControlling();
    void AccelerometerInputs();
    void KeyboardControlling();
    void Braking();
    // Wheels, chassis, lights, sounds and GUI (car_visuals.cpp).
    void SoundsInitialize();
    void SmokeInit();
    void WheelAlign();
    void Chassis();
    void Lights();
    void SkidSound();

private:
    // The four main wheels with their meshes, records, spin values and droop factors.
    struct MainWheel {
        cv::WheelCollider* col;
        cv::Transform* mesh;
        cv::WheelFrictionCurve* record;
        float* rotation;
        float* freeCamber;
        bool front, left;
    };
    std::array<MainWheel, 4> mainWheels();
    [[nodiscard]] bool checkSetup();
    void frontSteer(float angle);
    void applyFrictions();
    void driveAxle(bool rear, float torque);
    void guiControlsVisibility();
    void guiDemoPanel();
    void guiDashboard();
    float curveAt(float speed) const { return EngineTorqueCurve.evaluate(speed); }

    cv::RigidBody* body_ = nullptr;
    cv::AudioSource* engineSound_ = nullptr;
    cv::AudioSource* skidSound_ = nullptr;
    cv::AudioSource* crashSound_ = nullptr;
    cv::AudioSource* ownSound_ = nullptr;
    bool parked_ = false;
};
