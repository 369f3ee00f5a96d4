#pragma once
// Draws the 3D view: every active mesh renderer seen by the main camera, lit by the main
// light (with its shadows) and the scene's ambient light, with a highlight on shiny
// surfaces, fading into the fog; then the sky and the particles. Objects outside the view
// are skipped; opaque ones go by texture and then nearest first (so hidden surfaces cost
// little on software renderers), see-through ones farthest first.
#include <map>
#include <memory>
#include <vector>

#include "platform/render/gl/gl_program.h"
#include "platform/render/gl/texture_cache.h"
#include "platform/render/mesh.h"
#include "platform/render/gl/particle_renderer.h"
#include "platform/render/gl/shadow_map.h"
#include "platform/render/gl/sky.h"

namespace cv {

class Camera;
class World;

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
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        vec3 centre{0.0f};  // bounding sphere in the mesh's own space
        float radius = 0;
    };
    struct Draw {
        const GpuMesh* mesh;
        glm::mat4 model;
        vec4 color;
        vec2 tiling, offset;
        float worldTiling;
        float specular, shininess;
        GLuint texture;
        float distance;  // from the camera
    };
    struct Caster {
        const GpuMesh* mesh;
        glm::mat4 model;
    };
    const GpuMesh& upload(const std::shared_ptr<const Mesh>& mesh);
    static void release(GpuMesh& mesh);
    void collect(World& world, const glm::mat4& viewProj, const vec3& cameraPos, bool shadows, TextureCache& textures);
    // viewMirrors: the view matrix mirrors (negative determinant), which turns every winding round.
    void submit(const Draw& draw, bool viewMirrors);

    GlProgram program_;
    GLint uModel_, uViewProj_, uNormal_, uColor_, uTiling_, uOffset_, uWorldTiling_, uSpecular_, uAlphaCut_, uLightDir_,
        uLightColor_, uAmbient_, uCamera_, uFogColor_, uFogRange_, uShadowMatrix_, uShadowOn_, uShadowFade_;
    std::map<const Mesh*, GpuMesh> meshes_;
    std::vector<Draw> opaque_, blended_;  // this frame's, kept for their storage
    std::vector<Caster> casters_;
    ShadowMap shadows_;
    Sky sky_;
    ParticleRenderer particles_;
};

} // namespace cv
