/*
 * Runs a car's engine, gears, sounds, fuel gauge and crash effect on top of four wheel colliders.
 * onCreate validates the scene's settings and either parks the car or prepares its state; onUpdate
 * then takes input and sets motorInput, and onFixedUpdate shifts, brakes and drives with it.
 * Engine measures Speed after ShiftGears has read it, so a gear choice rests on the speed of the
 * step before. The static functions hold the arithmetic and touch no car state, so they can be
 * followed with plain numbers.
 */
#include "vehicles/CarControllerV2.h"

#include <cmath>
#include <string>

#include "base/scene_lookup.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/gui/gui_texture.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/light.h"
#include "engine/render/mesh_components.h"
#include "engine/scene/engine.h"
#include "vehicles/vehicle_math.h"

namespace {

constexpr const char* kScript = "CarControllerV2";

bool finite(float v) { return std::isfinite(v); }

// The size must be at least 1: for 0 the upper bound would be -1, below the lower one, which
// std::clamp doesn't allow. Callers make sure of two keys first.
size_t clampedIndex(int index, size_t size) {
    return static_cast<size_t>(std::clamp(index, 0, static_cast<int>(size) - 1));
}

}  // namespace

void CarControllerV2::describe(cv::TypeBuilder<CarControllerV2>& t) {
    t.field("mobileController", &CarControllerV2::mobileController)
        .field("useAccelerometerForSteer", &CarControllerV2::useAccelerometerForSteer)
        .field("useAccelerometerForEngine", &CarControllerV2::useAccelerometerForEngine)
        .field("steeringWheelControl", &CarControllerV2::steeringWheelControl)
        .field("demoGUI", &CarControllerV2::demoGUI)
        .field("dashBoard", &CarControllerV2::dashBoard)
        .field("gyroTiltMultiplier", &CarControllerV2::gyroTiltMultiplier)
        .field("gasPedal", &CarControllerV2::gasPedal)
        .field("brakePedal", &CarControllerV2::brakePedal)
        .field("leftArrow", &CarControllerV2::leftArrow)
        .field("rightArrow", &CarControllerV2::rightArrow)
        .field("handBrakeGui", &CarControllerV2::handBrakeGui)
        .field("Wheel_FL", &CarControllerV2::Wheel_FL)
        .field("Wheel_FR", &CarControllerV2::Wheel_FR)
        .field("Wheel_RL", &CarControllerV2::Wheel_RL)
        .field("Wheel_RR", &CarControllerV2::Wheel_RR)
        .field("FrontLeftWheelT", &CarControllerV2::FrontLeftWheelT)
        .field("FrontRightWheelT", &CarControllerV2::FrontRightWheelT)
        .field("RearLeftWheelT", &CarControllerV2::RearLeftWheelT)
        .field("RearRightWheelT", &CarControllerV2::RearRightWheelT)
        .field("ExtraRearWheels", &CarControllerV2::ExtraRearWheels)
        .field("ExtraRearWheelsT", &CarControllerV2::ExtraRearWheelsT)
        .field("_wheelTypeChoise", &CarControllerV2::_wheelTypeChoise)
        .field("camberDegree", &CarControllerV2::camberDegree)
        .field("COM", &CarControllerV2::COM)
        .field("canControl", &CarControllerV2::canControl)
        .field("canBurnout", &CarControllerV2::canBurnout)
        .field("driftMode", &CarControllerV2::driftMode)
        .field("gearShiftRate", &CarControllerV2::gearShiftRate)
        .field("CurrentGear", &CarControllerV2::CurrentGear)
        .field("EngineTorqueCurve", &CarControllerV2::EngineTorqueCurve)
        .field("EngineTorque", &CarControllerV2::EngineTorque)
        .field("MaxEngineRPM", &CarControllerV2::MaxEngineRPM)
        .field("MinEngineRPM", &CarControllerV2::MinEngineRPM)
        .field("SteeringAssistance", &CarControllerV2::SteeringAssistance)
        .field("SteerAngle", &CarControllerV2::SteerAngle)
        .field("HighSpeedSteerAngle", &CarControllerV2::HighSpeedSteerAngle)
        .field("HighSpeedSteerAngleAtSpeed", &CarControllerV2::HighSpeedSteerAngleAtSpeed)
        .field("Brake", &CarControllerV2::Brake)
        .field("handbrakeStiffness", &CarControllerV2::handbrakeStiffness)
        .field("maxSpeed", &CarControllerV2::maxSpeed)
        .field("skidClip", &CarControllerV2::skidClip)
        .field("crashClips", &CarControllerV2::crashClips)
        .field("engineClip", &CarControllerV2::engineClip)
        .field("speedOMeter", &CarControllerV2::speedOMeter)
        .field("speedOMeterNeedle", &CarControllerV2::speedOMeterNeedle)
        .field("kiloMeter", &CarControllerV2::kiloMeter)
        .field("kiloMeterNeedle", &CarControllerV2::kiloMeterNeedle)
        .field("dashBoardFont", &CarControllerV2::dashBoardFont)
        .field("guiWidth", &CarControllerV2::guiWidth)
        .field("WheelSlipPrefab", &CarControllerV2::WheelSlipPrefab)
        .field("normalExhaustGas", &CarControllerV2::normalExhaustGas)
        .field("heavyExhaustGas", &CarControllerV2::heavyExhaustGas)
        .field("chassis", &CarControllerV2::chassis)
        .field("chassisVerticalLean", &CarControllerV2::chassisVerticalLean)
        .field("chassisHorizontalLean", &CarControllerV2::chassisHorizontalLean)
        .field("HeadLights", &CarControllerV2::HeadLights)
        .field("BrakeLights", &CarControllerV2::BrakeLights)
        .field("ReverseLights", &CarControllerV2::ReverseLights)
        .field("HeadLightsLensMaterial", &CarControllerV2::HeadLightsLensMaterial)
        .field("BrakeLightsLensMaterial", &CarControllerV2::BrakeLightsLensMaterial)
        .field("steeringWheelMaximumSteerAngle", &CarControllerV2::steeringWheelMaximumSteerAngle)
        .field("steeringWheelGuiScale", &CarControllerV2::steeringWheelGuiScale)
        .field("steeringWheelPivotPos", &CarControllerV2::steeringWheelPivotPos)
        .field("steeringWheelResetPosSpeed", &CarControllerV2::steeringWheelResetPosSpeed)
        .field("steeringWheelTexture", &CarControllerV2::steeringWheelTexture);
}

