#pragma once
// A short ray against a triangle mesh without Bullet's walk from the top of its tree: the
// tree's leaves (one a triangle) are sorted once into a grid of cells half a metre wide over
// the mesh's two widest directions, and a ray that spans a few cells looks only at the leaves
// there. Each leaf is tested as Bullet's walk tests it, and in the walk's order, so the ray
// meets the same triangles and reports the same hit to the bit. A wheel's ray on a level's
// road met about 40 of the tree's boxes on its way to two triangles.
#include <cstdint>
#include <vector>

#include <LinearMath/btVector3.h>

class btBvhTriangleMeshShape;
class btOptimizedBvh;
class btTriangleRaycastCallback;

namespace cv {

class MeshRayGrid {
public:
    // The grid of shape as it is (a mesh shape never changes), with room for any ray's leaves:
    // a ray allocates nothing.
    explicit MeshRayGrid(btBvhTriangleMeshShape& shape);
    // Hands callback the triangles of the shape that Bullet's performRaycast would, from..to in
    // the shape's frame; false (nothing done) when the ray spans too many cells: Bullet's walk then.
    bool cast(const btVector3& from, const btVector3& to, btTriangleRaycastCallback& callback);

    // A leaf of the tree: its box (in the tree's numbers and in the shape's frame) and triangle.
    struct Leaf {
        unsigned short low[3], high[3];
        btVector3 bounds[2];
        btVector3 corner[3];
        int part, triangle;
    };

private:
    const btOptimizedBvh* tree_ = nullptr;  // the shape's; none without a quantized one (Bullet's walk then)
    int axisA_ = 0, axisB_ = 2;             // the mesh's two widest directions
    int cellsA_ = 0, cellsB_ = 0;
    std::vector<std::uint32_t> firstLeaf_;  // by cell, into leaves_ (one more at the end)
    std::vector<Leaf> leafData_;            // in the tree's order
    std::vector<std::uint32_t> leaves_;     // into leafData_, by cell, in the tree's order
    std::vector<std::uint32_t> gathered_;   // room for the leaves of a ray spanning more than one cell
};

}  // namespace cv
