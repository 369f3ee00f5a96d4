#pragma once
// A picture held on the CPU side: the renderer uploads it, the GUI records pointers to it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace cv {

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    unsigned revision = 0;  // grows when the pixels are replaced, so uploads can be redone

    // RGBA, 4 bytes per pixel, rows from the top. A picture from a file is decoded on first
    // use (a run without a window only needs its size); one that cannot be decoded has none.
    const std::vector<unsigned char>& pixels() const;

    // Kept by Textures: the pixels once there, or the PNG file whose pixels are not read yet.
    mutable std::vector<unsigned char> rgba;
    mutable std::string undecodedFile;
};

class Textures {
public:
    // content/textures/NAME.png, read on first use; null when there is no such picture.
    static const Texture* find(std::string_view name);
    // A picture made in code under a resource name (replaces one of the same name in place).
    static const Texture& add(const std::string& name, int width, int height, std::vector<unsigned char> rgba);
    // A single-colour picture.
    static const Texture& solid(const std::string& name, int width, int height, vec4 colour);
};

}  // namespace cv
