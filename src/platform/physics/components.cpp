/*
 * Makes the physics component types known to the component registry, each under a string key;
 * "Rigidbody" is spelled differently from its class RigidBody, so neither spelling can replace the
 * other.
 */
#include "platform/physics/components.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"

namespace cv {

void registerPhysicsComponents() {
    ComponentRegistry& r = ComponentRegistry::instance();
    r.add<RigidBody>("Rigidbody");
    r.add<BoxCollider>("BoxCollider");
    r.add<SphereCollider>("SphereCollider");
    r.add<CapsuleCollider>("CapsuleCollider");
    r.add<MeshCollider>("MeshCollider");
    r.add<WheelCollider>("WheelCollider");
}

} // namespace cv
