/*
 * Handles single key presses in the frame update and held controls in the physics step. Shifts and
 * drive changes thus take effect at once, while steering and throttle are read, adjusted by the
 * automatic gearbox and given to HandleMotor once a step.
 */
#include "racekit/JRaceCar.h"

#include <algorithm>

#include "engine/physics/wheel_collider.h"
#include "engine/scene/engine.h"

JWheelType JRaceCar::nextDrive(JWheelType drive) {
    return drive == JWheelType::Front ? JWheelType::All
           : drive == JWheelType::All ? JWheelType::Back
                                      : JWheelType::Front;
}

void JRaceCar::onStart() { StartBase(); }

void JRaceCar::onUpdate() {
    const cv::Input& input = engine().input();
    if (input.keyDown("PageUp")) ShiftUp();
    if (input.keyDown("PageDown")) ShiftDown();
    if (input.keyDown("g")) automatic = !automatic;
    if (input.keyDown("t")) {
        wheelDrive = nextDrive(wheelDrive);
        for (WheelData& w : wheels)
            if (w.col) w.col->setMotorTorque(0);  // wheels no longer driven keep no torque
    }
}

void JRaceCar::onFixedUpdate() {
    const cv::Input& input = engine().input();
    steer = std::clamp(input.axis("Horizontal"), -1.0f, 1.0f);
    accel = std::clamp(input.axis("Vertical"), -1.0f, 1.0f);
    if (automatic) {
        switch (automaticShift(accel, currentGear, motorRPM, shiftUpRPM, shiftDownRPM)) {
        case Shift::Up: ShiftUp(); break;
        case Shift::Down: ShiftDown(); break;
        case Shift::None: break;
        }
        // In gear 0 the throttle is turned round, so an axis of -1 drives with +1. This is tested
        // after the shift, so a change into gear 0 counts in the same step.
        if (currentGear == 0) accel = -accel;
    }
    // Comes after the reversal above, so Space gives -1 in gear 0 too.
    if (input.key("Space")) accel = -1;
    HandleMotor(steer, accel);
}
