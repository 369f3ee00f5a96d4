#pragma once
// What contacts and ray casts report.
#include <vector>

#include "engine/core/math.h"

namespace cv {

class Collider;
class GameObject;
class RigidBody;
class Transform;

struct ContactPoint {
    vec3 point{0.0f};
    vec3 normal{0, 1, 0};  // from the other collider towards this one
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0;  // negative while the two overlap
};

// One new touch between two bodies, as the side receiving it sees it.
struct Collision {
    GameObject* gameObject = nullptr;  // the other body's object, or the other collider's when it has no body
    Transform* transform = nullptr;    // that object's transform
    Collider* collider = nullptr;      // the other collider of the first contact point
    RigidBody* rigidbody = nullptr;    // the other body; null for a static collider
    std::vector<ContactPoint> contacts;
    vec3 relativeVelocity{0.0f};  // other body's velocity minus ours, just before the touch
};

struct RaycastHit {
    vec3 point{0.0f};
    vec3 normal{0, 1, 0};
    float distance = 0;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  // the collider's object
    RigidBody* rigidbody = nullptr;    // the body the collider belongs to, if any
};

}  // namespace cv
