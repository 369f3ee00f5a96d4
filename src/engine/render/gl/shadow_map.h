#pragma once
// The main light's shadow map: depths seen from the light over a square around the view's
// focus, which the mesh shader compares against to find what lies in shadow.
#include "engine/render/gl/gl_api.h"
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gl/gl_program.h"

namespace cv {

class ShadowMap {
public:
    // Needs a current GL context. Without depth textures it stays unavailable (logged once).
    explicit ShadowMap(int size);
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    ~ShadowMap();

    bool available() const { return fbo_ != 0; }
    // Aims the light's view, travelling along lightDir, at a square of 2 x radius about focus.
    void fit(const vec3& lightDir, const vec3& focus, float radius);
    // Whether a sphere can throw a shadow into the square.
    bool covers(const vec3& centre, float radius) const;
    const glm::mat4& lightViewProj() const { return viewProj_; }
    // World position to shadow-map coordinates (0..1 in x, y and depth).
    glm::mat4 textureMatrix() const;
    GLuint texture() const { return depth_; }

    // Renders casters between begin and end; begin clears the map and leaves the depth program in use.
    void begin();
    void drawCaster(const glm::mat4& model, GLuint vao, GLsizei count);
    // Runs of triangles already in world space, facing the usual way.
    void drawRuns(GLuint vao, const std::vector<GLsizei>& counts, const std::vector<const void*>& starts);
    void end();

private:
    int size_;
    GLuint fbo_ = 0, depth_ = 0;
    GlProgram program_;
    GLint uMatrix_ = -1;
    glm::mat4 view_{1.0f}, viewProj_{1.0f};
    float radius_ = 1;
};

}  // namespace cv
