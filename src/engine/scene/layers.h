#pragma once
// Named layers of scene objects (physics filters and ray casts use them).
#include <string>
#include <string_view>

namespace cv {

inline constexpr int kLayerCount = 32;

// The index of a named layer, or -1 when there is no such layer.
int layerIndex(std::string_view name);
std::string layerName(int index);
inline unsigned layerBit(int index) { return index >= 0 && index < kLayerCount ? 1u << index : 0u; }
inline constexpr unsigned kAllLayers = ~0u;

}  // namespace cv
