#pragma once
// Copies of scene objects: the object and everything below it, with every component and
// its field values, as the loader would have made them from the same data. References
// to objects inside the copied part point to their copies, others to the same objects.
#include "engine/core/math.h"

namespace cv {

class GameObject;
class World;

// The copy goes live at once as a new root at the given world pose; null (logged) when a
// component cannot be copied.
GameObject* copyObject(World& world, const GameObject& original, const vec3& position, const quat& rotation);

}  // namespace cv
