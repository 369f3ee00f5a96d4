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
// The depths kept reach this much further both ways, so the focus can go that far along the
// light before they are all drawn again.
constexpr float kDepthSlack = 50;
// A surface this far beyond the depth seen before it is in shadow, in metres.
constexpr float kBias = 0.03f;
// The window is re-centred on the square when the square has gone this many texels from its centre.
constexpr int kWindowStep = 64;

// A power of two across: a software renderer wraps such a texture round with a mask.
int mapSizeFor(int size) {
    int n = 1;
    while (n < size + 2 * kWindowStep + 2) n *= 2;
    return n;
}
// Together, the parts to draw again may cost more than drawing the whole window once.
constexpr size_t kMostRegions = 24;

int floorDiv(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

}  // namespace

ShadowMap::ShadowMap(int size) : size_(size), mapSize_(mapSizeFor(size)) {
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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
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
    const vec3 dir = glm::length(lightDir) > 1e-6f ? glm::normalize(lightDir) : vec3(0, -1, 0);
    const vec3 up = std::abs(dir.y) > 0.99f ? vec3(0, 0, 1) : vec3(0, 1, 0);
    basis_ = glm::lookAt(vec3(0.0f), dir, up);
    const vec3 f = vec3(basis_ * vec4(focus, 1));
    radius_ = radius;
    texel_ = 2 * radius / static_cast<float>(size_);
    if (std::abs(f.z - depthCentre_) > kDepthSlack) depthCentre_ = std::round(f.z / kDepthSlack) * kDepthSlack;
    // Cell x holds the light's view from x to x + 1 texels across; map depth 0 is kLightBack
    // and the slack before the depth centre, 1 as far beyond it.
    const float reach = kLightBack + kDepthSlack;
    glm::mat4 toGrid(0.0f);
    toGrid[0][0] = toGrid[1][1] = 1 / texel_;
    toGrid[2][2] = -1 / (2 * reach);
    toGrid[3][2] = (depthCentre_ + reach) / (2 * reach);
    toGrid[3][3] = 1;
    toGrid_ = toGrid * basis_;
    textureMatrix_ = glm::scale(glm::mat4(1.0f), vec3(vec2(1 / static_cast<float>(mapSize_)), 1)) * toGrid_;

    // Moving the square only by whole texels keeps shadow edges still while the camera moves.
    squareCentre_ = glm::ivec2(glm::floor(vec2(f) / texel_));
    const glm::ivec2 off = glm::abs(squareCentre_ - (window_ + mapSize_ / 2));
    if (standingKnown_ && std::max(off.x, off.y) <= kWindowStep) return;
    const glm::ivec2 was = window_;
    window_ = squareCentre_ - mapSize_ / 2;
    // What the window newly takes in: a band across it for each way it moved.
    const Region now = window();
    if (window_.x > was.x) uncovered_.push_back({std::max(was.x + mapSize_, now.x0), now.y0, now.x1, now.y1});
    if (window_.x < was.x) uncovered_.push_back({now.x0, now.y0, std::min(was.x, now.x1), now.y1});
    if (window_.y > was.y) uncovered_.push_back({now.x0, std::max(was.y + mapSize_, now.y0), now.x1, now.y1});
    if (window_.y < was.y) uncovered_.push_back({now.x0, now.y0, now.x1, std::min(was.y, now.y1)});
}

bool ShadowMap::covers(const vec3& centre, float radius) const {
    const vec3 p = vec3(toGrid_ * vec4(centre, 1));
    const vec2 d = glm::abs(vec2(p) - vec2(squareCentre_)) * texel_;
    const float depth = p.z * 2 * (kLightBack + kDepthSlack);
    return d.x < radius_ + radius && d.y < radius_ + radius && depth + radius > 0;
}

vec4 ShadowMap::square() const {
    const float cells = static_cast<float>(mapSize_);
    return {vec2(squareCentre_) / cells, vec2(2 * cells / static_cast<float>(size_))};
}

float ShadowMap::depthBias() const { return kBias / (2 * (kLightBack + kDepthSlack)); }

ShadowMap::Region ShadowMap::clipped(const Region& r) const {
    const Region w = window();
    return {std::max(r.x0, w.x0), std::max(r.y0, w.y0), std::min(r.x1, w.x1), std::min(r.y1, w.y1)};
}

ShadowMap::Region ShadowMap::regionOf(const Sphere& sphere) const {
    const vec3 p = vec3(toGrid_ * vec4(sphere.centre, 1));
    if (p.z * 2 * (kLightBack + kDepthSlack) + sphere.radius <= 0) return {0, 0, 0, 0};
    // A cell more on each side for where the rasteriser rounds.
    const float r = sphere.radius / texel_;
    return clipped({static_cast<int>(std::floor(p.x - r)) - 1, static_cast<int>(std::floor(p.y - r)) - 1,
                    static_cast<int>(std::ceil(p.x + r)) + 1, static_cast<int>(std::ceil(p.y + r)) + 1});
}

