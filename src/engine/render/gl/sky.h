#pragma once
// The sky behind everything: a gradient from the horizon colour to the colour overhead,
// and the sun with its glow where the main light comes from.
#include "engine/render/gl/gl_api.h"

#include "engine/core/math.h"
#include "engine/render/gl/gl_program.h"

namespace cv {

struct SkyLook {
    vec3 horizon{0.6f, 0.75f, 0.9f};
    vec3 overhead{0.2f, 0.45f, 0.85f};
    vec3 towardsSun{0, 1, 0};
    vec3 sunColor{1.0f};  // black: no sun
    float sunDegrees = 2.5f;
};

class Sky {
public:
    Sky();  // needs a current GL context
    Sky(const Sky&) = delete;
    Sky& operator=(const Sky&) = delete;
    ~Sky();

    // Fills what the depth buffer leaves at the far plane above the horizon (and a little
    // below it) of a width x height view; call after the opaque meshes. Lower down the
    // ground covers the view, and the clear colour is the horizon's.
    void draw(const SkyLook& look, const glm::mat4& viewProj, const vec3& cameraPos, int width, int height);
    // The lowest pixel row (from the bottom) of a width x height view where the sky can show;
    // 0 when the horizon does not cross the view the usual way (looking straight up or down).
    static int lowestSkyRow(const glm::mat4& viewProj, const vec3& cameraPos, int height);

private:
    GlProgram program_;
    GLint uInverse_, uCamera_, uHorizon_, uOverhead_, uSunDir_, uSunColor_, uSunCos_;
    GLuint vao_ = 0;
};

}  // namespace cv
