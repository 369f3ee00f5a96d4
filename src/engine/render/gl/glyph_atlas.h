#pragma once
// Glyph pictures of a font at one pixel size, packed into one texture with stb_truetype:
// printable ASCII and Latin-1; other characters show as '?'.
#include <memory>
#include <stb_truetype.h>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gl/texture_cache.h"

namespace cv {

class Font;

struct GlyphQuad {
    vec2 topLeft{0.0f}, bottomRight{0.0f};  // pixels from the pen position on the baseline, y down
    vec2 uvTopLeft{0.0f}, uvBottomRight{0.0f};
};

class GlyphAtlas {
public:
    GlyphAtlas(const Font& font, float size);
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;
    ~GlyphAtlas();

    const GlTexture& texture() const { return texture_; }
    GlyphQuad quad(unsigned codePoint) const;

private:
    static constexpr unsigned kFirst = 32, kCount = 224;  // U+0020 to U+00FF
    GlTexture texture_;
    std::vector<stbtt_packedchar> chars_;
};

}  // namespace cv