// --- rules ---

float CarControllerV2::gearTimeFactor(const cv::AnimationCurve& curve, int gear, float gearShiftRate, float maxSpeed) {
    const std::vector<cv::Keyframe>& keys = curve.keys();
    // Without two keys there are no gears to tell apart, and the neutral factor 1 leaves the
    // engine speed unscaled.
    if (keys.size() < 2) return 1;
    float t = keys[clampedIndex(gear, keys.size())].time;
    // The last gear but one has its time divided by the shift rate, so its factor stays near 1.
    // With time 90, rate 10 and maxSpeed 180 it is 1 - 9 / 540, about 0.98.
    if (gear == static_cast<int>(keys.size()) - 2) t = t / gearShiftRate;
    // Later keys lower the factor: time 90 with maxSpeed 180 gives 1 - 90 / 540, about 0.83.
    return 1 + t / (-3 * maxSpeed);
}

// With both wheels at 100 rpm, shift rate 10 and input 0.5, the two terms add to 1000. Halved,
// with factor and ratio 1, that puts 500 on top of minRPM. The right wheel's input is clamped, so
// under negative input only the left wheel counts.
float CarControllerV2::engineRPM(float minRPM, float gearTimeFactor, float rpmFR, float rpmFL, float gearShiftRate,
                                 float motorInput, float gearRatio) {
    return minRPM +
           gearTimeFactor * 0.5f *
               std::fabs(rpmFR * gearShiftRate * cv::clamp01(motorInput) + rpmFL * gearShiftRate * motorInput) *
               gearRatio;
}

// The last key whose value lies above the curve's value at this speed becomes the gear. For key
// values 1, 0.8 and 0.5 and a curve value of 0.6, keys 0 and 1 pass and the gear is 1. If no key
// passes, the old gear is kept.
int CarControllerV2::shiftGear(const cv::AnimationCurve& curve, float speed, int gear) {
    const float value = curve.evaluate(speed);
    const std::vector<cv::Keyframe>& keys = curve.keys();
    for (size_t i = 0; i < keys.size(); ++i)
        if (value < keys[i].value) gear = static_cast<int>(i);
    return gear;
}

