#pragma once
// The main light's shadow map: depths seen from the light over a square around the view's
// focus, which the mesh shader compares against to find what lies in shadow. The map reaches
// past that square on every side and stays put while the square moves inside it, so casters
// that stand still are drawn into it only when it moves on, or where one of them joined or
// left, or where a moving caster was drawn the frame before; moving casters go on top.
#include "engine/render/gl/gl_api.h"
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gl/gl_program.h"

namespace cv {

class ShadowMap {
public:
    struct Sphere {
        vec3 centre;
        float radius;
    };
    // Texels of the map, the first one included, the last one not.
    struct Region {
        int x0, y0, x1, y1;
    };

    // size: texels across the square that gets shadows. Needs a current GL context. Without
    // depth textures it stays unavailable (logged once).
    explicit ShadowMap(int size);
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    ~ShadowMap();

    bool available() const { return fbo_ != 0; }
    // Aims the light's view, travelling along lightDir, at a square of 2 x radius about focus.
    void fit(const vec3& lightDir, const vec3& focus, float radius);
    // Whether a sphere can throw a shadow into the square.
    bool covers(const vec3& centre, float radius) const;
    // World position to shadow-map coordinates (0..1 in x, y and depth).
    glm::mat4 textureMatrix() const;
    // The square in shadow-map coordinates: its centre, and one over half its width (x, y).
    vec4 square() const;
    GLuint texture() const { return depth_; }
    // What was drawn of the standing casters is no longer known (a frame went without shadows).
    void forget() { standingKnown_ = false; }

    // Renders casters between begin and end; begin leaves the depth program in use.
    void begin();
    // The parts of the map where the standing casters are to be drawn again this frame: all
    // of it after it moved, else where one of the changed ones stands and where moving casters
    // were drawn last frame. Each is cleared when it is started.
    const std::vector<Region>& standingRegions(const std::vector<Sphere>& changed);
    void startRegion(const Region& region);
    // Whether a standing caster can throw a shadow into the region.
    bool reaches(const Region& region, const vec3& centre, float radius) const;
    // A moving caster, drawn anew every frame.
    void drawCaster(const glm::mat4& model, GLuint vao, GLsizei count, const Sphere& bounds);
    // Runs of triangles already in world space, facing the usual way.
    void drawRuns(GLuint vao, const std::vector<GLsizei>& counts, const std::vector<const void*>& starts);
    void end();

private:
    // A sphere's texels on the map (clamped; empty when it misses).
    Region regionOf(const Sphere& sphere) const;
    static void merge(std::vector<Region>& regions);

    int size_;     // texels across the square
    int mapSize_;  // texels across the whole map
    GLuint fbo_ = 0, depth_ = 0;
    GlProgram program_;
    GLint uMatrix_ = -1;
    glm::mat4 basis_{1.0f};         // the light's turn, about the world's origin
    vec3 mapCentre_{0.0f};          // in the light's turn
    vec2 squareCentre_{0.0f};       // in the light's turn
    glm::mat4 view_{1.0f}, viewProj_{1.0f};
    glm::mat4 standingViewProj_{0.0f};  // where the standing casters were drawn
    float radius_ = 1, mapRadius_ = 1;
    bool standingKnown_ = false;
    std::vector<Region> moved_, regions_;  // moving casters' texels this frame; this frame's regions
};

}  // namespace cv
