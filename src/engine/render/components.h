#pragma once
namespace cv {
// Registers the drawing components (meshes, lights, render settings) with the loader.
void registerRenderComponents();
}  // namespace cv
