/*
 * Merges objects that hold still into shared world-space buffers and picks which index ranges of
 * them to draw. A frame runs beginFrame, then offer once per object, then endFrame; the frame
 * number stamped on a tracked entry shows whether it was offered. Offer queues objects that have
 * stayed the same long enough, and endFrame bakes them, grouped by surface. An entry points at its
 * batch and its slot there, so leaving only clears a flag, and the buffers go once no living
 * member is left. Select then turns the living members into runs of index counts and byte offsets.
 */
#include "engine/render/gl/static_batches.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace cv {
namespace {

// The surface a batch is drawn with: what differs between its members is baked into the corners.
Surface batchSurface(const Surface& s) {
    Surface key = s;
    key.color = vec4(1.0f);
    key.tiling = vec2(1.0f);
    // World-laid pictures take their shift in the shader; by-uv ones have it baked.
    if (s.worldTiling <= 0) key.offset = vec2(0.0f);
    return key;
}

}  // namespace

StaticBatches::~StaticBatches() {
    // VertexBuffers has no destructor, so its GL names are released by hand, while the context is
    // still current.
    for (auto& b : batches_) b->buffers.release();
}

void StaticBatches::beginFrame() {
    ++frame_;
    settled_.clear();
}

bool StaticBatches::offer(const GameObject& object, const std::shared_ptr<const Mesh>& mesh, const glm::mat4& model,
                          const Surface& surface, bool castsShadow) {
    auto [it, added] = tracked_.try_emplace(&object);
    Tracked& t = it->second;
    // The stamp must be exactly one frame old, so a second offer within a frame counts as a
    // change. An expired mesh locks to null and cannot match a new mesh at the same address. The
    // pose is compared exactly: the smallest drift counts as movement.
    const bool same = !added && t.frame + 1 == frame_ && t.mesh.lock() == mesh && t.model == model &&
                      t.surface == surface && t.castsShadow == castsShadow;
    t.frame = frame_;
    if (!same) {
        leave(t);
        t.mesh = mesh;
        t.model = model;
        t.surface = surface;
        t.castsShadow = castsShadow;
        t.stillFrames = 0;
        return false;
    }
    if (t.batch) return true;
    // With kSettleFrames 2, an object first offered in frame 1 counts 1 in frame 2 and 2 in frame
    // 3, where it is queued but still drawn on its own. Offer returns true from frame 4.
    if (++t.stillFrames >= kSettleFrames) settled_.push_back(&object);
    return false;
}

void StaticBatches::leave(Tracked& t) {
    if (!t.batch) return;
    // The slot stays in place, because other entries hold indices into the same vector.
    t.batch->members[t.member].alive = false;
    --t.batch->living;
    t.batch = nullptr;
}

void StaticBatches::endFrame() {
    for (auto it = tracked_.begin(); it != tracked_.end();) {
        if (it->second.frame == frame_) {
            ++it;
            continue;
        }
        leave(it->second);
        it = tracked_.erase(it);
    }
    if (!settled_.empty()) bake(settled_);
    // Leave has cleared each entry's pointer to a batch with no living members, so deleting it
    // leaves none dangling.
    std::erase_if(batches_, [](const std::unique_ptr<Batch>& b) {
        if (b->living > 0) return false;
        b->buffers.release();
        return true;
    });
}

// Keeps one coarse copy per mesh, shared by the objects that use it. The cache holds the source
// weakly and does not keep it alive.
const Mesh& StaticBatches::coarse(const std::shared_ptr<const Mesh>& mesh) {
    Coarse& c = coarse_[mesh.get()];
    // An address seen before may belong to a mesh that has gone since.
    if (c.source.lock() != mesh) c = {mesh, coarsened(*mesh, kCoarseCells)};
    return c.mesh;
}

