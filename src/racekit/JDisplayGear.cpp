/*
 * Steers the needle toward -7.2 per gear at the default factor.
 */
#include "racekit/JDisplayGear.h"

void JDisplayGear::onUpdate() {
    if (!car) return;
    reading = smoothedReading(reading, factor * (static_cast<float>(car->CurrentGear()) * 0.2f));
    turnNeedle(transform(), reading, {1, 0, 0});
}