// Reversing uses a quarter of the torque and keeps the input's sign: 600 at input -1 gives -150,
// cut off from speed 30. Forward, 600 at input 0.5 and curve value 0.8 gives 240, and nothing
// above maxSpeed.
float CarControllerV2::driveTorque(float engineTorque, float motorInput, float speed, float maxSpeed, bool reversing,
                                   float curveValue) {
    if (reversing) return speed < 30 ? engineTorque * motorInput * 0.25f : 0;
    if (speed > maxSpeed) return 0;
    return engineTorque * cv::clamp01(motorInput) * curveValue;
}

// The crash takes two stages. Passing 50 arms it by setting count to 1; a later step below 40 then
// sets it off, for the player only. A speed of 51 followed by 39 blasts, while 51 followed by 45
// waits. The alreadyCrashed flag limits it to one blast.
CarControllerV2::BlastState CarControllerV2::blastRule(float speed, int count, bool isPlayer, bool alreadyCrashed) {
    if (speed > 50 && count == 0) return {1, false};
    return {count, count == 1 && isPlayer && speed < 40 && !alreadyCrashed};
}

// Coasting brakes with a tenth of the torque, 20 for a brake of 200. Negative input brakes in
// proportion while the front left wheel still turns forward; once it no longer does, the brake is
// released so that the same input can drive the car backwards.
float CarControllerV2::footBrakeTorque(float brake, float motorInput, float rpmFL) {
    if (motorInput == 0) return brake / 10;
    if (motorInput < 0 && rpmFL > 0) return brake * std::fabs(motorInput);
    return 0;
}

// --- set-up ---

// Logs every wheel object the scene left out and every setting that would make the maths
// divide by zero or go non-finite (the loader already refuses non-finite numbers, so curve
// keys are finite). Settings fall back to their defaults; without wheels or a body the car
// stays parked.
bool CarControllerV2::checkSetup() {
    const std::string who = std::string(kScript) + " on \"" + gameObject().name() + "\": ";
    std::string missing;
    // Names are gathered instead of logged one by one, so a single message lists everything the
    // scene has to supply.
    auto need = [&missing](const void* p, const std::string& name) {
        if (!p) missing += (missing.empty() ? "" : ", ") + name;
    };
    need(Wheel_FL, "Wheel_FL");
    need(Wheel_FR, "Wheel_FR");
    need(Wheel_RL, "Wheel_RL");
    need(Wheel_RR, "Wheel_RR");
    need(FrontLeftWheelT, "FrontLeftWheelT");
    need(FrontRightWheelT, "FrontRightWheelT");
    need(RearLeftWheelT, "RearLeftWheelT");
    need(RearRightWheelT, "RearRightWheelT");
    for (size_t i = 0; i < ExtraRearWheels.size(); ++i) {
        need(ExtraRearWheels[i], "ExtraRearWheels[" + std::to_string(i) + "]");
        // The two extra-wheel lists are paired by index; a shorter transform list counts as
        // missing entries and isn't read past its end.
        need(i < ExtraRearWheelsT.size() ? ExtraRearWheelsT[i] : nullptr,
             "ExtraRearWheelsT[" + std::to_string(i) + "]");
    }
    bool ok = true;
    if (!missing.empty()) {
        cv::Log::error(who + "missing wheel objects: " + missing + "; the car stays parked");
        ok = false;
    }
    if (!body_) {
        cv::Log::error(who + "needs a Rigidbody; the car stays parked");
        ok = false;
    }
    auto refuse = [&who](float& value, float fallback, const char* name, bool bad) {
        if (!bad) return;
        cv::Log::error(who + "refused " + name + " = " + std::to_string(value) +
                       " (it would divide by zero or go non-finite); using " + std::to_string(fallback));
        value = fallback;
    };
    refuse(gearShiftRate, 10, "gearShiftRate", !finite(gearShiftRate) || gearShiftRate == 0);
    refuse(maxSpeed, 180, "maxSpeed", !finite(maxSpeed) || maxSpeed == 0);
    refuse(EngineTorque, 600, "EngineTorque", !finite(EngineTorque));
    // The sum of both limits divides the engine pitch in Engine. The minimum is repaired first and
    // the maximum tested against the result: -6000 and 6000 become 1000 and 6000, and the maximum
    // stays as set.
    refuse(MinEngineRPM, 1000, "MinEngineRPM", !finite(MinEngineRPM) || MinEngineRPM + MaxEngineRPM == 0);
    refuse(MaxEngineRPM, 6000, "MaxEngineRPM", !finite(MaxEngineRPM) || MinEngineRPM + MaxEngineRPM == 0);
    refuse(Brake, 200, "Brake", !finite(Brake));
    refuse(steeringWheelMaximumSteerAngle, 180, "steeringWheelMaximumSteerAngle",
           !finite(steeringWheelMaximumSteerAngle) || steeringWheelMaximumSteerAngle == 0);
    return ok;
}

