#pragma once
namespace cv {
// Registers the 2D layer's component types (GUI texture elements) with the loader.
void registerGuiComponents();
}  // namespace cv