void StaticBatches::bake(std::vector<const GameObject*>& settled) {
    // Objects of one surface go together, in the order they came.
    std::stable_sort(settled.begin(), settled.end(), [this](const GameObject* a, const GameObject* b) {
        const Surface& sa = tracked_.at(a).surface;
        const Surface& sb = tracked_.at(b).surface;
        // The order looks at texture and alphaCut alone, while the loop below compares whole keys:
        // a neighbour with another shininess starts a new batch.
        return sa.texture != sb.texture ? sa.texture < sb.texture : sa.alphaCut < sb.alphaCut;
    });
    std::vector<Vertex> vertices;
    std::vector<unsigned> indices, coarseIndices;
    for (size_t begin = 0; begin < settled.size();) {
        const Surface key = batchSurface(tracked_.at(settled[begin]).surface);
        auto batch = std::make_unique<Batch>();
        batch->surface = key;
        vertices.clear();
        indices.clear();
        coarseIndices.clear();
        size_t end = begin;
        for (; end < settled.size() && batchSurface(tracked_.at(settled[end]).surface) == key; ++end) {
            Tracked& t = tracked_.at(settled[end]);
            // Alive: it was offered this frame with this mesh.
            const std::shared_ptr<const Mesh> mesh = t.mesh.lock();
            // The inverse transpose keeps normals at right angles to the surface under uneven
            // scaling.
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(t.model)));
            // A pose scaled by -1 along one axis has a negative determinant and reverses the
            // winding; corners 0, 1, 2 are then written as 0, 2, 1.
            const bool mirrors = glm::determinant(glm::mat3(t.model)) < 0;
            // Baking v = 0.25 with tiling 2 and offset 0.1 gives 1 - 1.5 + 0.1 = -0.4. The
            // shader's 1 - v is then 1.4, the same as 0.75 * 2 - 0.1.
            const Surface& s = t.surface;
            vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
            // Corners in world space, the triangles facing the usual way even where the pose mirrors.
            const auto add = [&](const Mesh& shape, std::vector<unsigned>& into) {
                // A shape's indices count from its own first corner: with 100 corners already in
                // the batch, index 3 becomes 103.
                const auto base = static_cast<unsigned>(vertices.size());
                for (const Vertex& v : shape.vertices) {
                    Vertex w = v;
                    w.position = vec3(t.model * vec4(v.position, 1));
                    w.normal = glm::normalize(normalMatrix * v.normal);
                    // The shader's (u, 1 - v) * tiling + (offset.u, -offset.v), with tiling 1 and no offset.
                    if (s.worldTiling <= 0)
                        w.uv = vec2(v.uv.x * s.tiling.x + s.offset.x, 1 - (1 - v.uv.y) * s.tiling.y + s.offset.y);
                    w.color = v.color * s.color;
                    lo = glm::min(lo, w.position);
                    hi = glm::max(hi, w.position);
                    vertices.push_back(w);
                }
                const auto first = static_cast<GLsizei>(into.size());
                for (size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
                    into.push_back(base + shape.indices[i]);
                    into.push_back(base + shape.indices[i + (mirrors ? 2 : 1)]);
                    into.push_back(base + shape.indices[i + (mirrors ? 1 : 2)]);
                }
                return std::pair(first, static_cast<GLsizei>(into.size()) - first);
            };
            // Both shapes share the vertex list but not the index list, so the full shapes of
            // neighbouring members stay adjacent and can be merged into runs.
            const auto [first, count] = add(*mesh, indices);
            const vec3 size = hi - lo;
            const auto [coarseFirst, coarseCount] = add(coarse(mesh), coarseIndices);
            t.batch = batch.get();
            t.member = batch->members.size();
            batch->members.push_back({first, count, coarseFirst, coarseCount, (lo + hi) * 0.5f,
                                      glm::length(size) * 0.5f, std::max({size.x, size.y, size.z}) / kCoarseCells,
                                      t.castsShadow});
        }
        begin = end;
        batch->living = static_cast<int>(batch->members.size());
        // The coarse copies come after all the full shapes.
        const auto coarseStart = static_cast<GLsizei>(indices.size());
        // With 900 full indices, a coarse range starting at 30 ends up at 930.
        for (Batch::Member& m : batch->members) m.coarseFirst += coarseStart;
        indices.insert(indices.end(), coarseIndices.begin(), coarseIndices.end());
        batch->buffers.upload(vertices, indices);
        batches_.push_back(std::move(batch));
    }
}

void StaticBatches::select(const Choice& choice, bool castersOnly) {
    for (auto& b : batches_) {
        // Each call replaces the previous runs, so draw them before selecting for another view.
        b->counts.clear();
        b->starts.clear();
        // No range starts at -1, so the first chosen member opens a run and back() has an element
        // to extend.
        GLsizei runEnd = -1;
        for (const Batch::Member& m : b->members) {
            if (!m.alive || (castersOnly && !m.castsShadow)) continue;
            const Detail detail = choice(m.centre, m.radius, m.cell);
            if (detail == Detail::None) continue;
            const GLsizei first = detail == Detail::Full ? m.first : m.coarseFirst;
            const GLsizei count = detail == Detail::Full ? m.count : m.coarseCount;
            if (count == 0) continue;
            // Ranges 0 to 36 and 36 to 72 become one run of 72; a skipped member between two
            // others leaves a gap and starts a new run.
            if (first == runEnd) {
                b->counts.back() += count;
            } else {
                b->counts.push_back(count);
                b->starts.push_back(reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * sizeof(unsigned)));
            }
            runEnd = first + count;
        }
    }
}

}  // namespace cv
