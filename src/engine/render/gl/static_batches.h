#pragma once
// Scenery that stands still, drawn in a few large buffers instead of one draw per object:
// a software renderer spends much of its frame setting up each draw. An object joins a
// batch once it has looked the same (shape, pose, surface) for a few frames; its corners
// are baked into the batch in world space. From then on it is checked each frame against
// what was baked: if it moves, changes its surface, or is no longer offered (inactive,
// hidden, destroyed), the batch skips its triangles and it is drawn on its own again.
// Each member also has a coarser copy of its shape, for when its detail is too small to see.
#include "engine/render/gl/gl_api.h"
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gl/vertex_buffers.h"
#include "engine/render/mesh.h"

namespace cv {

class GameObject;

// What the mesh shader needs of a surface besides its shape.
struct Surface {
    vec4 color{1.0f};
    vec2 tiling{1.0f}, offset{0.0f};
    float worldTiling = 0;
    float specular = 0, shininess = 1;
    GLuint texture = 0;
    bool picture = true;    // false: plain white, nothing to look up
    bool alphaCut = false;  // some texels are clear: the shader must drop them
    bool operator==(const Surface&) const = default;
};

class StaticBatches {
public:
    // Objects joining a batch have looked the same this many frames before.
    static constexpr int kSettleFrames = 2;
    // The coarse copy merges corners in a grid of this many cells along the longest side.
    static constexpr int kCoarseCells = 6;

    struct Batch {
        Surface surface;  // colour, tiling and (for pictures laid by uv) offset are baked in
        VertexBuffers buffers;
        struct Member {
            GLsizei first, count;              // in indices
            GLsizei coarseFirst, coarseCount;  // the coarse copy
            vec3 centre;                       // world bounding sphere
            float radius;
            float cell;  // the coarse copy's cell, in metres
            bool castsShadow;
            bool alive = true;
        };
        std::vector<Member> members;
        int living = 0;
        // The triangles to draw this frame, runs of neighbouring members merged.
        std::vector<GLsizei> counts;
        std::vector<const void*> starts;
    };
    enum class Detail { None, Full, Coarse };
    // What to draw of a member with this bounding sphere and coarse cell.
    using Choice = std::function<Detail(const vec3& centre, float radius, float cell)>;

    StaticBatches() = default;
    StaticBatches(const StaticBatches&) = delete;
    StaticBatches& operator=(const StaticBatches&) = delete;
    ~StaticBatches();

    void beginFrame();
    // An opaque object to draw this frame; true when a batch draws it.
    bool offer(const GameObject& object, const std::shared_ptr<const Mesh>& mesh, const glm::mat4& model,
               const Surface& surface, bool castsShadow);
    // Drops what was not offered this frame and bakes the objects that have settled.
    void endFrame();
    // Fills each batch's runs with what is chosen of its living members.
    void select(const Choice& choice, bool castersOnly);
    std::vector<std::unique_ptr<Batch>>& batches() { return batches_; }

private:
    struct Tracked {
        std::weak_ptr<const Mesh> mesh;
        glm::mat4 model;
        Surface surface;
        bool castsShadow;
        int stillFrames = 0;
        unsigned long frame = 0;
        Batch* batch = nullptr;
        size_t member = 0;
    };
    struct Coarse {
        std::weak_ptr<const Mesh> source;
        Mesh mesh;
    };
    const Mesh& coarse(const std::shared_ptr<const Mesh>& mesh);
    void leave(Tracked& tracked);
    void bake(std::vector<const GameObject*>& settled);

    std::unordered_map<const GameObject*, Tracked> tracked_;
    std::vector<std::unique_ptr<Batch>> batches_;
    std::vector<const GameObject*> settled_;
    std::unordered_map<const Mesh*, Coarse> coarse_;
    unsigned long frame_ = 0;
};

}  // namespace cv
