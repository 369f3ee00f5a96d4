/*
 * Maps layer names to indices and back through one fixed table, where a name's position is its
 * index.
 */
#include "engine/scene/layers.h"

#include <array>

namespace cv {
namespace {
constexpr std::array<std::string_view, 12> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "Wheel", "Player", "Cargo", "Traffic"};
}  // namespace

int layerIndex(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (!kNames[i].empty() && kNames[i] == name) return static_cast<int>(i);
    return -1;
}

std::string layerName(int index) {
    if (index >= 0 && index < static_cast<int>(kNames.size()) && !kNames[static_cast<size_t>(index)].empty())
        return std::string(kNames[static_cast<size_t>(index)]);
    // Unnamed or out-of-range indices become digits: 3 gives "3", while 4 gives "Water".
    return std::to_string(index);
}

}  // namespace cv
