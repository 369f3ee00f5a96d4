/*
 * Answers short rays against a triangle mesh from a flat grid of cells instead of walking Bullet's
 * quantized tree. The constructor copies the tree's leaves with their boxes and corners, then
 * lists for each cell the leaves whose boxes meet it, across the mesh's two longest directions.
 * cast finds the cells under the ray's box, drops the leaves that this box or the ray itself
 * misses and hands the rest to the callback in the tree's order. When it returns false, no
 * triangle has been handed over and the ray still has to be tested another way.
 */
#include "engine/physics/mesh_ray_grid.h"

#include <BulletCollision/BroadphaseCollision/btQuantizedBvh.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>
#include <algorithm>
#include <cmath>

namespace cv {
namespace {

// A wheel's ray on a level's road then looks at about 5 leaves (20 with cells of 3 m).
constexpr float kCellWidth = 0.5f;      // metres
constexpr int kMostCellsAcross = 1024;  // along one direction
constexpr int kMostCells = 1 << 16;
// A ray whose box covers more cells than this is turned down by cast.
constexpr int kMostCellsPerRay = 4;

// The cell of a quantized coordinate (0 to 65535) among cells.
int cellOf(unsigned short q, int cells) { return static_cast<int>((static_cast<unsigned>(q) * cells) >> 16); }

// The corners of triangle index of the mesh's part, read as Bullet's ray walk reads them.
void readTriangle(const btStridingMeshInterface& mesh, int part, int index, btVector3 (&corner)[3]) {
    const unsigned char* vertexBase;
    int vertexCount, stride, indexStride, faceCount;
    PHY_ScalarType type, indexType;
    const unsigned char* indexBase;
    mesh.getLockedReadOnlyVertexIndexBase(&vertexBase, vertexCount, type, stride, &indexBase, indexStride, faceCount,
                                          indexType, part);
    // indexStride counts bytes from one triangle to the next, so the step is taken on a byte
    // pointer before the cast to the index type.
    const auto* corners = reinterpret_cast<const unsigned char*>(indexBase + index * indexStride);
    const btVector3& scaling = mesh.getScaling();
    for (int j = 2; j >= 0; j--) {
        int vertex = 0;
        switch (indexType) {
        case PHY_INTEGER: vertex = static_cast<int>(reinterpret_cast<const unsigned int*>(corners)[j]); break;
        case PHY_SHORT: vertex = reinterpret_cast<const unsigned short*>(corners)[j]; break;
        case PHY_UCHAR: vertex = corners[j]; break;
        default: break;
        }
        if (type == PHY_FLOAT) {
            const auto* v = reinterpret_cast<const float*>(vertexBase + vertex * stride);
            corner[j] = btVector3(v[0] * scaling.getX(), v[1] * scaling.getY(), v[2] * scaling.getZ());
        } else {
            const auto* v = reinterpret_cast<const double*>(vertexBase + vertex * stride);
            corner[j] = btVector3(btScalar(v[0]) * scaling.getX(), btScalar(v[1]) * scaling.getY(),
                                  btScalar(v[2]) * scaling.getZ());
        }
    }
    mesh.unLockReadOnlyVertexBase(part);
}

// These overloads let forCells take a tree node or a copied leaf alike.
const unsigned short* lowOf(const btQuantizedBvhNode& node) { return node.m_quantizedAabbMin; }
const unsigned short* highOf(const btQuantizedBvhNode& node) { return node.m_quantizedAabbMax; }
const unsigned short* lowOf(const MeshRayGrid::Leaf& leaf) { return leaf.low; }
const unsigned short* highOf(const MeshRayGrid::Leaf& leaf) { return leaf.high; }

}  // namespace

MeshRayGrid::MeshRayGrid(btBvhTriangleMeshShape& shape) {
    btOptimizedBvh* tree = shape.getOptimizedBvh();
    // Leaves before tree_ is set, so cast has no grid to use and returns false.
    if (!tree || !tree->isQuantized() || tree->getQuantizedNodeArray().size() == 0) return;
    tree_ = tree;
    const QuantizedNodeArray& nodes = tree->getQuantizedNodeArray();
    // The walk goes over the root's subtree (the array holds one node more).
    const int count = nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex();
    const btVector3 extent = shape.getLocalAabbMax() - shape.getLocalAabbMin();
    int axes[3] = {0, 1, 2};
    // The grid lies across the two longest extents; for a mesh of 200 x 5 x 300 m these are x and
    // z, and the thin y is left to the box tests in cast.
    std::sort(axes, axes + 3, [&](int a, int b) { return extent[a] > extent[b]; });
    axisA_ = std::min(axes[0], axes[1]);
    axisB_ = std::max(axes[0], axes[1]);
    const auto across = [](btScalar length) {
        return std::clamp(static_cast<int>(std::ceil(length / kCellWidth)), 1, kMostCellsAcross);
    };
    cellsA_ = across(extent[axisA_]);
    cellsB_ = across(extent[axisB_]);
    // Halves both directions until the grid fits: 400 x 600 cells are 240000, over the limit of
    // 65536, so it becomes 200 x 300, which is 60000.
    while (cellsA_ * cellsB_ > kMostCells) {
        cellsA_ = std::max(cellsA_ / 2, 1);
        cellsB_ = std::max(cellsB_ / 2, 1);
    }
    // Counted first, then placed: each leaf in every cell its box meets, in the tree's order.
    firstLeaf_.assign(static_cast<size_t>(cellsA_ * cellsB_) + 1, 0);
    const auto forCells = [&](const auto& box, auto&& fn) {
        const auto* low = lowOf(box);
        const auto* high = highOf(box);
        for (int a = cellOf(low[axisA_], cellsA_); a <= cellOf(high[axisA_], cellsA_); ++a)
            for (int b = cellOf(low[axisB_], cellsB_); b <= cellOf(high[axisB_], cellsB_); ++b)
                fn(static_cast<size_t>(a * cellsB_ + b));
    };
    const btStridingMeshInterface& mesh = *shape.getMeshInterface();
    for (int i = 0; i < count; ++i) {
        const btQuantizedBvhNode& node = nodes[i];
        if (!node.isLeafNode()) continue;
        Leaf leaf;
        std::copy(node.m_quantizedAabbMin, node.m_quantizedAabbMin + 3, leaf.low);
        std::copy(node.m_quantizedAabbMax, node.m_quantizedAabbMax + 3, leaf.high);
        leaf.bounds[0] = tree->unQuantize(node.m_quantizedAabbMin);
        leaf.bounds[1] = tree->unQuantize(node.m_quantizedAabbMax);
        leaf.part = node.getPartId();
        leaf.triangle = node.getTriangleIndex();
        readTriangle(mesh, leaf.part, leaf.triangle, leaf.corner);
        // Leaves are stored in node order, so a smaller index means earlier in the tree; the sort
        // in cast relies on this.
        leafData_.push_back(leaf);
        // Counted one slot up, so that the running sum below turns counts into starts: counts 2,
        // 0, 3 are held as 0, 2, 0, 3 and become 0, 2, 2, 5, and the last cell owns entries 2 to
        // 4.
        forCells(node, [&](size_t cell) { ++firstLeaf_[cell + 1]; });
    }
    for (size_t c = 1; c < firstLeaf_.size(); ++c) firstLeaf_[c] += firstLeaf_[c - 1];
    leaves_.resize(firstLeaf_.back());
    // A copy of the starts serves as each cell's write position, since firstLeaf_ itself must stay
    // as it is for cast.
    std::vector<std::uint32_t> filled(firstLeaf_.begin(), firstLeaf_.end() - 1);
    for (size_t i = 0; i < leafData_.size(); ++i) {
        const Leaf& leaf = leafData_[i];
        forCells(leaf, [&](size_t cell) { leaves_[filled[cell]++] = static_cast<std::uint32_t>(i); });
    }
    std::uint32_t fullest = 0;
    for (size_t c = 0; c + 1 < firstLeaf_.size(); ++c) fullest = std::max(fullest, firstLeaf_[c + 1] - firstLeaf_[c]);
    // Room for the largest gathering cast can make, so that it does not allocate while casting.
    gathered_.reserve(static_cast<size_t>(fullest) * kMostCellsPerRay);
}

// True means the ray was dealt with, even if it met nothing. Calls share the gathered_ buffer, so
// casts on one grid must not overlap.
bool MeshRayGrid::cast(const btVector3& from, const btVector3& to, btTriangleRaycastCallback& callback) {
    if (!tree_) return false;
    const btOptimizedBvh& tree = *tree_;
    // The ray's box in the tree's numbers, as Bullet's walk has it.
    btVector3 low = from, high = from;
    low.setMin(to);
    high.setMax(to);
    unsigned short qLow[3], qHigh[3];
    // The last argument picks the rounding, down for the low corner and up for the high one, so
    // the quantized box never becomes smaller than the part of the ray's box within the tree's
    // bounds.
    tree.quantizeWithClamp(qLow, low, 0);
    tree.quantizeWithClamp(qHigh, high, 1);
    const int a0 = cellOf(qLow[axisA_], cellsA_), a1 = cellOf(qHigh[axisA_], cellsA_);
    const int b0 = cellOf(qLow[axisB_], cellsB_), b1 = cellOf(qHigh[axisB_], cellsB_);
    if ((a1 - a0 + 1) * (b1 - b0 + 1) > kMostCellsPerRay) return false;
    const std::uint32_t* first = nullptr;
    const std::uint32_t* last = nullptr;
    // A single cell's list is already in order and free of duplicates, so it is read in place.
    if (a0 == a1 && b0 == b1) {
        const size_t cell = static_cast<size_t>(a0 * cellsB_ + b0);
        first = leaves_.data() + firstLeaf_[cell];
        last = leaves_.data() + firstLeaf_[cell + 1];
    } else {
        gathered_.clear();
        for (int a = a0; a <= a1; ++a)
            for (int b = b0; b <= b1; ++b) {
                const size_t cell = static_cast<size_t>(a * cellsB_ + b);
                gathered_.insert(gathered_.end(), leaves_.begin() + firstLeaf_[cell],
                                 leaves_.begin() + firstLeaf_[cell + 1]);
            }
        // A leaf that spans several cells is gathered once from each; sorting restores the tree's
        // order and brings the copies together for unique to remove.
        std::sort(gathered_.begin(), gathered_.end());
        gathered_.erase(std::unique(gathered_.begin(), gathered_.end()), gathered_.end());
        first = gathered_.data();
        last = first + gathered_.size();
    }
    // The ray as Bullet's walk sets it up (btQuantizedBvh::walkStacklessQuantizedTreeAgainstRay).
    btVector3 direction = to - from;
    direction.safeNormalize();
    // The ray's length, taken before direction is overwritten with its reciprocals. A ray 2 m
    // straight down has direction (0, -1, 0) and reach 2.
    const btScalar reach = direction.dot(to - from);
    for (int i = 0; i < 3; ++i)
        direction[i] = direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
    const unsigned sign[3] = {direction[0] < 0, direction[1] < 0, direction[2] < 0};
    // A leaf whose box the ray meets lies only under boxes that hold its own, which the ray
    // meets too: the walk reaches it and hands it on.
    for (const std::uint32_t* index = first; index != last; ++index) {
        Leaf& leaf = leafData_[*index];
        // Sharing a cell does not mean the boxes meet, above all along the direction the grid
        // leaves out, so this integer test comes before the costlier ray test.
        if (!testQuantizedAabbAgainstQuantizedAabb(qLow, qHigh, leaf.low, leaf.high)) continue;
        btScalar entry = 1;
        if (!btRayAabb2(from, direction, sign, leaf.bounds, entry, 0, reach)) continue;
        // The callback tests the triangle itself. reach is not shortened after a hit, so later
        // leaves are still handed over.
        callback.processTriangle(leaf.corner, leaf.part, leaf.triangle);
    }
    return true;
}

}  // namespace cv
