// The data names of the engine's render room: the component types data files name, each
// beside the class that runs it (the fields of each are listed by its describe()).
#include "engine/render/components.h"

#include "engine/render/light.h"
#include "engine/render/mesh_components.h"
#include "engine/render/particles.h"
#include "engine/render/screen_shake.h"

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

}  // namespace cv
