#include "engine/physics/collider.h"

#include <btBulletCollisionCommon.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/mesh_ray_grid.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/game_object.h"

namespace cv {
namespace {
constexpr float kPi = 3.14159265358979f;

vec3 absScale(const vec3& s) { return glm::abs(s); }
float largest(const vec3& s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }

// Bullet's trees of the meshes built so far in this process, by their corners (as bytes): a
// level started again, or the next engine of the process, builds the same road's tree once. A
// tree is only read once built, so shapes of equal meshes share it. Past kMostCachedBytes of
// corners the cache starts afresh (each shape keeps its own tree alive).
class MeshTrees {
public:
    std::shared_ptr<btOptimizedBvh> of(const btBvhTriangleMeshShape& shape, std::string corners) {
        const std::lock_guard<std::mutex> lock(guard_);
        if (auto it = trees_.find(corners); it != trees_.end()) return it->second;
        // As btBvhTriangleMeshShape::buildOptimizedBvh builds it.
        std::shared_ptr<btOptimizedBvh> tree(new btOptimizedBvh());
        tree->build(const_cast<btStridingMeshInterface*>(shape.getMeshInterface()),
                    shape.usesQuantizedAabbCompression(), shape.getLocalAabbMin(), shape.getLocalAabbMax());
        if (cachedBytes_ + corners.size() > kMostCachedBytes) {
            trees_.clear();
            cachedBytes_ = 0;
        }
        cachedBytes_ += corners.size();
        trees_.emplace(std::move(corners), tree);
        return tree;
    }

private:
    static constexpr size_t kMostCachedBytes = 8u << 20;
    std::mutex guard_;
    std::unordered_map<std::string, std::shared_ptr<btOptimizedBvh>> trees_;
    size_t cachedBytes_ = 0;
};

MeshTrees& meshTrees() {
    static MeshTrees trees;
    return trees;
}

// A triangle mesh shape that keeps its triangles.
struct MeshData {
    std::unique_ptr<btTriangleMesh> mesh;
};
// Its user pointer is its grid for rays (physics_queries.cpp).
struct OwnedMeshShape : MeshData, btBvhTriangleMeshShape {
    OwnedMeshShape(std::unique_ptr<btTriangleMesh> m, std::string corners)
        : MeshData{std::move(m)},
          btBvhTriangleMeshShape(mesh.get(), true, false),
          tree(useTree(meshTrees().of(*this, std::move(corners)))),
          rayGrid(*this) {
        setUserPointer(&rayGrid);
    }
    // Hands the shape its tree before the grid is made from it.
    std::shared_ptr<btOptimizedBvh> useTree(std::shared_ptr<btOptimizedBvh> shared) {
        setOptimizedBvh(shared.get());
        return shared;
    }
    std::shared_ptr<btOptimizedBvh> tree;
    MeshRayGrid rayGrid;
};
}  // namespace

RigidBody* Collider::attachedRigidbody() const { return gameObject().getComponentInParent<RigidBody>(); }

void Collider::refresh() {
    if (PhysicsWorld* w = PhysicsWorld::of(*this)) w->refresh(*this);
}

void Collider::onCreate() {
    if (PhysicsWorld* w = PhysicsWorld::of(*this)) w->add(*this);
}

void Collider::onDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::of(*this)) w->remove(*this);
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const vec3& scale) const {
    return std::make_unique<btBoxShape>(toBt(glm::abs(size) * absScale(scale) * 0.5f));
}

float BoxCollider::volume(const vec3& scale) const {
    const vec3 s = glm::abs(size) * absScale(scale);
    return s.x * s.y * s.z;
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const vec3& scale) const {
    return std::make_unique<btSphereShape>(std::fabs(radius) * largest(scale));
}

float SphereCollider::volume(const vec3& scale) const {
    const float r = std::fabs(radius) * largest(scale);
    return 4.0f / 3.0f * kPi * r * r * r;
}

namespace {
// Radius and length of the straight part of a capsule with the object's scale.
std::pair<float, float> capsuleSize(const CapsuleCollider& c, const vec3& scale, int axis) {
    const vec3 s = absScale(scale);
    const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    const float r = std::fabs(c.radius) * across;
    const float length = std::max(std::fabs(c.height) * s[axis] - 2 * r, 0.0f);
    return {r, length};
}
}  // namespace

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const vec3& scale) const {
    const int axis = std::clamp(direction, 0, 2);
    const auto [r, length] = capsuleSize(*this, scale, axis);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, length);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, length);
    return std::make_unique<btCapsuleShape>(r, length);
}

float CapsuleCollider::volume(const vec3& scale) const {
    const auto [r, length] = capsuleSize(*this, scale, std::clamp(direction, 0, 2));
    return kPi * r * r * (length + 4.0f / 3.0f * r);
}

void MeshCollider::setMesh(std::vector<vec3> meshVertices, std::vector<int> meshTriangles) {
    vertices = std::move(meshVertices);
    triangles = std::move(meshTriangles);
    refresh();
}

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(const vec3& scale) const {
    const std::string& name = gameObject().name();
    if (triangles.empty() || triangles.size() % 3 != 0) {
        Log::error("MeshCollider on \"" + name + "\": the triangle list must hold three indices per triangle");
        return nullptr;
    }
    auto mesh = std::make_unique<btTriangleMesh>();
    std::string corners;  // the key of the mesh's tree
    corners.reserve(triangles.size() * sizeof(vec3));
    for (size_t i = 0; i < triangles.size(); i += 3) {
        btVector3 corner[3];
        for (size_t k = 0; k < 3; ++k) {
            const int index = triangles[i + k];
            if (index < 0 || static_cast<size_t>(index) >= vertices.size()) {
                Log::error("MeshCollider on \"" + name + "\": triangle index " + std::to_string(index) +
                           " is outside the vertex list");
                return nullptr;
            }
            const vec3 scaled = vertices[static_cast<size_t>(index)] * scale;
            corners.append(reinterpret_cast<const char*>(&scaled), sizeof(scaled));
            corner[k] = toBt(scaled);
        }
        mesh->addTriangle(corner[0], corner[1], corner[2]);
    }
    return std::make_unique<OwnedMeshShape>(std::move(mesh), std::move(corners));
}

}  // namespace cv
