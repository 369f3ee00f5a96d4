/*
 * Rasterises a font's characters into one square texture and hands out the rectangle of each. The
 * constructor packs them into a CPU bitmap, uploads it and keeps the packing records in chars_,
 * which quad() reads for positions and texture coordinates.
 */
#include "engine/render/gl/glyph_atlas.h"

#include "engine/core/log.h"
#include "engine/gui/font.h"

namespace cv {

// At size 16 the range asks for 16 * 16 * 1.6 * 224, about 91750 pixels, so side goes from 256
// (65536 pixels) to 512.
GlyphAtlas::GlyphAtlas(const Font& font, float size) : chars_(kCount) {
    // Big enough for the whole range at this size, with room to spare.
    int side = 256;
    while (static_cast<float>(side * side) < size * size * 1.6f * static_cast<float>(kCount)) side *= 2;
    std::vector<unsigned char> pixels(static_cast<size_t>(side) * static_cast<size_t>(side));
    stbtt_pack_context pack;
    bool ok = stbtt_PackBegin(&pack, pixels.data(), side, side, 0, 1, nullptr) != 0;
    if (ok) {
        stbtt_PackSetOversampling(&pack, size < 24 ? 2 : 1, 1);
        ok = stbtt_PackFontRange(&pack, font.data().data(), 0, STBTT_POINT_SIZE(size), static_cast<int>(kFirst),
                                 static_cast<int>(kCount), chars_.data()) != 0;
        stbtt_PackEnd(&pack);
    }
    if (!ok) Log::warning("some glyphs of \"" + font.name() + "\" at size " + std::to_string(size) + " did not fit");
    texture_ = TextureCache::upload(pixels.data(), side, side, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
}

GlyphAtlas::~GlyphAtlas() { glDeleteTextures(1, &texture_.id); }

GlyphQuad GlyphAtlas::quad(unsigned codePoint) const {
    // A character beyond the atlas draws nothing.
    if (codePoint < kFirst || codePoint >= kFirst + kCount || (codePoint >= 127 && codePoint < 160)) return {};
    float x = 0, y = 0;
    stbtt_aligned_quad q;
    // x and y start at 0, so the corners are offsets from the pen; the advance added to x is
    // dropped.
    stbtt_GetPackedQuad(chars_.data(), texture_.width, texture_.height, static_cast<int>(codePoint - kFirst), &x, &y,
                        &q, 0);
    return {{q.x0, q.y0}, {q.x1, q.y1}, {q.s0, q.t0}, {q.s1, q.t1}};
}

}  // namespace cv