void ShadowMap::merge(std::vector<Region>& regions) {
    const auto area = [](const Region& r) { return static_cast<long>(r.x1 - r.x0) * (r.y1 - r.y0); };
    const auto joined = [](const Region& a, const Region& b) {
        return Region{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
    };
    // Two become one where that draws no more than both (a crate's within the truck's), not
    // where two bands across the window would become all of it.
    const auto overlap = [&](const Region& a, const Region& b) {
        return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1 && area(joined(a, b)) <= area(a) + area(b);
    };
    std::erase_if(regions, [](const Region& r) { return r.empty(); });
    for (size_t i = 0; i < regions.size();) {
        const auto other = std::find_if(regions.begin() + static_cast<long>(i) + 1, regions.end(),
                                        [&](const Region& r) { return overlap(regions[i], r); });
        if (other == regions.end()) {
            ++i;
            continue;
        }
        regions[i] = joined(regions[i], *other);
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
    glEnable(GL_SCISSOR_TEST);
    program_.use();
}

const std::vector<ShadowMap::Region>& ShadowMap::standingRegions(const std::vector<Sphere>& changed) {
    regions_.clear();
    if (standingKnown_ && standingGrid_ == toGrid_) {
        regions_ = uncovered_;
        for (const Region& r : moved_) regions_.push_back(clipped(r));
        for (const Sphere& s : changed) regions_.push_back(regionOf(s));
        merge(regions_);
        if (regions_.size() > kMostRegions) regions_.assign(1, window());
    } else {
        regions_.push_back(window());
    }
    uncovered_.clear();
    moved_.clear();
    standingKnown_ = true;
    standingGrid_ = toGrid_;
    return regions_;
}

const std::vector<ShadowMap::Piece>& ShadowMap::piecesOf(const Region& region) {
    pieces_.clear();
    for (int y = region.y0; y < region.y1;) {
        const int wrapY = floorDiv(y, mapSize_) * mapSize_, yEnd = std::min(region.y1, wrapY + mapSize_);
        for (int x = region.x0; x < region.x1;) {
            const int wrapX = floorDiv(x, mapSize_) * mapSize_, xEnd = std::min(region.x1, wrapX + mapSize_);
            pieces_.push_back({{x, y, xEnd, yEnd}, {wrapX, wrapY}});
            x = xEnd;
        }
        y = yEnd;
    }
    return pieces_;
}

void ShadowMap::startPiece(const Piece& piece, bool clear) {
    const Region& c = piece.cells;
    glScissor(c.x0 - piece.wrap.x, c.y0 - piece.wrap.y, c.x1 - c.x0, c.y1 - c.y0);
    if (clear) glClear(GL_DEPTH_BUFFER_BIT);
    // Cells less the wrap are the map's texels; those to -1..1 across, depth 0..1 to -1..1.
    const float toUnit = 2 / static_cast<float>(mapSize_);
    glm::mat4 toClip(1.0f);
    toClip[0][0] = toClip[1][1] = toUnit;
    toClip[2][2] = 2;
    toClip[3] = vec4(vec2(-1.0f) - vec2(piece.wrap) * toUnit, -1, 1);
    pieceMatrix_ = toClip * toGrid_;
}

bool ShadowMap::reaches(const Region& region, const Sphere& caster) const {
    const Region r = regionOf(caster);
    return !r.empty() && r.x0 < region.x1 && region.x0 < r.x1 && r.y0 < region.y1 && region.y0 < r.y1;
}

void ShadowMap::drawCaster(const glm::mat4& model, GLuint vao, GLsizei count, const Sphere& bounds) {
    if (const Region r = regionOf(bounds); !r.empty()) moved_.push_back(r);
    const glm::mat4 m = pieceMatrix_ * model;
    glFrontFace(glm::determinant(glm::mat3(model)) < 0 ? GL_CW : GL_CCW);
    glUniformMatrix4fv(uMatrix_, 1, GL_FALSE, glm::value_ptr(m));
    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
}

void ShadowMap::drawRuns(GLuint vao, const std::vector<GLsizei>& counts, const std::vector<const void*>& starts) {
    if (counts.empty()) return;
    glFrontFace(GL_CCW);
    glUniformMatrix4fv(uMatrix_, 1, GL_FALSE, glm::value_ptr(pieceMatrix_));
    glBindVertexArray(vao);
    drawTriangleRuns(counts, starts);
}

void ShadowMap::end() {
    glDisable(GL_SCISSOR_TEST);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
}

}  // namespace cv
