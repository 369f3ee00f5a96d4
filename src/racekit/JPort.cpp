/*
 * Forwards the counted car's crossings to the finish line and keeps its answer in passed.
 */
#include "racekit/JPort.h"

#include "platform/physics/collider.h"
#include "racekit/JFinish.h"

void JPort::onTriggerEnter(cv::Collider& other) {
    if (!finish || !finish->counts(other)) return;
    passed = finish->PassPort(nr);
}
