#pragma once
// The smaller copies of a picture that textures use when they are drawn small. Made here
// rather than by the GL driver: Mesa's software renderer takes about 0.1 s to make its first
// mipmap of each new kind of picture, which was most of the game's start-up in a window.
#include <vector>

namespace cv {

struct PictureLevel {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;  // channels bytes per texel, rows in the picture's order
};

// The picture at half the size (at least 1 x 1): each texel the rounded mean of the 2 x 2
// texels it covers; along an odd side the last row or column is left out.
PictureLevel halfSize(const unsigned char* pixels, int width, int height, int channels);

}  // namespace cv