void CarControllerV2::onCreate() {
    body_ = gameObject().getComponent<cv::RigidBody>();
    // Leaving here keeps the set-up below from using absent wheels. The parked_ flag makes both
    // update methods return at once, and a kinematic body isn't moved by forces or gravity.
    if (!checkSetup()) {
        parked_ = true;
        if (body_) body_->setKinematic(true);
        return;
    }
    SetWheelFrictions();
    SoundsInitialize();
    WheelTypeInit();
    GearInit();
    MobileGUI();
    SteeringWheelInit();
    if (!WheelSlipPrefab.empty()) SmokeInit();
    // This changes the step of the engine's shared clock, not just of this car.
    engine().clock().setFixedDeltaTime(0.03f);
    // The marker's local position leaves out the car's own scale, so it is multiplied in: 0.5
    // below the origin at scale 2 becomes 1 below.
    if (COM) body_->setCenterOfMass(COM->localPosition() * transform().localScale());
    body_->setMaxAngularVelocity(2);
    // The scene's guiWidth is replaced here; a screen 1280 wide gives 440.
    guiWidth = static_cast<float>(engine().screen().width / 2 - 200);
    if (BrakeLightsLensMaterial) defBrakeLightRed = BrakeLightsLensMaterial->color.x;
    if (HeadLightsLensMaterial) defHeadLightsLightWhite = HeadLightsLensMaterial->color;
    Iscrashed = false;
    Blast = findObject(kScript, "create", "Blastpos");
    // The blast's parts stay hidden until Engine's crash rule activates them.
    if (cv::GameObject* blast = Blast.get())
        for (cv::Transform* child : blast->transform().children()) child->gameObject().setActive(false);
    Fulestatus = findObject(kScript, "create", "Fuelstatus");
    if (const cv::GameObject* gauge = Fulestatus.get()) {
        // The rectangle's height is the fuel level, so an unusable gauge is dropped before any
        // burn reads it. Adding the four numbers lets one test cover them all, since a NaN or an
        // infinity in any of them leaves the sum non-finite.
        const cv::GuiTexture* element = gauge->getComponent<cv::GuiTexture>();
        if (!element) {
            cv::Log::error(std::string(kScript) + ": create: \"Fuelstatus\" has no GUI texture element; no fuel gauge");
            Fulestatus = nullptr;
        } else if (const cv::vec4 r = element->pixelInset; !finite(r.x + r.y + r.z + r.w) || r.w < 0) {
            cv::Log::error(std::string(kScript) +
                           ": create: refused the fuel gauge of \"Fuelstatus\": its pixel "
                           "rectangle is not finite or its height is negative; no fuel gauge");
            Fulestatus = nullptr;
        }
    }
    // A parked car has already returned, so it never schedules the burn.
    invoke([this] { Decreasefuel(); }, 5, 1);
}

void CarControllerV2::SetWheelFrictions() {
    RearLeftFriction = Wheel_RL->sidewaysFriction;
    RearRightFriction = Wheel_RR->sidewaysFriction;
    FrontLeftFriction = Wheel_FL->sidewaysFriction;
    FrontRightFriction = Wheel_FR->sidewaysFriction;
    // Both lists get one entry for each extra wheel, so the same index serves the wheel, its
    // friction and its rotation.
    ExtraRearWheelsFriction.assign(ExtraRearWheels.size(), cv::WheelFrictionCurve{0, 0, 0, 0, 0});
    RotationValueExtra.assign(ExtraRearWheels.size(), 0.0f);
    // The left wheel's stiffness stands for its whole axle.
    StiffnessRear = Wheel_RL->sidewaysFriction.stiffness;
    StiffnessFront = Wheel_FL->sidewaysFriction.stiffness;
    defSteerAngle = SteerAngle;
}

