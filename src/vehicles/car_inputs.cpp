// CarControllerV2: the four input modes, steering and braking.
#include <cmath>

#include "engine/gui/gui_texture.h"
#include "engine/scene/engine.h"
#include "vehicles/CarControllerV2.h"
#include "vehicles/vehicle_math.h"

// The result has no side: (1, 1) and (-1, 1) both give 45, so callers compare x themselves. The
// clamp keeps rounding from pushing the cosine past 1, where acos gives NaN; a zero vector counts
// as 0 degrees.
float CarControllerV2::angleFromUp(cv::vec2 v) {
    const float length = glm::length(v);
    if (length < 1e-15f) return 0;
    return std::acos(std::clamp(v.y / length, -1.0f, 1.0f)) * cv::kRadToDeg;
}

// Moves at a constant rate and lands exactly on 0 instead of stepping over it. At 200 degrees per
// second and a 0.02 s frame the step is 4, so 10 goes to 6, 2, then 0.
float CarControllerV2::steeringWheelReturn(float angle, float resetSpeed, float dt) {
    if (std::fabs(angle) < 1e-6f) return angle;
    const float s = resetSpeed * dt;
    if (std::fabs(s) > std::fabs(angle)) return 0;
    return angle > 0 ? angle - s : angle + s;
}

void CarControllerV2::frontSteer(float angle) {
    Wheel_FL->setSteerAngle(angle);
    Wheel_FR->setSteerAngle(angle);
}

void CarControllerV2::MobileGUI() {
    if (mobileController) return;
    for (cv::GuiTexture* control : {gasPedal, brakePedal, leftArrow, rightArrow, handBrakeGui})
        if (control) control->gameObject().setActive(false);
}

void CarControllerV2::SteeringWheelInit() {
    const float H = static_cast<float>(engine().screen().height);
    steeringWheelIsTouching = false;
    steeringWheelTextureRect = {steeringWheelGuiScale - 130, H - steeringWheelGuiScale - 75, steeringWheelGuiScale,
                                steeringWheelGuiScale};
    const cv::GuiRect& r = steeringWheelTextureRect;
    // The rectangle is measured from the top of the screen, but touches from the bottom, so the
    // centre is flipped once here. With H = 800 and scale 256 the rectangle starts at (126, 469)
    // and the centre is (254, 203).
    steeringWheelWheelCenter = {r.x + r.width / 2, H - r.y - r.height / 2};
    steeringWheelsteerAngle = 0;
}

void CarControllerV2::AndroidControlling() {
    const float dt = engine().clock().deltaTime();
    // Lifting a finger from an arrow sets centerSteer, and steering then eases back to 0 over the
    // following frames until an arrow is pressed again.
    if (centerSteer && !steeringWheelControl) steerInput = cv::lerp(steerInput, 0, 2 * dt);
    for (const cv::Touch& touch : engine().input().touches()) {
        const bool ended = touch.phase == cv::TouchPhase::Ended;
        auto on = [&touch](const cv::GuiTexture* control) { return control && control->hitTest(touch.position); };
        // Held pedals ease the input instead of switching it: at a 0.02 s frame each step covers a
        // fifth of what is left, so 0 goes to 0.2, then 0.36. Lifting the finger on the pedal sets
        // it to 0 at once.
        if (!ended && on(gasPedal))
            motorInput = cv::lerp(motorInput, 1, 10 * dt);
        else if (ended && on(gasPedal))
            motorInput = 0;
        if (!ended && on(brakePedal))
            motorInput = cv::lerp(motorInput, -1, 10 * dt);
        else if (ended && on(brakePedal))
            motorInput = 0;
        if (!steeringWheelControl) {
            if (!ended && on(leftArrow)) {
                steerInput = cv::lerp(steerInput, -1, 2 * dt);
                centerSteer = false;
            } else if (ended && on(leftArrow)) {
                centerSteer = true;
            }
            if (!ended && on(rightArrow)) {
                steerInput = cv::lerp(steerInput, 1, 2 * dt);
                centerSteer = false;
            } else if (ended && on(rightArrow)) {
                centerSteer = true;
            }
        }
        if (!ended && on(handBrakeGui))
            andHandBrake = true;
        else if (ended && on(handBrakeGui))
            andHandBrake = false;
    }
}

