#pragma once
// Queries and settings on the running engine's physics world.
#include <limits>

#include "engine/physics/collision.h"
#include "engine/scene/layers.h"

namespace cv {

struct Ray;

// Every layer but "Ignore Raycast".
inline constexpr unsigned kDefaultRaycastLayers = ~(1u << 2);

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The closest collider the ray meets within maxDistance on the given layers.
    static bool raycast(const vec3& origin, const vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                        unsigned layerMask = kDefaultRaycastLayers);
    static bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        unsigned layerMask = kDefaultRaycastLayers);
    // The main camera's ray through a screen point (pixels from the bottom-left corner).
    static bool raycastFromScreen(const vec2& screenPoint, RaycastHit& hit, float maxDistance = kInfinity,
                                  unsigned layerMask = kDefaultRaycastLayers);

    // Objects on these two layers pass through each other (or meet again).
    static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool getIgnoreLayerCollision(int layerA, int layerB);

    static vec3 gravity();
};

}  // namespace cv
