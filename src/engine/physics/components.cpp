// The data names of the engine's physics room: the component types data files name, each
// beside the class that runs it (the fields of each are listed by its describe()).
#include "engine/physics/components.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"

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

}  // namespace cv
