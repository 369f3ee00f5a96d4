#pragma once
// Draws the particles of every active emitter as squares facing the camera: covering ones
// (smoke, dust) farthest emitter first, then the light-adding ones (fire, sparks).
#include "engine/render/gl/gl_api.h"
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/texture_cache.h"

namespace cv {

class World;

struct FogLook {
    vec3 color{0.0f};
    vec2 range{1e30f, 2e30f};  // start and end distance
};

class ParticleRenderer {
public:
    ParticleRenderer();  // needs a current GL context
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;
    ~ParticleRenderer();

    // After the scene's meshes: tests depth, writes none.
    void draw(World& world, const glm::mat4& viewProj, const glm::mat4& view, const vec3& cameraPos, const FogLook& fog,
              TextureCache& textures);

private:
    struct Corner {
        vec3 position;
        vec2 uv;
        vec4 color;
    };
    struct Batch {
        GLuint texture;
        bool additive;
        float distance;
        size_t first, count;  // corners
    };
    void upload();

    GlProgram program_;
    GLint uViewProj_, uCamera_, uFogColor_, uFogRange_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, spot_ = 0;
    size_t quadsInIndexBuffer_ = 0;
    std::vector<Corner> corners_;  // this frame's, kept for their storage
    std::vector<Batch> batches_;
};

}  // namespace cv
