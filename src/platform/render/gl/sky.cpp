/*
 * Paints the sky with one screen-filling triangle whose shader turns each pixel back into a view
 * direction and colours it by height and by angle to the sun. The constructor builds the program
 * and looks up its uniforms once; draw() sets them and changes depth, culling and blending state
 * around a single draw call.
 */
#include "platform/render/gl/sky.h"

#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/log.h"

namespace cv {
namespace {

// One triangle over the whole screen, on the far plane.
const char* kVertex = R"(#version 330 core
uniform mat4 uInverse;
out vec4 vFar;  // the far plane's point, before the divide (so it blends exactly)
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vFar = uInverse * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The square root makes the horizon colour give way quickly: at dir.y 0.25 the sky is already half
// the overhead colour. Below the horizon the haze is complete at dir.y -0.25.
const char* kFragment = R"(#version 330 core
in vec4 vFar;
uniform vec3 uCamera;
uniform vec3 uHorizon;
uniform vec3 uOverhead;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunCos;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vFar.xyz / vFar.w - uCamera);
    float up = clamp(dir.y, 0.0, 1.0);
    vec3 sky = mix(uHorizon, uOverhead, sqrt(up));
    sky = mix(sky, uHorizon * 0.85, clamp(-dir.y * 4.0, 0.0, 1.0));  // below the horizon: haze
    float towards = max(dot(dir, uSunDir), 0.0);
    float disc = smoothstep(uSunCos - 0.00015, uSunCos + 0.00015, towards);
    // towards^64 and towards^6 by squaring: far cheaper than pow on a software renderer
    float t2 = towards * towards, t4 = t2 * t2, t16 = t4 * t4 * t4 * t4, t64 = t16 * t16 * t16 * t16;
    vec3 glow = uSunColor * (0.35 * t64 + 0.12 * t4 * t2);
    fragColor = vec4(sky + glow + uSunColor * disc, 1.0);
}
)";

} // namespace

Sky::Sky() {
    std::string error;
    if (!program_.build(kVertex, kFragment, error)) Log::error("the sky shader does not build: " + error);
    uInverse_ = program_.uniform("uInverse");
    uCamera_ = program_.uniform("uCamera");
    uHorizon_ = program_.uniform("uHorizon");
    uOverhead_ = program_.uniform("uOverhead");
    uSunDir_ = program_.uniform("uSunDir");
    uSunColor_ = program_.uniform("uSunColor");
    uSunCos_ = program_.uniform("uSunCos");
    // A core profile needs a bound vertex array to draw, even though the corners come from
    // gl_VertexID alone.
    glGenVertexArrays(1, &vao_);
}

Sky::~Sky() { glDeleteVertexArrays(1, &vao_); }

void Sky::draw(const SkyLook& look, const glm::mat4& viewProj, const vec3& cameraPos) {
    const glm::mat4 inverse = glm::inverse(viewProj);
    // Normalizing a zero vector would give NaN, so a missing direction counts as straight up.
    const vec3 sunDir = glm::length(look.towardsSun) > 1e-6f ? glm::normalize(look.towardsSun) : vec3(0, 1, 0);
    glEnable(GL_DEPTH_TEST);
    // The triangle lies at depth 1, the same as a depth buffer cleared to 1, so GL_LESS would
    // reject it there.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    program_.use();
    glUniformMatrix4fv(uInverse_, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(uCamera_, 1, glm::value_ptr(cameraPos));
    glUniform3fv(uHorizon_, 1, glm::value_ptr(look.horizon));
    glUniform3fv(uOverhead_, 1, glm::value_ptr(look.overhead));
    glUniform3fv(uSunDir_, 1, glm::value_ptr(sunDir));
    glUniform3fv(uSunColor_, 1, glm::value_ptr(look.sunColor));
    // The shader compares cosines from the sun's centre, so the width is halved: 2.5 degrees gives
    // cos(1.25 degrees), about 0.99976.
    glUniform1f(uSunCos_, std::cos(glm::radians(look.sunDegrees * 0.5f)));
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthFunc(GL_LESS);
    // With depth writes left off, a later depth clear would have no effect. Blending stays
    // disabled on return.
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

} // namespace cv
