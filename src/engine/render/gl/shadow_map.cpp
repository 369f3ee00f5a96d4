/*
 * Renders depths as the light sees them into a texture that is read with a built-in comparison. In
 * each frame fit must come first, as covers, the draw calls and textureMatrix all use the view it
 * sets; casters are then drawn between begin and end. end does not restore the framebuffer or the
 * viewport, which is left to the caller. While available() is false, begin must not be called:
 * fbo_ is 0 then, and it would clear the default framebuffer's depth.
 */
#include "engine/render/gl/shadow_map.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"

namespace cv {
namespace {

const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uMatrix;
void main() { gl_Position = uMatrix * vec4(aPosition, 1.0); }
)";

// Depth is written without any help from the pixel shader, so it has nothing to do.
const char* kFragment = R"(
void main() {}
)";

// The light stands this far back from the focus, so tall things in the square still fit.
constexpr float kLightBack = 150;

}  // namespace

ShadowMap::ShadowMap(int size) : size_(size) {
    std::string error;
    if (!program_.build(kVertex, kFragment, error)) {
        Log::error("shadows are off: the shadow shader does not build: " + error);
        return;
    }
    uMatrix_ = program_.uniform("uMatrix");
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With the comparison on, a look-up returns how much of the light gets through, not a depth: 1
    // where the point is no farther than the stored depth. Linear filtering blends the results of
    // neighbouring texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    const GLenum noColour = GL_NONE;
    // The framebuffer has no colour attachment, so drawing and reading colour are both switched
    // off.
    glDrawBuffers(1, &noColour);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::error("shadows are off: this GL driver cannot render into a depth texture");
        glDeleteFramebuffers(1, &fbo_);
        // A zero here is what available() reports; the texture stays until the destructor.
        fbo_ = 0;
    }
}

ShadowMap::~ShadowMap() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depth_) glDeleteTextures(1, &depth_);
}

void ShadowMap::fit(const vec3& lightDir, const vec3& focus, float radius) {
    radius_ = radius;
    const vec3 dir = glm::length(lightDir) > 1e-6f ? glm::normalize(lightDir) : vec3(0, -1, 0);
    // lookAt needs an up vector that is not parallel to the direction, so a nearly vertical light
    // uses z instead.
    const vec3 up = std::abs(dir.y) > 0.99f ? vec3(0, 0, 1) : vec3(0, 1, 0);
    // Moving the square only by whole texels keeps shadow edges still while the camera moves.
    glm::mat4 view = glm::lookAt(vec3(0.0f), dir, up);
    vec3 centre = vec3(view * vec4(focus, 1));
    // A radius of 50 on 1024 texels makes a texel about 0.098 wide, so x = 10 snaps down to about
    // 9.96. Depth needs no snapping, as it does not move the edges.
    const float texel = 2 * radius / static_cast<float>(size_);
    centre.x = std::floor(centre.x / texel) * texel;
    centre.y = std::floor(centre.y / texel) * texel;
    const vec3 snapped = vec3(glm::inverse(view) * vec4(centre, 1));
    view_ = glm::lookAt(snapped - dir * kLightBack, snapped, up);
    // The focus lies 150 from the light in a range of 0 to 300, so halfway through the depths.
    viewProj_ = glm::ortho(-radius, radius, -radius, radius, 0.0f, 2 * kLightBack) * view_;
}

bool ShadowMap::covers(const vec3& centre, float radius) const {
    const vec3 p = vec3(view_ * vec4(centre, 1));
    // The view looks along negative z, so the last test drops only spheres wholly behind the
    // light.
    return std::abs(p.x) < radius_ + radius && std::abs(p.y) < radius_ + radius && -p.z + radius > 0;
}

glm::mat4 ShadowMap::textureMatrix() const {
    // Halves first, then shifts: -1 becomes 0 and 1 becomes 1.
    const glm::mat4 toUnit = glm::translate(glm::mat4(1.0f), vec3(0.5f)) * glm::scale(glm::mat4(1.0f), vec3(0.5f));
    return toUnit * viewProj_;
}

void ShadowMap::begin() {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Back faces only: the lit surfaces never shadow themselves, closed shapes still cast.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    program_.use();
}

void ShadowMap::drawCaster(const glm::mat4& model, GLuint vao, GLsizei count) {
    const glm::mat4 m = viewProj_ * model;
    glFrontFace(glm::determinant(glm::mat3(model)) < 0 ? GL_CW : GL_CCW);
    glUniformMatrix4fv(uMatrix_, 1, GL_FALSE, glm::value_ptr(m));
    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
}

void ShadowMap::drawRuns(GLuint vao, const std::vector<GLsizei>& counts, const std::vector<const void*>& starts) {
    if (counts.empty()) return;
    glFrontFace(GL_CCW);
    glUniformMatrix4fv(uMatrix_, 1, GL_FALSE, glm::value_ptr(viewProj_));
    glBindVertexArray(vao);
    drawTriangleRuns(counts, starts);
}

void ShadowMap::end() {
    // The mesh pass enables culling without choosing a side, so it depends on this reset.
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
}

}  // namespace cv
