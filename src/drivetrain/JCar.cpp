/*
 * Simulates a six-wheeled drivetrain on top of the physics engine's wheel colliders. StartBase
 * builds the colliders and must succeed before HandleMotor has wheels to work on. HandleMotor
 * first reads wheel speeds and poses the models, then derives engine speed and torque, writes
 * torque, brake and steering back to the colliders, and last updates the sound. The shift methods
 * change currentGear, which selects both the gear ratio and the power curve.
 */
#include "drivetrain/JCar.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/engine.h"
#include "engine/scene/world.h"

namespace {
constexpr float kTwoPi = 6.283185307179586f;
constexpr float kMaxMotorRPM = 6500;
}  // namespace

void JCar::StartBase() {
    body_ = gameObject().getComponent<cv::RigidBody>();
    if (!body_) {
        cv::Log::error("JCar on \"" + gameObject().name() + "\": StartBase needs a Rigidbody on the truck");
        return;
    }
    // Kept out of the simulation until all six wheels are in place and tuned.
    body_->setKinematic(true);
    // Distance per second for each rpm: radius 0.25 gives about 0.026, so 60 rpm covers about 1.57
    // units a second.
    rpmtodist = wheelRadius * kTwoPi / 60;
    wheels.assign(6, WheelData{});
    const struct {
        cv::Transform* model;
        float maxSteer;
        JWheelType type;
    } order[6] = {{wheelFR, maxSteerAngle, JWheelType::Front},
                  {wheelFL, maxSteerAngle, JWheelType::Front},
                  {wheelBR, 0, JWheelType::Back},
                  {wheelBL, 0, JWheelType::Back},
                  {wheelBR2, 0, JWheelType::Back},
                  {wheelBL2, 0, JWheelType::Back}};
    for (size_t i = 0; i < 6; ++i) {
        wheels[i] = SetWheelParams(order[i].model, order[i].maxSteer, order[i].type);
        if (!wheels[i].col) return;  // set-up stops: the truck stays kinematic
    }
    for (WheelData& w : wheels) {
        w.col->suspensionDistance = suspensionDistance;
        w.col->suspensionSpring = {springs, dampers, 0.1f};
        w.col->radius = wheelRadius;
        w.col->mass = wheelWeight;
        w.col->rollingResistance = rollingResistance;
    }
    // Added to the current centre, so a second call of StartBase would shift it again.
    body_->setCenterOfMass(body_->centerOfMass() + shiftCentre);
    body_->setKinematic(false);
    engineSound_ = gameObject().getComponent<cv::AudioSource>();
    if (!engineSound_)
        cv::Log::warning("JCar on \"" + gameObject().name() +
                         "\": add a looping engine sound source (AudioSource) to the truck; it drives without sound");
}

JCar::WheelData JCar::SetWheelParams(cv::Transform* wheel, float maxSteer, JWheelType wheeltype) {
    if (!wheel) {
        cv::Log::error("wheel not connected to script!");
        return {};
    }
    // The collider gets an object of its own because HandleMotor spins and moves the model, and
    // the collider must not follow that.
    cv::GameObject& holder = world().createObject(wheel->gameObject().name() + " collider", &transform());
    holder.transform().setPosition(wheel->position());
    cv::WheelCollider& col = holder.addComponent<cv::WheelCollider>();
    col.setMotorTorque(0);
    const bool front = wheeltype == JWheelType::Front;
    col.forwardFriction.stiffness = front ? fwdStiffnessFront : fwdStiffnessBack;
    col.sidewaysFriction.stiffness = front ? swyStiffnessFront : swyStiffnessBack;
    WheelData data;
    data.transform = wheel;
    data.go = &holder;
    data.col = &col;
    data.startPos = holder.transform().localPosition();
    data.maxSteer = maxSteer;
    data.wheeltype = wheeltype;
    return data;
}

float JCar::CalcPower(int gear, float rpm) const {
    // Reverse (0) and first share a curve; a gear below reverse reads the last, as any other.
    const cv::AnimationCurve& curve = gear == 0 || gear == 1 ? power1
                                      : gear == 2            ? power2
                                      : gear == 3            ? power3
                                      : gear == 4            ? power4
                                                             : power5;
    // With the default curve, 4000 rpm reads 2500, and torque 150 turns that into 75; in reverse
    // it is -75.
    const float power = curve.evaluate(rpm) * torque / 5000;
    return gear == 0 ? -power : power;
}

float JCar::secondsSinceLoad() const { return static_cast<float>(engine().clock().timeSinceSceneLoad()); }

void JCar::ShiftUp() {
    const float t = secondsSinceLoad();
    if (t < shiftDelay) return;
    if (currentGear < static_cast<int>(gears.size()) - 1) {
        // Both directions share this lock: an upshift at 12 s blocks either shift until 13 s,
        // while a downshift blocks for only 0.1 s. A refused shift at the end of the range sets no
        // lock.
        shiftDelay = t + 1;
        currentGear += 1;
    }
}

void JCar::ShiftDown() {
    const float t = secondsSinceLoad();
    if (t < shiftDelay) return;
    if (currentGear >= 1) {
        currentGear -= 1;
        shiftDelay = t + 0.1f;
    }
}

