#pragma once
// The sky behind everything: a gradient from the horizon colour to the colour overhead,
// and the sun with its glow where the main light comes from.
#include <epoxy/gl.h>

#include "platform/core/math.h"
#include "platform/render/gl/gl_program.h"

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

    // Fills what the depth buffer leaves at the far plane; call after the opaque meshes.
    void draw(const SkyLook& look, const glm::mat4& viewProj, const vec3& cameraPos);

private:
    GlProgram program_;
    GLint uInverse_, uCamera_, uHorizon_, uOverhead_, uSunDir_, uSunColor_, uSunCos_;
    GLuint vao_ = 0;
};

} // namespace cv