void CarControllerV2::SteeringWheelControlling() {
    const cv::Input& input = engine().input();
    const float H = static_cast<float>(engine().screen().height);
    if (steeringWheelIsTouching) {
        for (const cv::Touch& touch : input.touches()) {
            // Only the finger that began the drag turns the wheel, so others can work the pedals
            // meanwhile.
            if (touch.fingerId != touchId) continue;
            touchPos = touch.position;
            if (touch.phase == cv::TouchPhase::Ended || touch.phase == cv::TouchPhase::Canceled)
                steeringWheelIsTouching = false;
        }
        const float a = angleFromUp(touchPos - steeringWheelWheelCenter);
        // Within 20 pixels of the centre a tiny movement swings the angle widely, so it is ignored
        // there. The old angle is still updated below, which prevents a jump when the finger moves
        // out again.
        if (glm::length(touchPos - steeringWheelWheelCenter) > 20) {
            const float d = a - steeringWheelOldAngle;
            // The unsigned angle grows clockwise on the right half and shrinks clockwise on the
            // left, so the sign depends on the side. Clockwise always lowers the stored angle: 30
            // to 40 on the right and 40 to 30 on the left both add -10.
            steeringWheelsteerAngle += touchPos.x > steeringWheelWheelCenter.x ? -d : d;
        }
        steeringWheelsteerAngle =
            clampRange(steeringWheelsteerAngle, -steeringWheelMaximumSteerAngle, steeringWheelMaximumSteerAngle);
        steeringWheelOldAngle = a;
        return;
    }
    for (const cv::Touch& touch : input.touches()) {
        if (touch.phase != cv::TouchPhase::Began) continue;
        if (!steeringWheelTextureRect.contains({touch.position.x, H - touch.position.y})) continue;
        steeringWheelIsTouching = true;
        // Starting from the finger's own angle means the wheel turns by the movement since the
        // touch, not to where it was grabbed.
        steeringWheelOldAngle = angleFromUp(touch.position - steeringWheelWheelCenter);
        touchId = touch.fingerId;
    }
    steeringWheelsteerAngle =
        steeringWheelReturn(steeringWheelsteerAngle, steeringWheelResetPosSpeed, engine().clock().deltaTime());
}

// Sets the front steering from the first mode that applies: tilt, on-screen wheel, then the
// arrows' steerInput with or without assistance. With tilt as the engine input it also sets drive
// and brake torque, which Braking then leaves alone unless the handbrake is on.
void CarControllerV2::AccelerometerInputs() {
    const cv::vec3 tilt = engine().input().acceleration();
    if (useAccelerometerForSteer) {
        steerInput = tilt.x * gyroTiltMultiplier;
        frontSteer(clampRange(steerInput * SteerAngle, -SteerAngle, SteerAngle));
    } else if (steeringWheelControl) {
        // Clockwise is stored as negative, hence the minus: -90 of a maximum 180 with SteerAngle
        // 20 steers the front wheels by +10.
        frontSteer(SteerAngle * (-steeringWheelsteerAngle / steeringWheelMaximumSteerAngle));
    } else if (SteeringAssistance) {
        frontSteer(defSteerAngle * steerInput * (curveAt(Speed) * 1.1f));
    } else {
        frontSteer(SteerAngle * steerInput);
    }
    if (!useAccelerometerForEngine) return;
    const bool tiltedBack = tilt.y < -0.7f;
    motorInput = tilt.y > -0.7f ? 1.0f : 0.0f;
    const float torque = EngineTorque * motorInput * curveAt(Speed);
    for (const bool rear : {true, false}) {
        if (rear ? !rwd : !fwd) continue;
        if (Speed > maxSpeed || tiltedBack)
            driveAxle(rear, 0);
        else if (!reversing)
            driveAxle(rear, torque);
    }
    for (cv::WheelCollider* w : {Wheel_FL, Wheel_FR, Wheel_RL, Wheel_RR}) w->setBrakeTorque(tiltedBack ? Brake : 0);
}

