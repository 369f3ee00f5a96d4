#pragma once
// A shake of the drawn view (a blast nearby), starting when its object first becomes active.
// Only the picture shakes: the camera object keeps its pose, so nothing the game reads or
// computes changes; the renderer turns its view by viewTurn.
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

namespace cv {

class World;

class ScreenShake : public Behaviour {
public:
    float strength = 1.2f;  // degrees the view swings at the start, right by the camera
    float duration = 0.7f;  // game seconds until the view is still again
    float reach = 60;       // metres from the camera at which nothing is felt any more

    static void describe(TypeBuilder<ScreenShake>& t);

    void onStart() override { age_ = 0; }
    void onUpdate() override;

    // The turn (in the camera's own space) that every running shake in the world adds to a
    // camera at cameraPosition; the identity when none runs.
    static glm::mat4 viewTurn(const World& world, const vec3& cameraPosition);
    // This shake's swing in degrees (pitch, yaw, roll) for a camera that far away.
    vec3 swing(float distance) const;

private:
    float age_ = -1;  // below 0: not started
};

}  // namespace cv
