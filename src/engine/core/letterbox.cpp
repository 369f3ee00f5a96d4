/*
 * Fits the game's box into a window, comparing aspects by 64-bit cross products that need no
 * rounding.
 */
#include "engine/core/letterbox.h"

#include <algorithm>
#include <cstdint>

namespace cv {

Box letterbox(int windowWidth, int windowHeight) {
    const int64_t w = std::max(windowWidth, 0), h = std::max(windowHeight, 0);
    if (w == 0 || h == 0) return {0, 0, static_cast<int>(w), static_cast<int>(h)};
    int64_t width = w, height = h;
    // A 1000x1000 window gives 3000 < 4000, so the height becomes 750 with 125 rows below.
    if (w * 3 < h * 4)
        height = std::max<int64_t>(1, w * 3 / 4);  // narrower than 4:3
    else if (w * 9 > h * 21)
        width = std::max<int64_t>(1, h * 21 / 9);  // wider than 21:9
    return {static_cast<int>((w - width) / 2), static_cast<int>((h - height) / 2), static_cast<int>(width),
            static_cast<int>(height)};
}

}  // namespace cv
