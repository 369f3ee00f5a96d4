/*
 * Turns running shakes into one rotation of the view. Frame updates only advance each shake's age;
 * the swing is worked out afresh from that age, so asking for it changes nothing.
 */
#include "engine/render/screen_shake.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace cv {

void ScreenShake::describe(TypeBuilder<ScreenShake>& t) {
    t.field("strength", &ScreenShake::strength)
        .field("duration", &ScreenShake::duration)
        .field("reach", &ScreenShake::reach);
}

void ScreenShake::onUpdate() {
    if (age_ >= 0) age_ += engine().clock().deltaTime();
}

vec3 ScreenShake::swing(float distance) const {
    // Past this line both divisors are above zero, since a distance is never negative.
    if (age_ < 0 || age_ >= duration || duration <= 0 || distance >= reach) return vec3(0.0f);
    const float left = 1 - age_ / duration;
    // Fades with the square of the time left and evenly with distance: strength 1.2, half the
    // duration gone and 30 of 60 metres away give 1.2 * 0.25 * 0.5 = 0.15 degrees.
    const float amplitude = strength * left * left * (1 - distance / reach);
    // Three unrelated frequencies, so the swing never settles into a plain wobble.
    const float t = age_ * 2 * glm::pi<float>();
    return amplitude * vec3(std::sin(t * 13), std::sin(t * 17 + 1), 0.3f * std::sin(t * 11 + 2));
}

glm::mat4 ScreenShake::viewTurn(const World& world, const vec3& cameraPosition) {
    vec3 degrees(0.0f);
    for (const auto& object : world.objects()) {
        if (object->isDestroyed() || !object->activeInHierarchy()) continue;
        if (const auto* shake = object->getComponent<ScreenShake>(); shake && shake->enabled)
            degrees += shake->swing(glm::distance(object->transform().position(), cameraPosition));
    }
    if (degrees == vec3(0.0f)) return glm::mat4(1.0f);
    const glm::mat4 pitch = glm::rotate(glm::mat4(1.0f), glm::radians(degrees.x), vec3(1, 0, 0));
    const glm::mat4 yaw = glm::rotate(glm::mat4(1.0f), glm::radians(degrees.y), vec3(0, 1, 0));
    const glm::mat4 roll = glm::rotate(glm::mat4(1.0f), glm::radians(degrees.z), vec3(0, 0, 1));
    // Yaw acts first, then pitch, then roll.
    return roll * pitch * yaw;
}

}  // namespace cv
