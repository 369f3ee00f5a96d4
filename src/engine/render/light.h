#pragma once
// Lighting of the 3D view: one directional light (shining along its object's +z) and
// the scene's ambient light and distance fog.
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

namespace cv {

class Light : public Behaviour {
public:
    vec4 color{1, 0.96f, 0.9f, 1};
    float intensity = 1;

    static void describe(TypeBuilder<Light>& t) {
        t.field("color", &Light::color).field("intensity", &Light::intensity);
    }

    // The first active light; null when every light is off.
    static Light* main();
};

// One per scene; a scene without it gets these defaults. With `sky` on, the background is
// a gradient from fogColor at the horizon to skyColor overhead with the sun where the main
// light comes from, so distant things fade into the sky behind them; without it, the
// camera's background colour.
class RenderSettings : public Behaviour {
public:
    vec4 ambientColor{0.42f, 0.44f, 0.5f, 1};
    bool fog = false;
    vec4 fogColor{0.49f, 0.66f, 0.85f, 1};
    float fogStart = 60;
    float fogEnd = 400;
    bool sky = false;
    vec4 skyColor{0.22f, 0.45f, 0.85f, 1};
    float sunSize = 2.5f;       // degrees across
    bool shadows = true;        // the main light's shadows
    float shadowDistance = 60;  // metres around the view's focus that get shadows

    static void describe(TypeBuilder<RenderSettings>& t) {
        t.field("ambientColor", &RenderSettings::ambientColor)
            .field("fog", &RenderSettings::fog)
            .field("fogColor", &RenderSettings::fogColor)
            .field("fogStart", &RenderSettings::fogStart)
            .field("fogEnd", &RenderSettings::fogEnd)
            .field("sky", &RenderSettings::sky)
            .field("skyColor", &RenderSettings::skyColor)
            .field("sunSize", &RenderSettings::sunSize)
            .field("shadows", &RenderSettings::shadows)
            .field("shadowDistance", &RenderSettings::shadowDistance);
    }

    // The active settings of the open scene, else the defaults.
    static const RenderSettings& current();
};

}  // namespace cv
