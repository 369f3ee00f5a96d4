/*
 * Converts between the world, the camera's own space and screen pixels. The two screen functions
 * are inverses built on the same half-angle tangent and aspect, so a change to one needs the same
 * change in the other. They work in the unmirrored space where +z is ahead; only the view matrix
 * flips z.
 */
#include "engine/scene/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/engine.h"

namespace cv {

Camera* Camera::main() {
    if (!Engine::exists()) return nullptr;
    World& world = Engine::current().world();
    Camera* firstActive = nullptr;
    for (Camera* c : world.findObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject().tag() == "MainCamera") return c;
        if (!firstActive) firstActive = c;
    }
    return firstActive;
}

// Built from position and rotation alone, so a scaled camera object does not distort the view.
glm::mat4 Camera::viewMatrix() const {
    // Our cameras look along +z with +x on the right (a left-handed view); GL's look along -z,
    // so the view mirrors z. The renderer turns the winding of front faces to match.
    const glm::mat4 world =
        glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::scale(glm::mat4(1.0f), vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    return glm::perspective(fieldOfView * kDegToRad, aspect, nearClip, farClip);
}

Ray Camera::screenPointToRay(vec2 point, int width, int height) const {
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const float tanHalf = std::tan(fieldOfView * kDegToRad * 0.5f);
    // Pixels become -1 to 1 across the screen: x = 960 of 1280 gives 0.5, halfway from the centre
    // to the right edge.
    const float nx = (point.x / static_cast<float>(width)) * 2 - 1;
    const float ny = (point.y / static_cast<float>(height)) * 2 - 1;
    const vec3 local(nx * tanHalf * aspect, ny * tanHalf, 1);
    return {transform().position(), glm::normalize(transform().rotation() * local)};
}

vec3 Camera::worldToScreenPoint(const vec3& world, int width, int height) const {
    const vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const float tanHalf = std::tan(fieldOfView * kDegToRad * 0.5f);
    // Level with the camera the division below would blow up; z = 0 tells callers the point is not
    // in front.
    if (std::fabs(local.z) < 1e-6f) return {0, 0, 0};
    const float nx = local.x / (local.z * tanHalf * aspect);
    const float ny = local.y / (local.z * tanHalf);
    // Behind the camera the negative z also flips x and y, so check z before using them.
    return {(nx + 1) * 0.5f * static_cast<float>(width), (ny + 1) * 0.5f * static_cast<float>(height), local.z};
}

}  // namespace cv