// At most one flag becomes true. If the choice is neither of these, Engine powers no axle.
void CarControllerV2::WheelTypeInit() {
    fwd = _wheelTypeChoise == WheelType::FWD;
    rwd = _wheelTypeChoise == WheelType::RWD;
}

// Each curve key is one gear and its value is the ratio, so a gear number indexes the keys and
// GearRatio alike. Clearing first keeps a repeated call from appending a second set.
void CarControllerV2::GearInit() {
    GearRatio.clear();
    for (const cv::Keyframe& k : EngineTorqueCurve.keys()) GearRatio.push_back(k.value);
}

// Each row ties a wheel to its transform and to the addresses of this car's friction, rotation and
// camber fields, so writing through a row changes the car itself. The closing flags tell front
// from rear and left from right.
std::array<CarControllerV2::MainWheel, 4> CarControllerV2::mainWheels() {
    return {{{Wheel_FL, FrontLeftWheelT, &FrontLeftFriction, &RotationValueFL, &freeCamberDegreeFL, true, true},
             {Wheel_FR, FrontRightWheelT, &FrontRightFriction, &RotationValueFR, &freeCamberDegreeFR, true, false},
             {Wheel_RL, RearLeftWheelT, &RearLeftFriction, &RotationValueRL, &freeCamberDegreeRL, false, true},
             {Wheel_RR, RearRightWheelT, &RearRightFriction, &RotationValueRR, &freeCamberDegreeRR, false, false}}};
}

// --- per frame and per physics step ---

void CarControllerV2::onUpdate() {
    if (parked_) return;
    // The wheels are aligned even when canControl is off; only the lights and the controls depend
    // on it.
    WheelAlign();
    if (canControl) {
        Lights();
        if (mobileController) {
            AndroidControlling();
            AccelerometerInputs();
            if (steeringWheelControl) SteeringWheelControlling();
        } else {
            KeyboardControlling();
        }
    }
    // Whatever the inputs set, the physics steps drive at half throttle, or none while S is held.
    motorInput = engine().input().key("s") ? 0.0f : 0.5f;
}

void CarControllerV2::onFixedUpdate() {
    if (parked_) return;
    ShiftGears();
    SkidSound();
    if (chassis) Chassis();
    Braking();
    // Engine is also what measures Speed, so without control ShiftGears goes on using the last
    // measured value.
    if (canControl) Engine();
}

void CarControllerV2::ShiftGears() { CurrentGear = shiftGear(EngineTorqueCurve, Speed, CurrentGear); }

