#pragma once
namespace cv {
// Registers the engine's own component types (cameras) with the loader.
void registerSceneComponents();
}  // namespace cv
