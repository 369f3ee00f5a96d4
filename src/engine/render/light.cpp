/*
 * Finds the scene's light and render settings by walking the current world's objects in order; the
 * first active one wins. The search runs on each call, and without an engine it gives null or the
 * defaults.
 */
#include "engine/render/light.h"

#include "engine/scene/engine.h"

namespace cv {

Light* Light::main() {
    if (!Engine::exists()) return nullptr;
    for (const auto& object : Engine::current().world().objects())
        if (!object->isDestroyed())
            if (Light* light = object->getComponent<Light>(); light && light->isActiveAndEnabled()) return light;
    return nullptr;
}

const RenderSettings& RenderSettings::current() {
    static const RenderSettings defaults;
    if (!Engine::exists()) return defaults;
    for (const auto& object : Engine::current().world().objects())
        if (!object->isDestroyed())
            if (auto* s = object->getComponent<RenderSettings>(); s && s->isActiveAndEnabled()) return *s;
    return defaults;
}

}  // namespace cv
