/*
 * The static calls are passed on to whichever world PhysicsWorld::current() returns at that
 * moment, so nothing here keeps a world of its own. The ray casts all end in the first overload,
 * which packs its arguments into a RayQuery. Without a world they return false and leave hit as it
 * was.
 */
#include "engine/physics/physics.h"

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/camera.h"

namespace cv {

bool Physics::raycast(const vec3& origin, const vec3& direction, RaycastHit& hit, float maxDistance,
                      unsigned layerMask) {
    PhysicsWorld* world = PhysicsWorld::current();
    if (!world) return false;
    // Fields not set here, such as ignoreBody and hitTriggers, keep RayQuery's defaults.
    RayQuery query;
    query.origin = origin;
    query.direction = direction;
    query.maxDistance = maxDistance;
    query.layerMask = layerMask;
    return world->raycast(query, hit);
}

bool Physics::raycast(const Ray& ray, RaycastHit& hit, float maxDistance, unsigned layerMask) {
    return raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}

bool Physics::raycastFromScreen(const vec2& screenPoint, RaycastHit& hit, float maxDistance, unsigned layerMask) {
    const Camera* camera = Camera::main();
    if (!camera) return false;
    const ScreenSize& screen = Engine::current().screen();
    return raycast(camera->screenPointToRay(screenPoint, screen.width, screen.height), hit, maxDistance, layerMask);
}

void Physics::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* world = PhysicsWorld::current())
        world->ignoreLayerCollision(layerA, layerB, ignore);
    else
        Log::warning("ignoreLayerCollision: there is no physics world");
}

bool Physics::getIgnoreLayerCollision(int layerA, int layerB) {
    const PhysicsWorld* world = PhysicsWorld::current();
    // Without a world the answer is false, the same as for two layers that do collide.
    return world && !world->layersCollide(layerA, layerB);
}

vec3 Physics::gravity() { return PhysicsWorld::gravity(); }

}  // namespace cv
