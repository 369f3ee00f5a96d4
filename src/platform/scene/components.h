#pragma once
namespace cv {
// Registers the engine's own component types (cameras, sound sources, ...) with the loader.
void registerSceneComponents();
} // namespace cv