void CarControllerV2::Engine() {
    const float dt = engine().clock().fixedDeltaTime();
    const float stepTime = engine().clock().deltaTime();
    const bool hasGears = EngineTorqueCurve.keys().size() >= 2;
    gearTimeMultiplier = gearTimeFactor(EngineTorqueCurve, CurrentGear, gearShiftRate, maxSpeed);
    if (!hasGears) cv::Log::info("You DID NOT CREATE any engine torque curve keys!, Please create 1 key at least...");

    const cv::vec3 velocity = body_->velocity();
    // Speed is three times the metres per second, so 10 m/s reads as 30. The thresholds in this
    // method and in its rules, maxSpeed included, are on that scale.
    Speed = 3 * glm::length(velocity);
    const float forwardVelocity = transform().inverseTransformDirection(velocity).z;
    acceleration = (forwardVelocity - lastVelocity) / dt;
    lastVelocity = forwardVelocity;
    // Below 100 the drag follows forward acceleration: gaining 0.3 m/s in a 0.03 s step is 10
    // m/s², a drag of about 0.33. Slowing down gives none, and from 100 up it is a fixed 0.04.
    body_->setDrag(Speed < 100 ? std::clamp(acceleration / 30, 0.0f, 1.0f) : 0.04f);
    const float yawRate = transform().inverseTransformDirection(body_->angularVelocity()).y;
    // A yaw rate of 1 rad/s asks for 5 degrees of camber, within the limit of camberDegree. With a
    // step of 0.03 s, 30% of the remaining difference is made up each time, so the lean builds
    // gradually.
    maximumCamberAngle = cv::lerp(maximumCamberAngle, clampRange(5 * yawRate, -camberDegree, camberDegree), 10 * dt);

    // CurrentGear can also be set by the scene, so it is clamped before it indexes the ratios.
    const float ratio = hasGears ? GearRatio[clampedIndex(CurrentGear, GearRatio.size())] : 1.0f;
    EngineRPM =
        engineRPM(MinEngineRPM, gearTimeMultiplier, Wheel_FR->rpm(), Wheel_FL->rpm(), gearShiftRate, motorInput, ratio);
    // Both signs are needed: negative input while the wheel still turns forward is braking, not
    // reversing.
    reversing = motorInput < 0 && Wheel_FL->rpm() < 0;

    const float soundRate = 5 * stepTime;
    if (engineSound_)
        engineSound_->setVolume(cv::lerp(engineSound_->volume, std::clamp(motorInput, 0.25f, 1.0f), soundRate));
    // At low speed the pitch follows the throttle instead of the engine speed, and the skid sound
    // rises with it, as for spinning wheels. Otherwise the pitch comes from EngineRPM.
    if (Speed < 40 && !reversing && canBurnout) {
        if (engineSound_)
            engineSound_->setPitch(cv::lerp(engineSound_->pitch, std::clamp(2 * motorInput, 1.0f, 2.0f), soundRate));
        if (skidSound_) skidSound_->setVolume(cv::lerp(skidSound_->volume, cv::clamp01(motorInput), soundRate));
    } else if (engineSound_) {
        // At 3000 rpm with limits of 1000 and 6000 the fraction is (3000 - 667) / 7000, about
        // 0.33, for a target pitch of about 1.33.
        const float target = cv::lerp(1, 2, (EngineRPM - MinEngineRPM / 1.5f) / (MinEngineRPM + MaxEngineRPM));
        engineSound_->setPitch(cv::lerp(engineSound_->pitch, target, soundRate));
    }

    if (!useAccelerometerForEngine) {
        const float torque = driveTorque(EngineTorque, motorInput, Speed, maxSpeed, reversing, curveAt(Speed));
        if (rwd) driveAxle(true, torque);
        if (fwd) driveAxle(false, torque);
    }

    // The count and Iscrashed carry the two-stage rule from step to step. Without a blast object
    // the crash is still recorded, only not shown.
    const BlastState crash = blastRule(Speed, count, gameObject().tag() == "Player", Iscrashed);
    if (crash.count != count) cv::Log::info("count" + std::to_string(crash.count));
    count = crash.count;
    if (crash.blast) {
        Iscrashed = true;
        if (cv::GameObject* blast = Blast.get())
            for (cv::Transform* child : blast->transform().children()) child->gameObject().setActive(true);
        cv::Log::info("Crash expl" + cv::formatFloat(Speed));
    }
}

// Both wheels of the axle get the full torque; it isn't split between them.
void CarControllerV2::driveAxle(bool rear, float torque) {
    (rear ? Wheel_RL : Wheel_FL)->setMotorTorque(torque);
    (rear ? Wheel_RR : Wheel_FR)->setMotorTorque(torque);
}

// The gauge is the only store of fuel: its height is read, reduced and written back, with the
// width kept and the offset set to zero. Without a gauge nothing burns.
void CarControllerV2::Decreasefuel() {
    cv::GameObject* gauge = Fulestatus.get();
    cv::GuiTexture* element = gauge ? gauge->getComponent<cv::GuiTexture>() : nullptr;
    if (!element) return;
    const cv::vec4 r = element->pixelInset;
    element->pixelInset = {0, 0, r.z, fuelAfterBurn(r.w)};
}

// A result of -1 tells a car without a gauge from one whose fuel has run down to 0.
float CarControllerV2::fuelLeft() const {
    const cv::GameObject* gauge = Fulestatus.get();
    const cv::GuiTexture* element = gauge ? gauge->getComponent<cv::GuiTexture>() : nullptr;
    return element ? element->pixelInset.w : -1;
}
