#include "racekit/JShowDirection.h"

void JShowDirection::onUpdate() {
    if (!finish || !car) return;
    cv::vec3 d = finish->Target() - car->transform().position();
    d.y = 0;
    if (glm::dot(d, d) < 0.1f) return;
    // The arrow is a child of the car: taking the car's turn back out leaves it pointing at the target.
    transform().setLocalRotation(cv::lookRotation(d) * glm::inverse(car->transform().rotation()));
}
