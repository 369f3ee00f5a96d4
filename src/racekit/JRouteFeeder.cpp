/*
 * Hands the car's latest inputs and gear to the recorder when both are set.
 */
#include "racekit/JRouteFeeder.h"

void JRouteFeeder::onFixedUpdate() {
    if (car && record) record->Add(car->gameObject(), car->accel, car->steer, car->CurrentGear());
}
