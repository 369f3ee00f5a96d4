#pragma once
// The player's car in a race scene, facing +z, driven from the keyboard (or a game
// controller): the axis "Horizontal" steers (positive: right), the axis "Vertical" is the throttle (backwards: the brake, and
// reverse once stopped in the automatic gearbox), Space brakes, PageUp and PageDown shift,
// g switches the automatic gearbox off and on, t cycles front, all and back drive. It
// drives every physics step and keeps that step's inputs for the route feeder.
#include "drivetrain/JCar.h"

class JRaceCar : public JCar {
public:
    bool automatic = true;
    bool automaticGears() const override { return automatic; }
    float shiftUpRPM = 2700;
    float shiftDownRPM = 1500;
    float steer = 0;  // this step's inputs, as HandleMotor was given them
    float accel = 0;

    static void describe(cv::TypeBuilder<JRaceCar>& t) {
        JCar::describe(t);
        t.field("automatic", &JRaceCar::automatic)
            .field("shiftUpRPM", &JRaceCar::shiftUpRPM)
            .field("shiftDownRPM", &JRaceCar::shiftDownRPM);
    }

    void onStart() override;
    void onUpdate() override;
    void onFixedUpdate() override;

    // Front drive becomes all, all becomes back, back becomes front.
    static JWheelType nextDrive(JWheelType drive);
};
