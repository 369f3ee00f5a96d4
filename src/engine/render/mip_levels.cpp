/*
 * Shrinks a picture to half its size by averaging blocks of four texels, each channel on its own.
 */
#include "engine/render/mip_levels.h"

#include <algorithm>
#include <cstddef>

namespace cv {

PictureLevel halfSize(const unsigned char* pixels, int width, int height, int channels) {
    PictureLevel out;
    out.width = std::max(1, width / 2);
    out.height = std::max(1, height / 2);
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * static_cast<size_t>(channels));
    auto at = [&](int x, int y, int c) {
        return static_cast<unsigned>(
            pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                       static_cast<size_t>(channels) +
                   static_cast<size_t>(c)]);
    };
    for (int y = 0; y < out.height; ++y) {
        // The clamp matters when a side is 1: both samples are then the same texel and the mean
        // stays right. A width of 5 gives 2 texels, from columns 0 to 3.
        const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < out.width; ++x) {
            const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
            for (int c = 0; c < channels; ++c) {
                // Adding 2 before dividing rounds to the nearest: a sum of 3 gives 1, a sum of 1
                // gives 0.
                const unsigned sum = at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c);
                out.pixels[(static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)) *
                               static_cast<size_t>(channels) +
                           static_cast<size_t>(c)] = static_cast<unsigned char>((sum + 2) / 4);
            }
        }
    }
    return out;
}

}  // namespace cv
