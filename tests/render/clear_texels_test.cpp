// Which pictures need the mesh shader that drops clear texels.
#include <gtest/gtest.h>
#include <vector>

#include "engine/render/gl/texture_cache.h"

namespace {

// Checks hasClearTexels on tiny pictures held as raw bytes, where alpha is the last channel or the
// only one.
TEST(ClearTexelsTest, OnlyPicturesWithATexelMoreThanHalfSeeThroughNeedDropping) {
    struct Case {
        const char* what;
        std::vector<unsigned char> pixels;
        int channels;
        bool clear;
    };
    // The limit lies between two neighbouring bytes: alpha 128 still counts as solid, 127 as
    // clear. A single clear texel is enough.
    const Case table[] = {
        {"opaque RGBA", {10, 20, 30, 255, 0, 0, 0, 255}, 4, false},
        {"half see-through everywhere", {255, 255, 255, 128, 255, 255, 255, 200}, 4, false},
        {"one clear corner, last texel", {255, 0, 0, 255, 255, 0, 0, 127}, 4, true},
        {"black colour is not clearness", {0, 0, 0, 255, 0, 0, 0, 255}, 4, false},
        {"one-channel pictures are all alpha", {255, 130, 0}, 1, true},
        {"one-channel, all solid", {255, 128, 200}, 1, false},
    };
    // Each picture is one row high, so eight bytes in four channels make it two texels wide.
    for (const Case& c : table) {
        const int width = static_cast<int>(c.pixels.size()) / c.channels;
        EXPECT_EQ(cv::TextureCache::hasClearTexels(c.pixels.data(), width, 1, c.channels), c.clear) << c.what;
    }
}

}  // namespace
