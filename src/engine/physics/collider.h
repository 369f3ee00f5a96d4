#pragma once
// Collision shapes on scene objects. A collider belongs to the nearest rigid body on
// its object or above it and joins that body's compound shape; without a body it is
// a fixed part of the scene. A trigger collider reports what enters it instead of
// pushing back.
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

class btCollisionShape;

namespace cv {

class RigidBody;
struct BodyRecord;

class Collider : public Component {
public:
    bool isTrigger = false;
    vec3 center{0.0f};      // in the object's own frame
    float friction = 0.6f;  // averaged with the other collider's
    float bounciness = 0;   // averaged with the other collider's

    template <class T>
    static void describeCommon(TypeBuilder<T>& t) {
        t.field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger))
            .field("center", static_cast<vec3 T::*>(&Collider::center), Bounds<float>{-kWorldExtent, kWorldExtent})
            .field("friction", static_cast<float T::*>(&Collider::friction))
            .field("bounciness", static_cast<float T::*>(&Collider::bounciness));
    }

    // The body this collider moves with, if any.
    RigidBody* attachedRigidbody() const;
    // After changing a field at run time, rebuilds the shape.
    void refresh();

    // The shape in the object's frame with the object's scale applied, without the centre
    // offset; null when the collider has nothing to collide with.
    virtual std::unique_ptr<btCollisionShape> makeShape(const vec3& scale) const = 0;
    // Volume with that scale, for the default centre of mass.
    virtual float volume(const vec3& scale) const = 0;
    // Only fixed in place (never part of a moving body's shape).
    virtual bool staticOnly() const { return false; }

    void onCreate() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    BodyRecord* record_ = nullptr;  // its own record when it is fixed or a trigger
};

class BoxCollider : public Collider {
public:
    vec3 size{1.0f};
    static void describe(TypeBuilder<BoxCollider>& t) {
        describeCommon(t);
        t.field("size", &BoxCollider::size, Bounds<float>{-kWorldExtent, kWorldExtent});
    }
    std::unique_ptr<btCollisionShape> makeShape(const vec3& scale) const override;
    float volume(const vec3& scale) const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    static void describe(TypeBuilder<SphereCollider>& t) {
        describeCommon(t);
        t.field("radius", &SphereCollider::radius, Bounds<float>{-kWorldExtent, kWorldExtent});
    }
    std::unique_ptr<btCollisionShape> makeShape(const vec3& scale) const override;
    float volume(const vec3& scale) const override;
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;   // end to end, caps included
    int direction = 1;  // axis of the capsule: 0 x, 1 y, 2 z
    static void describe(TypeBuilder<CapsuleCollider>& t) {
        describeCommon(t);
        t.field("radius", &CapsuleCollider::radius, Bounds<float>{-kWorldExtent, kWorldExtent})
            .field("height", &CapsuleCollider::height, Bounds<float>{-kWorldExtent, kWorldExtent})
            .field("direction", &CapsuleCollider::direction);
    }
    std::unique_ptr<btCollisionShape> makeShape(const vec3& scale) const override;
    float volume(const vec3& scale) const override;
};

// A fixed triangle mesh (roads, terrain); three indices into vertices per triangle.
class MeshCollider : public Collider {
public:
    std::vector<vec3> vertices;
    std::vector<int> triangles;
    static void describe(TypeBuilder<MeshCollider>& t) {
        describeCommon(t);
        t.field("vertices", &MeshCollider::vertices).field("triangles", &MeshCollider::triangles);
    }
    void setMesh(std::vector<vec3> meshVertices, std::vector<int> meshTriangles);
    std::unique_ptr<btCollisionShape> makeShape(const vec3& scale) const override;
    float volume(const vec3&) const override { return 0; }
    bool staticOnly() const override { return true; }
};

}  // namespace cv
