#pragma once
// GL copies of the pictures (content textures and pictures made in code), uploaded on
// first use and again when a picture's pixels change.
#include "engine/render/gl/gl_api.h"
#include <map>
#include <string>
#include <string_view>

namespace cv {

struct Texture;

struct GlTexture {
    GLuint id = 0;
    int width = 1;
    int height = 1;
    bool clearTexels = false;  // some texels are more than half see-through
};

class TextureCache {
public:
    TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // Rows go up as stored, so v = 0 is the picture's top row. Null gives plain white.
    const GlTexture& get(const Texture* picture);
    // By resource name; "" and names without a picture give plain white (logged once).
    const GlTexture& get(std::string_view name);
    const GlTexture& white() const { return white_; }
    // An RGBA8 picture, or a one-channel one (alpha with white colour) when channels is 1.
    static GlTexture upload(const unsigned char* pixels, int width, int height, int channels);
    // Whether some texel of such a picture is more than half see-through.
    static bool hasClearTexels(const unsigned char* pixels, int width, int height, int channels);

private:
    struct Entry {
        GlTexture gl;
        unsigned revision = 0;
    };
    GlTexture white_;
    std::map<const Texture*, Entry> uploads_;
    std::map<std::string, const Texture*, std::less<>> byName_;
};

}  // namespace cv
