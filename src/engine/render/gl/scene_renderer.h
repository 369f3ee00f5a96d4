#pragma once
// Draws the 3D view: every active mesh renderer seen by the main camera, lit by the main
// light (with its shadows) and the scene's ambient light, with a highlight on shiny
// surfaces, fading into the fog; then the sky and the particles. Objects outside the view
// or wholly in the fog are skipped; scenery that stands still is drawn in batches; opaque
// objects go by texture and then nearest first (so hidden surfaces cost little on software
// renderers), see-through ones farthest first. Only surfaces with clear texels get the
// shader that drops them: dropping fragments costs a software renderer its early depth test.
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/texture_cache.h"
#include "engine/render/mesh.h"
#include "engine/render/gl/particle_renderer.h"
#include "engine/render/gl/shadow_map.h"
#include "engine/render/gl/sky.h"
#include "engine/render/gl/static_batches.h"
#include "engine/render/gl/vertex_buffers.h"

namespace cv {

class Camera;
class World;

// Planes pointing into the part of space that can be seen.
using Planes = std::array<vec4, 7>;

class SceneRenderer {
public:
    // Needs a current GL 3.3 context.
    SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    // Clears to the sky or the camera's background (dark grey without a camera) and draws
    // into the bound framebuffer.
    void draw(World& world, const Camera* camera, int width, int height, TextureCache& textures);
    // Frees the buffers of meshes that no scene uses any more.
    void dropUnusedMeshes();

private:
    struct GpuMesh {
        std::weak_ptr<const Mesh> source;
        VertexBuffers buffers;
        GLsizei count = 0;
        vec3 centre{0.0f};  // bounding sphere in the mesh's own space
        float radius = 0;
        bool clearCorners = false;  // some corners' colours are clear enough to be dropped
    };
    struct Draw {
        const GpuMesh* mesh;
        glm::mat4 model;
        Surface surface;
        float distance;  // from the camera
    };
    struct Caster {
        const GpuMesh* mesh;
        glm::mat4 model;
    };
    // What a surface needs of the mesh shader besides colour, light, shadow and fog. Each
    // combination has its own shader, so a surface saves a software renderer the work it
    // does not need on every corner and pixel.
    static constexpr unsigned kPicture = 1, kHighlight = 2, kAlphaCut = 4;
    struct MeshShader {
        GlProgram program;
        GLint uModel, uViewProj, uNormal, uColor, uTiling, uOffset, uWorldTiling, uSpecular, uLightDir, uLightColor,
            uAmbient, uCamera, uFogColor, uFogRange, uShadowMatrix;
        void build(unsigned features);
    };
    // The surface's shader, in use.
    const MeshShader& shaderFor(const Surface& surface) const;
    const GpuMesh& upload(const std::shared_ptr<const Mesh>& mesh);
    void collect(World& world, const Planes& planes, const vec3& cameraPos, bool shadows, TextureCache& textures);
    // viewMirrors: the view matrix mirrors (negative determinant), which turns every winding round.
    void submit(const MeshShader& shader, const Draw& draw, bool viewMirrors);
    void submit(const MeshShader& shader, const StaticBatches::Batch& batch, bool viewMirrors);
    static void setSurface(const MeshShader& shader, const Surface& surface);

    std::array<MeshShader, 8> shaders_;  // by features
    std::map<const Mesh*, GpuMesh> meshes_;
    std::vector<Draw> opaque_, blended_;  // this frame's, kept for their storage
    std::vector<Caster> casters_;
    StaticBatches batches_;
    ShadowMap shadows_;
    Sky sky_;
    ParticleRenderer particles_;
};

}  // namespace cv
