/*
 * Ties drawing component classes to names in the one shared ComponentRegistry. The strings are
 * separate from the classes, so renaming a class leaves its registered name unchanged.
 */
#include "platform/render/components.h"

#include "platform/render/light.h"
#include "platform/render/mesh_components.h"
#include "platform/render/particles.h"
#include "platform/render/screen_shake.h"

namespace cv {

void registerRenderComponents() {
    ComponentRegistry& r = ComponentRegistry::instance();
    r.add<MeshFilter>("MeshFilter");
    r.add<MeshRenderer>("MeshRenderer");
    r.add<Light>("Light");
    r.add<RenderSettings>("RenderSettings");
    r.add<ParticleEmitter>("ParticleEmitter");
    r.add<ScreenShake>("ScreenShake");
}

} // namespace cv
