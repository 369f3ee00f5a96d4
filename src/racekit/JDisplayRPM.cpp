/*
 * Steers the needle toward 7.44 per 1000 of MotorRPM at the default factor.
 */
#include "racekit/JDisplayRPM.h"

void JDisplayRPM::onUpdate() {
    if (!car) return;
    reading = smoothedReading(reading, car->MotorRunning() ? car->MotorRPM() * factor * 0.2f : 0);
    turnNeedle(transform(), reading, {0, 1, 0});
}
