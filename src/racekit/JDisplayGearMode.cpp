/*
 * Moves the needle towards 0 in automatic and a fifth of factor, 7 by default, in manual.
 */
#include "racekit/JDisplayGearMode.h"

void JDisplayGearMode::onUpdate() {
    if (!car) return;
    reading = smoothedReading(reading, factor * (car->automaticGears() ? 0 : 0.2f));
    turnNeedle(transform(), reading, {1, 0, 0});
}
