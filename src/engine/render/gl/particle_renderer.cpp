/*
 * Builds camera-facing squares on the CPU for the live particles and draws them with one call per
 * emitter. draw() first gathers corners_ and one Batch per emitter, then sorts the batches,
 * uploads the corners and draws. Sorting moves only the batches: each keeps its range of corners,
 * so the vertex data stays in the order it was gathered. The index buffer repeats one pattern for
 * every square, so it is rebuilt only when a frame has more squares than it covers.
 */
#include "engine/render/gl/particle_renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/render/particles.h"
#include "engine/scene/world.h"

namespace cv {
namespace {

const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// With a fog range of 10 to 30, a fragment 20 away is mixed half way to the fog colour and loses
// half its alpha. Fading the alpha as well makes a light-adding particle vanish in full fog
// instead of adding the fog's colour to it.
const char* kFragment = R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    float fog = clamp((distance(vWorld, uCamera) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    fragColor = vec4(mix(c.rgb, uFogColor, fog), c.a * (1.0 - fog));
}
)";

// A soft round spot: white, its alpha falling off towards the rim.
GLuint makeSpot() {
    constexpr int n = 32;
    unsigned char pixels[n * n * 4];
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Samples at texel centres, so the spot is symmetrical: x 0 gives -0.96875 and x 31
            // gives 0.96875. Beyond the unit circle the clamp leaves alpha 0.
            const float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1,
                        dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
            const float a = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            unsigned char* p = pixels + (y * n + x) * 4;
            p[0] = p[1] = p[2] = 255;
            // Squaring softens the falloff: half way to the rim the alpha is 64 rather than 128.
            p[3] = static_cast<unsigned char>(std::lround(255 * a * a));
        }
    return TextureCache::upload(pixels, n, n, 4).id;
}

}  // namespace

ParticleRenderer::ParticleRenderer() {
    std::string error;
    if (!program_.build(kVertex, kFragment, error)) Log::error("the particle shader does not build: " + error);
    uViewProj_ = program_.uniform("uViewProj");
    uCamera_ = program_.uniform("uCamera");
    uFogColor_ = program_.uniform("uFogColor");
    uFogRange_ = program_.uniform("uFogRange");
    spot_ = makeSpot();
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glGenBuffers(1, &ibo_);
    // The vertex array records this index buffer binding, so it has to be made while vao_ is
    // bound; draw() then needs to bind only vao_.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto stride = static_cast<GLsizei>(sizeof(Corner));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Corner, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Corner, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Corner, color)));
    glBindVertexArray(0);
}

ParticleRenderer::~ParticleRenderer() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteTextures(1, &spot_);
}

void ParticleRenderer::draw(World& world, const glm::mat4& viewProj, const glm::mat4& view, const vec3& cameraPos,
                            const FogLook& fog, TextureCache& textures) {
    corners_.clear();
    batches_.clear();
    // glm indexes by column first, so these read the first two rows of the view's rotation, which
    // are the camera's right and up axes in world space.
    const vec3 right(view[0][0], view[1][0], view[2][0]);
    const vec3 up(view[0][1], view[1][1], view[2][1]);
    for (const auto& object : world.objects()) {
        if (object->isDestroyed() || !object->activeInHierarchy()) continue;
        for (const auto& component : object->components()) {
            const auto* emitter = dynamic_cast<const ParticleEmitter*>(component.get());
            if (!emitter || emitter->count() == 0) continue;
            const GLuint texture = emitter->texture.empty() ? spot_ : textures.get(emitter->texture).id;
            const size_t first = corners_.size();
            const Particle* p = emitter->particles();
            for (int i = 0; i < emitter->count(); ++i) {
                const vec4 color = emitter->colorOf(p[i]);
                const float half = emitter->sizeOf(p[i]) * 0.5f;
                const vec3 r = right * half, u = up * half;
                // Corners go bottom left, bottom right, top right, top left, with v 1 at the
                // bottom. The index pattern in upload() relies on four corners per particle in
                // this order.
                corners_.push_back({p[i].position - r - u, {0, 1}, color});
                corners_.push_back({p[i].position + r - u, {1, 1}, color});
                corners_.push_back({p[i].position + r + u, {1, 0}, color});
                corners_.push_back({p[i].position - r + u, {0, 0}, color});
            }
            // The distance is to the emitter's object, not to its particles, so the sort orders
            // whole emitters; within one, particles are drawn in the order it stores them.
            batches_.push_back({texture, emitter->additive, glm::distance(object->transform().position(), cameraPos),
                                first, corners_.size() - first});
        }
    }
    // With nothing to draw, the GL state is left as it was.
    if (batches_.empty()) return;
    // Covering ones far to near, the light-adding ones after them in any order.
    std::sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) {
        // When the kinds differ, a comes first exactly when b is the additive one.
        return a.additive != b.additive ? b.additive : a.distance > b.distance;
    });
    upload();

    glEnable(GL_DEPTH_TEST);
    // Particles writing depth would hide those drawn after them behind their transparent parts.
    // The mask has to be turned on again below, because it also stops glClear from clearing depth.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    program_.use();
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(uCamera_, 1, glm::value_ptr(cameraPos));
    glUniform3fv(uFogColor_, 1, glm::value_ptr(fog.color));
    glUniform2fv(uFogRange_, 1, glm::value_ptr(fog.range));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    for (const Batch& b : batches_) {
        // Both kinds weight their colour by alpha; the additive one keeps the whole of what lies
        // behind.
        glBlendFunc(GL_SRC_ALPHA, b.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        // Four corners become six indices, and the offset is in bytes: a batch with first 8 and
        // count 12 draws 18 indices starting at byte 48.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.count / 4 * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(b.first / 4 * 6 * sizeof(unsigned)));
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

// Binds vao_ before anything else because the index buffer binding belongs to whichever vertex
// array is bound.
void ParticleRenderer::upload() {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners_.size() * sizeof(Corner)), corners_.data(),
                 GL_STREAM_DRAW);
    const size_t quads = corners_.size() / 4;
    // The count starts at 0, so the first frame with particles builds the buffer. A frame of 100
    // squares makes room for 200, or 1200 indices, and later frames up to that size reuse it.
    if (quads > quadsInIndexBuffer_) {
        // Two triangles per square; grown to twice the need so it is rarely made again.
        quadsInIndexBuffer_ = quads * 2;
        std::vector<unsigned> indices;
        indices.reserve(quadsInIndexBuffer_ * 6);
        for (unsigned q = 0; q < quadsInIndexBuffer_; ++q)
            indices.insert(indices.end(), {4 * q, 4 * q + 1, 4 * q + 2, 4 * q, 4 * q + 2, 4 * q + 3});
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)),
                     indices.data(), GL_STATIC_DRAW);
    }
}

}  // namespace cv
