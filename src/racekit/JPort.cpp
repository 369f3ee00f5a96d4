/*
 * Passes the counted car's crossing to the finish line, which decides whether it was in order.
 */
#include "racekit/JPort.h"

#include "engine/physics/collider.h"
#include "racekit/JFinish.h"

void JPort::onTriggerEnter(cv::Collider& other) {
    if (!finish || !finish->counts(other)) return;
    passed = finish->PassPort(nr);
}
