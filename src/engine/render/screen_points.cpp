/*
 * Projects an object's origin for callers that need a pixel, giving up early when the object or
 * the camera cannot show it.
 */
#include "engine/render/screen_points.h"

#include "engine/render/mesh_components.h"
#include "engine/scene/camera.h"

namespace cv {

std::optional<vec2> meshScreenPoint(const GameObject& object, const ScreenSize& screen) {
    const auto* renderer = object.getComponent<MeshRenderer>();
    if (!renderer || !renderer->isActiveAndEnabled()) return std::nullopt;
    const Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    const vec3 p = camera->worldToScreenPoint(object.transform().position(), screen.width, screen.height);
    // Zero counts too: worldToScreenPoint returns it for points level with the camera.
    if (p.z <= 0) return std::nullopt;
    return vec2(p.x, p.y);
}

}  // namespace cv
