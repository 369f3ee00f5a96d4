#include "engine/render/gl/shadow_map.h"

#include <algorithm>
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

const char* kFragment = R"(
void main() {}
)";

// The light stands this far back from the focus, so tall things in the square still fit.
constexpr float kLightBack = 150;

// Together, the parts to draw again may cost more than drawing all once.
constexpr size_t kMostRegions = 24;

bool overlap(const ShadowMap::Region& a, const ShadowMap::Region& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

}  // namespace

// The map reaches a quarter of the square's width past it on every side.
ShadowMap::ShadowMap(int size) : size_(size), mapSize_(size + size / 2) {
    std::string error;
    if (!program_.build(kVertex, kFragment, error)) {
        Log::error("shadows are off: the shadow shader does not build: " + error);
        return;
    }
    uMatrix_ = program_.uniform("uMatrix");
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, mapSize_, mapSize_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    const GLenum noColour = GL_NONE;
    glDrawBuffers(1, &noColour);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::error("shadows are off: this GL driver cannot render into a depth texture");
        glDeleteFramebuffers(1, &fbo_);
        fbo_ = 0;
    }
}

ShadowMap::~ShadowMap() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depth_) glDeleteTextures(1, &depth_);
}

void ShadowMap::fit(const vec3& lightDir, const vec3& focus, float radius) {
    radius_ = radius;
    mapRadius_ = radius * static_cast<float>(mapSize_) / static_cast<float>(size_);
    const vec3 dir = glm::length(lightDir) > 1e-6f ? glm::normalize(lightDir) : vec3(0, -1, 0);
    const vec3 up = std::abs(dir.y) > 0.99f ? vec3(0, 0, 1) : vec3(0, 1, 0);
    const glm::mat4 basis = glm::lookAt(vec3(0.0f), dir, up);
    const vec3 centre = vec3(basis * vec4(focus, 1));
    // Moving the square only by whole texels keeps shadow edges still while the camera moves.
    const float texel = 2 * radius / static_cast<float>(size_);
    squareCentre_ = glm::floor(vec2(centre) / texel) * texel;
    // The map moves on, by whole steps of texels, only when the square would leave it (or the
    // focus has gone far along the light).
    const float step = mapRadius_ - radius_;
    const vec3 off = glm::abs(vec3(squareCentre_, centre.z) - mapCentre_);
    if (basis != basis_ || std::max({off.x, off.y, off.z}) > step) {
        basis_ = basis;
        mapCentre_ = vec3(glm::round(squareCentre_ / step) * step, std::round(centre.z / step) * step);
    }
    const vec3 mapFocus = vec3(glm::inverse(basis_) * vec4(mapCentre_, 1));
    view_ = glm::lookAt(mapFocus - dir * kLightBack, mapFocus, up);
    viewProj_ = glm::ortho(-mapRadius_, mapRadius_, -mapRadius_, mapRadius_, 0.0f, 2 * kLightBack) * view_;
}

bool ShadowMap::covers(const vec3& centre, float radius) const {
    const vec3 p = vec3(view_ * vec4(centre, 1));
    const vec2 d = glm::abs(vec2(p) - (squareCentre_ - vec2(mapCentre_)));
    return d.x < radius_ + radius && d.y < radius_ + radius && -p.z + radius > 0;
}

glm::mat4 ShadowMap::textureMatrix() const {
    const glm::mat4 toUnit = glm::translate(glm::mat4(1.0f), vec3(0.5f)) * glm::scale(glm::mat4(1.0f), vec3(0.5f));
    return toUnit * viewProj_;
}

vec4 ShadowMap::square() const {
    const vec2 centre = vec2(0.5f) + (squareCentre_ - vec2(mapCentre_)) / (2 * mapRadius_);
    return {centre, vec2(2 * mapRadius_ / radius_)};
}

ShadowMap::Region ShadowMap::regionOf(const Sphere& sphere) const {
    const vec3 p = vec3(view_ * vec4(sphere.centre, 1));
    if (-p.z + sphere.radius <= 0) return {0, 0, 0, 0};
    // A texel more on each side for where the rasteriser rounds.
    const auto texel = [this](float x, float more) {
        const float t = (x / mapRadius_ + 1) * 0.5f * static_cast<float>(mapSize_) + more;
        return std::clamp(static_cast<int>(more < 0 ? std::floor(t) : std::ceil(t)), 0, mapSize_);
    };
    const Region r{texel(p.x - sphere.radius, -1), texel(p.y - sphere.radius, -1), texel(p.x + sphere.radius, 1),
                   texel(p.y + sphere.radius, 1)};
    return r.x0 < r.x1 && r.y0 < r.y1 ? r : Region{0, 0, 0, 0};
}

void ShadowMap::merge(std::vector<Region>& regions) {
    for (size_t i = 0; i < regions.size();) {
        const auto other = std::find_if(regions.begin() + static_cast<long>(i) + 1, regions.end(),
                                        [&](const Region& r) { return overlap(regions[i], r); });
        if (other == regions.end()) {
            ++i;
            continue;
        }
        Region& a = regions[i];
        a = {std::min(a.x0, other->x0), std::min(a.y0, other->y0), std::max(a.x1, other->x1),
             std::max(a.y1, other->y1)};
        regions.erase(other);
        i = 0;  // the grown one may now reach others
    }
}

void ShadowMap::begin() {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, mapSize_, mapSize_);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Back faces only: the lit surfaces never shadow themselves, closed shapes still cast.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    program_.use();
}

const std::vector<ShadowMap::Region>& ShadowMap::standingRegions(const std::vector<Sphere>& changed) {
    const Region all{0, 0, mapSize_, mapSize_};
    regions_.clear();
    if (standingKnown_ && standingViewProj_ == viewProj_) {
        regions_.swap(moved_);
        for (const Sphere& s : changed)
            if (const Region r = regionOf(s); r.x1 > r.x0) regions_.push_back(r);
        if (regions_.size() > kMostRegions) regions_.assign(1, all);
        merge(regions_);
    } else {
        regions_.push_back(all);
    }
    moved_.clear();
    standingKnown_ = true;
    standingViewProj_ = viewProj_;
    return regions_;
}

void ShadowMap::startRegion(const Region& r) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
    glClear(GL_DEPTH_BUFFER_BIT);
}

bool ShadowMap::reaches(const Region& region, const vec3& centre, float radius) const {
    const Region r = regionOf({centre, radius});
    return r.x1 > r.x0 && r.x0 < region.x1 && region.x0 < r.x1 && r.y0 < region.y1 && region.y0 < r.y1;
}

void ShadowMap::drawCaster(const glm::mat4& model, GLuint vao, GLsizei count, const Sphere& bounds) {
    glDisable(GL_SCISSOR_TEST);
    if (const Region r = regionOf(bounds); r.x1 > r.x0) moved_.push_back(r);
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
    glDisable(GL_SCISSOR_TEST);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
}

}  // namespace cv
