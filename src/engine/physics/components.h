#pragma once
namespace cv {
// Registers rigid bodies, colliders and wheel colliders with the data-file loader.
void registerPhysicsComponents();
}  // namespace cv
