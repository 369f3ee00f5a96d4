#pragma once
// A perspective camera. The main camera is the first active one tagged "MainCamera"
// (else the first active camera); it looks along its object's +z.
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

namespace cv {

struct Ray {
    vec3 origin{0.0f};
    vec3 direction{0, 0, 1};
};

class Camera : public Behaviour {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    vec4 backgroundColor{0.49f, 0.66f, 0.85f, 1};

    static void describe(TypeBuilder<Camera>& t) {
        t.field("fieldOfView", &Camera::fieldOfView)
            .field("nearClip", &Camera::nearClip)
            .field("farClip", &Camera::farClip)
            .field("backgroundColor", &Camera::backgroundColor);
    }

    // The camera scripts and pickers use; null when the scene has none.
    static Camera* main();

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    // Screen points are pixels from the bottom-left corner of a width x height screen.
    Ray screenPointToRay(vec2 point, int width, int height) const;
    // x, y in pixels from the bottom-left corner; z the distance in front of the camera (negative behind).
    vec3 worldToScreenPoint(const vec3& world, int width, int height) const;
};

}  // namespace cv
