#include "engine/render/gl/sky.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"

namespace cv {
namespace {

// One triangle over the whole screen, on the far plane.
// The look's values reach the pixels as flat inputs: a software renderer reads a uniform again
// for every block of pixels, a flat input costs less (the same numbers, so the same picture).
const char* kVertex = R"(
uniform mat4 uInverse;
uniform vec3 uCamera;
uniform vec3 uHorizon;
uniform vec3 uOverhead;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunCos;
out vec4 vFar;  // the far plane's point, before the divide (so it blends exactly)
flat out vec3 vCamera;
flat out vec3 vHorizon;
flat out vec3 vOverhead;
flat out vec4 vSunDirCos;  // xyz: the way to the sun; w: the cosine of the disc's half-width
flat out vec3 vSunColor;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vFar = uInverse * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
    vCamera = uCamera;
    vHorizon = uHorizon;
    vOverhead = uOverhead;
    vSunDirCos = vec4(uSunDir, uSunCos);
    vSunColor = uSunColor;
}
)";

const char* kFragment = R"(
in vec4 vFar;
flat in vec3 vCamera;
flat in vec3 vHorizon;
flat in vec3 vOverhead;
flat in vec4 vSunDirCos;
flat in vec3 vSunColor;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vFar.xyz / vFar.w - vCamera);
    float up = clamp(dir.y, 0.0, 1.0);
    vec3 sky = mix(vHorizon, vOverhead, sqrt(up));
    sky = mix(sky, vHorizon * 0.85, clamp(-dir.y * 4.0, 0.0, 1.0));  // below the horizon: haze
    float towards = max(dot(dir, vSunDirCos.xyz), 0.0);
    float disc = smoothstep(vSunDirCos.w - 0.00015, vSunDirCos.w + 0.00015, towards);
    // towards^64 and towards^6 by squaring: far cheaper than pow on a software renderer
    float t2 = towards * towards, t4 = t2 * t2, t16 = t4 * t4 * t4 * t4, t64 = t16 * t16 * t16 * t16;
    vec3 glow = vSunColor * (0.35 * t64 + 0.12 * t4 * t2);
    fragColor = vec4(sky + glow + vSunColor * disc, 1.0);
}
)";

}  // namespace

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
    glGenVertexArrays(1, &vao_);
}

Sky::~Sky() { glDeleteVertexArrays(1, &vao_); }

int Sky::lowestSkyRow(const glm::mat4& viewProj, const vec3& cameraPos, int height) {
    // A far-plane point at (x, y) in device units, before the divide, is linear in x and y,
    // and its w is the same everywhere; it is level with the camera where g(x, y) = 0.
    const glm::mat4 inverse = glm::inverse(viewProj);
    const auto g = [&](float x, float y) {
        const vec4 far = inverse * vec4(x, y, 1, 1);
        return (far.y - cameraPos.y * far.w) * (far.w < 0 ? -1.0f : 1.0f);
    };
    const float c = g(0, 0), a = g(1, 0) - c, b = g(0, 1) - c;
    if (b <= 1e-6f * (std::abs(a) + std::abs(c) + 1e-6f)) return 0;
    // Half a tenth of the view's height below the lower end of the horizon line, for the
    // ground's far edge and a rolled view.
    const float lowest = std::min(-(c - a) / b, -(c + a) / b) - 0.1f;
    return std::clamp(static_cast<int>((lowest + 1) * 0.5f * static_cast<float>(height)), 0, height);
}

void Sky::draw(const SkyLook& look, const glm::mat4& viewProj, const vec3& cameraPos, int width, int height) {
    const glm::mat4 inverse = glm::inverse(viewProj);
    // A software renderer pays for every pixel of the triangle, hidden or not.
    const int bottom = lowestSkyRow(viewProj, cameraPos, height);
    if (bottom >= height) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, bottom, width, height - bottom);
    const vec3 sunDir = glm::length(look.towardsSun) > 1e-6f ? glm::normalize(look.towardsSun) : vec3(0, 1, 0);
    glEnable(GL_DEPTH_TEST);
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
    glUniform1f(uSunCos_, std::cos(glm::radians(look.sunDegrees * 0.5f)));
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_SCISSOR_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

}  // namespace cv
