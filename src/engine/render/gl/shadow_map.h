#pragma once
// The main light's shadow map: depths seen from the light over a square around the view's
// focus, which the mesh shader compares against to find what lies in shadow. The map is a
// window, a little larger than the square, onto a grid of texels that stays put in the light's
// view, and it wraps round (its column i holds every grid column i + k x its size): as the square
// moves on, the window follows in steps and only the grid it newly takes in is drawn. Casters
// that stand still are drawn there, where one of them joined or left, and where a moving caster
// was drawn the frame before; the moving ones are drawn on top every frame.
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
    // Cells of the light's grid, the first one included, the last one not.
    struct Region {
        int x0, y0, x1, y1;
        bool empty() const { return x0 >= x1 || y0 >= y1; }
    };
    // The part of a region that one stretch of the map holds: the map's texels from the
    // region's cells less the whole maps' widths in wrap.
    struct Piece {
        Region cells;
        glm::ivec2 wrap;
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
    // World position to shadow-map coordinates (x and y wrap round; depth 0..1).
    const glm::mat4& textureMatrix() const { return textureMatrix_; }
    // The square in shadow-map coordinates: its centre, and one over half its width (x, y).
    vec4 square() const;
    // How far a surface lies beyond the depth seen before it counts as shadowed, in map depths.
    float depthBias() const;
    GLuint texture() const { return depth_; }
    // What the map holds of the standing casters is no longer known (a frame went without shadows).
    void forget() { standingKnown_ = false; }

    // Renders casters between begin and end; begin leaves the depth program in use.
    void begin();
    // Where the standing casters are to be drawn again this frame: all the window after the
    // light or the scale changed, else what it newly took in, where one of the changed ones
    // stands and where moving casters were drawn last frame.
    const std::vector<Region>& standingRegions(const std::vector<Sphere>& changed);
    // The whole window, for the moving casters.
    Region window() const { return {window_.x, window_.y, window_.x + mapSize_, window_.y + mapSize_}; }
    // The stretches of the map a region lies on.
    const std::vector<Piece>& piecesOf(const Region& region);
    // Draws into the piece from now on, clearing it first for the standing casters.
    void startPiece(const Piece& piece, bool clear);
    // Whether a caster can throw a shadow into the region.
    bool reaches(const Region& region, const Sphere& caster) const;
    // A moving caster, drawn anew every frame.
    void drawCaster(const glm::mat4& model, GLuint vao, GLsizei count, const Sphere& bounds);
    // Runs of triangles already in world space, facing the usual way.
    void drawRuns(GLuint vao, const std::vector<GLsizei>& counts, const std::vector<const void*>& starts);
    void end();

private:
    // The grid cells a sphere's shadow can fall on, within the window (empty when none).
    Region regionOf(const Sphere& sphere) const;
    Region clipped(const Region& r) const;
    static void merge(std::vector<Region>& regions);

    int size_;     // texels across the square
    int mapSize_;  // texels across the map
    GLuint fbo_ = 0, depth_ = 0;
    GlProgram program_;
    GLint uMatrix_ = -1;
    float radius_ = 1, texel_ = 1, depthCentre_ = 0;
    glm::mat4 basis_{1.0f};     // the light's turn: x, y across its view, -z along it
    glm::mat4 toGrid_{1.0f};    // world to grid cells (x, y) and map depth (z)
    glm::mat4 textureMatrix_{1.0f}, pieceMatrix_{1.0f};
    glm::ivec2 squareCentre_{0}, window_{0};  // in cells
    glm::mat4 standingGrid_{0.0f};            // toGrid_ when the standing casters were drawn
    bool standingKnown_ = false;
    std::vector<Region> uncovered_, moved_, regions_;
    std::vector<Piece> pieces_;
};

}  // namespace cv
