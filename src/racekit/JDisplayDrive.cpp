/*
 * Moves the needle towards a share of factor: the default 51 gives 20.4 for back drive, 10.2 for
 * all and 0 for front.
 */
#include "racekit/JDisplayDrive.h"

namespace {
float driveShare(JWheelType drive) { return drive == JWheelType::Back ? 0.4f : drive == JWheelType::All ? 0.2f : 0; }
}  // namespace

void JDisplayDrive::onUpdate() {
    if (!car) return;
    reading = smoothedReading(reading, factor * driveShare(car->wheelDrive));
    turnNeedle(transform(), reading, {1, 0, 0});
}