float JCar::gearRatio() const {
    if (gears.empty()) return 0;
    // currentGear can come from scene data without bounds, so the index is clamped: gear 9 with
    // the default six ratios reads the last, 2.5.
    return gears[static_cast<size_t>(std::clamp(currentGear, 0, static_cast<int>(gears.size()) - 1))];
}

void JCar::HandleMotor(float steer, float accel) {
    // The fixed step is used, so this must run once per physics step; otherwise distance and
    // engine speed would advance at the wrong rate.
    const float dt = engine().clock().fixedDeltaTime();
    const cv::Transform& car = transform();
    const cv::vec3 carUp = car.up();

    float rpmSum = 0;
    int driven = 0;
    for (WheelData& w : wheels) {
        if (!w.col) continue;
        const float wheelRpm = w.col->rpm();
        if (isDriven(wheelDrive, w.wheeltype)) {
            rpmSum += wheelRpm;
            ++driven;
        }
        w.rotation = std::fmod(w.rotation + dt * wheelRpm * 360 / 70, 360.0f);
        // fmod keeps the sign, so a wheel rolling backwards can reach -10, which becomes 350.
        if (w.rotation < 0) w.rotation += 360;
        w.transform->setLocalRotation(cv::eulerToQuat({w.rotation, w.col->steerAngle(), 0}));
        cv::vec3 local = w.transform->localPosition();
        cv::WheelHit hit;
        if (w.col->getGroundHit(hit)) {
            // Puts the model's centre one radius above the contact point, along the car's up axis:
            // 0.40 above it with radius 0.25 lowers the model by 0.15.
            local.y -= glm::dot(w.transform->position() - hit.point, carUp) - w.col->radius;
            w.floorcontact = true;
        } else {
            // In the air the wheel hangs at the full suspension travel below its set-up height.
            local.y = w.startPos.y - suspensionDistance;
            w.floorcontact = false;
        }
        w.transform->setLocalPosition(local);
    }

    // Average over the driven wheels; with none the sum is 0, and the division is avoided.
    const float wheelSpeed = driven >= 2 ? rpmSum / static_cast<float>(driven) : rpmSum;
    totaldist += dt * wheelSpeed * rpmtodist;
    const float throttle = std::max(accel, 0.0f);
    // Engine speed chases wheel speed times ratio at a limited rate. From 1000 rpm towards 2700, a
    // 0.02 s step with the default increase of 500 reaches 1010. The absolute value is needed
    // because the reverse ratio is negative.
    motorRPM = std::min(
        std::clamp(std::fabs(wheelSpeed * gearRatio()), motorRPM - dt * maxRPMDecrease, motorRPM + dt * maxRPMIncrease),
        kMaxMotorRPM);
    const float power = CalcPower(currentGear, motorRPM);
    // Throttle counts squared: at 0.5, power 120 over two wheels gives 15 each, not 30.
    const float wheelTorque = driven > 0 ? throttle * (throttle * power / static_cast<float>(driven)) : 0;

    for (WheelData& w : wheels) {
        if (!w.col) continue;
        if (isDriven(wheelDrive, w.wheeltype)) w.col->setMotorTorque(w.floorcontact ? wheelTorque : wheelTorque * 0.1f);
        // Any negative accel brakes all wheels at full brakeTorque, whatever its size.
        w.col->setBrakeTorque(accel < 0 ? brakeTorque : 0);
        w.col->setSteerAngle(w.maxSteer * steer);
    }
    // Applied after the torque is worked out, so the next step's climb starts from at least
    // idleRPM.
    motorRPM = std::max(motorRPM, idleRPM);

    if (!engineSound_) return;
    // At idle 500, 550 rpm gives pitch 1.1, and from 600 rpm upwards it stays at 1.2.
    const float pitch = std::clamp((motorRPM - idleRPM) / idleRPM + 1, 1.0f, 1.2f);
    // idleRPM may be 0, and 0 / 0 yields a NaN that clamp lets through.
    engineSound_->setPitch(std::isfinite(pitch) ? pitch : 1.0f);
    const double now = engine().clock().time();
    if (throttle > 0) {
        if (!engineSound_->isPlaying()) engineSound_->play();
        // Pushed forward in each step with throttle, so the timeout counts from the last one.
        killEngine = static_cast<float>(now) + killEngineSoundTimeout;
    } else if (engineSound_->isPlaying() && now > killEngine) {
        engineSound_->stop();
    }
}

float JCar::CurrentSpeed() const { return body_ ? glm::length(body_->velocity()) * 3.6f : 0; }

bool JCar::MotorRunning() const { return engineSound_ && engineSound_->isPlaying(); }

// Only chooses; the caller must do the shift. The order matters: the first two rules move between
// first and reverse by pedal alone, whatever the rpm. The low-rpm rule needs gear 2 or higher, so
// slowing down never selects reverse by itself.
JCar::Shift JCar::automaticShift(float accel, int gear, float rpm, float upRPM, float downRPM) {
    if (accel < 0 && gear == 1) return Shift::Down;
    if (accel > 0 && gear == 0) return Shift::Up;
    if (accel > 0 && rpm > upRPM) return Shift::Up;
    if (rpm < downRPM && gear >= 2) return Shift::Down;
    return Shift::None;
}
