// The smaller copies of a picture the renderer uploads with it.
#include <gtest/gtest.h>

#include "engine/render/mip_levels.h"

namespace {

// Halves small pictures with cv::halfSize and compares the new width, height and bytes with a
// table. Pixels are listed row by row, the channels of a texel side by side.
TEST(MipLevels, EachTexelIsTheRoundedMeanOfTheFourItCovers) {
    struct Case {
        const char* what;
        int width, height, channels;
        std::vector<unsigned char> pixels;
        int outWidth, outHeight;
        std::vector<unsigned char> expected;
    };
    // In the first case the left block gives (0 + 10 + 20 + 30) / 4 = 15 and the right one 601 / 4
    // = 150.25, so 150; a mean of 0.5 becomes 1.
    const Case cases[] = {
        {"4 x 2, one channel", 4, 2, 1, {0, 10, 100, 200, 20, 30, 100, 201}, 2, 1, {15, 150}},
        {"rounds halves up", 2, 2, 1, {0, 1, 0, 1}, 1, 1, {1}},
        {"2 x 2 RGBA", 2, 2, 4, {255, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0, 255, 0}, 1, 1, {128, 0, 128, 128}},
        {"an odd side leaves its last column out", 3, 2, 1, {10, 20, 250, 30, 40, 250}, 1, 1, {25}},
        {"a row of one stays one row", 4, 1, 1, {0, 100, 50, 50}, 2, 1, {50, 50}},
        {"1 x 1 stays", 1, 1, 1, {77}, 1, 1, {77}},
    };
    for (const Case& c : cases) {
        const cv::PictureLevel half = cv::halfSize(c.pixels.data(), c.width, c.height, c.channels);
        EXPECT_EQ(half.width, c.outWidth) << c.what;
        EXPECT_EQ(half.height, c.outHeight) << c.what;
        EXPECT_EQ(half.pixels, c.expected) << c.what;
    }
}

}  // namespace