void CarControllerV2::KeyboardControlling() {
    const cv::Input& input = engine().input();
    const float dt = engine().clock().deltaTime();
    motorInput = input.axis("Vertical");
    steerInput = input.axis("Horizontal");
    frontSteer(SteeringAssistance ? defSteerAngle * steerInput * (curveAt(Speed) * 1.1f) : SteerAngle * steerInput);
    // Above the speed threshold the steering limit eases down to the high-speed angle. In this
    // method only the unassisted formula reads SteerAngle, and it sees the new value from the next
    // call on.
    SteerAngle = cv::lerp(SteerAngle, Speed > HighSpeedSteerAngleAtSpeed ? HighSpeedSteerAngle : defSteerAngle, 5 * dt);
}

// The front wheels take each other's records (the two always carry the same stiffness).
void CarControllerV2::applyFrictions() {
    Wheel_FL->sidewaysFriction = FrontRightFriction;
    Wheel_FR->sidewaysFriction = FrontLeftFriction;
    Wheel_RL->sidewaysFriction = RearLeftFriction;
    Wheel_RR->sidewaysFriction = RearRightFriction;
}

// Changes the friction records first and then copies them to the wheels, since a record alone has
// no effect. The handbrake returns early, so after its release the stiffness climbs back gradually
// from handbrakeStiffness. The same easing restores grip from 0 after WheelAlign has cleared it
// for a wheel in the air.
void CarControllerV2::Braking() {
    const float stepTime = engine().clock().deltaTime();
    cv::WheelFrictionCurve* rear[2] = {&RearLeftFriction, &RearRightFriction};
    cv::WheelFrictionCurve* front[2] = {&FrontLeftFriction, &FrontRightFriction};
    if (engine().input().button("Jump") || andHandBrake) {
        Wheel_RL->setBrakeTorque(2 * Brake);
        Wheel_RR->setBrakeTorque(2 * Brake);
        Wheel_FL->setBrakeTorque(Brake);
        Wheel_FR->setBrakeTorque(Brake);
        for (cv::WheelFrictionCurve* r : {rear[0], rear[1], front[0], front[1]}) r->stiffness = handbrakeStiffness;
        applyFrictions();
        return;
    }
    if (!useAccelerometerForEngine) {
        const float brake = footBrakeTorque(Brake, motorInput, Wheel_FL->rpm());
        for (cv::WheelCollider* w : {Wheel_FL, Wheel_FR, Wheel_RL, Wheel_RR}) w->setBrakeTorque(brake);
    }
    const bool drifting = driftMode && steerInput != 0;
    const float rearTarget = drifting ? 0.1f : StiffnessRear;
    // Drift mode without steering recovers grip at half the usual rate. While drifting, a rear
    // stiffness of 1 heads for 0.1: with a 0.02 s step the rate is 0.04, giving 0.964 after one
    // step.
    const float rate = driftMode && !drifting ? stepTime : 2 * stepTime;
    for (cv::WheelFrictionCurve* r : rear) r->stiffness = cv::lerp(r->stiffness, rearTarget, rate);
    for (cv::WheelFrictionCurve* f : front) f->stiffness = cv::lerp(f->stiffness, StiffnessFront, rate);
    applyFrictions();
    for (size_t i = 0; i < ExtraRearWheels.size(); ++i) {
        // The friction list runs parallel to ExtraRearWheels and must have an entry for each
        // wheel.
        cv::WheelFrictionCurve& record = ExtraRearWheelsFriction[i];
        record.stiffness = cv::lerp(record.stiffness, StiffnessRear, 2 * stepTime);
        ExtraRearWheels[i]->sidewaysFriction = record;
    }
}
