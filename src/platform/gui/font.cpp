/*
 * Loads TrueType fonts by name and measures text with stb_truetype. Fonts::find looks a name up in
 * one shared table and hands it loadTtf, which reads the file and passes the bytes to
 * Font::fromBytes. Each Font owns its file bytes, and the stb state keeps pointing into them.
 * Metrics stay in unscaled font units until a size turns them into pixels.
 */
#include "platform/gui/font.h"

#include <fstream>
#include <iterator>
#include <stb_truetype.h>

#include "platform/core/log.h"
#include "platform/core/utf8.h"
#include "platform/gui/resources.h"

namespace cv {
namespace {

ResourceTable<Font>& table() {
    static ResourceTable<Font> fonts;
    return fonts;
}

std::unique_ptr<Font> loadTtf(const std::string& name) {
    std::ifstream in(contentPath("fonts", name + ".ttf"), std::ios::binary);
    // A missing file gives null without a log line; only a file that opens but cannot be parsed is
    // logged.
    if (!in) return nullptr;
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto font = Font::fromBytes(name, std::move(bytes));
    if (!font) Log::error("font \"" + name + "\" cannot be read");
    return font;
}

} // namespace

struct Font::Face {
    stbtt_fontinfo info{};
};

Font::Font() : face_(std::make_unique<Face>()) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::fromBytes(std::string name, std::vector<unsigned char> bytes) {
    std::unique_ptr<Font> font(new Font());
    font->name_ = std::move(name);
    // The bytes move into the font before stb sees them, because stbtt_InitFont copies nothing and
    // keeps the pointer.
    font->data_ = std::move(bytes);
    const unsigned char* data = font->data_.data();
    const int offset = font->data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&font->face_->info, data, offset)) return nullptr;
    stbtt_GetFontVMetrics(&font->face_->info, &font->ascent_, &font->descent_, &font->lineGap_);
    return font;
}

float Font::scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&face_->info, size); }

float Font::lineHeight(float size) const {
    // Descent is normally negative, so subtracting it adds height: 800 - (-200) + 100 is 1100
    // units, or 17.6 pixels at size 16 with 1000 units per em.
    return static_cast<float>(ascent_ - descent_ + lineGap_) * scale(size);
}

float Font::advance(int previousGlyph, int glyph, float pixelScale) const {
    int width = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face_->info, glyph, &width, &bearing);
    // Glyph 0 doubles as "no previous glyph", so nothing is kerned at a line start or after a
    // missing glyph.
    const int kern = previousGlyph ? stbtt_GetGlyphKernAdvance(&face_->info, previousGlyph, glyph) : 0;
    return static_cast<float>(width + kern) * pixelScale;
}

float Font::kerning(int previousGlyph, int glyph, float pixelScale) const {
    return previousGlyph ? static_cast<float>(stbtt_GetGlyphKernAdvance(&face_->info, previousGlyph, glyph)) * pixelScale
                         : 0.0f;
}

int Font::glyphIndex(unsigned codePoint) const { return stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codePoint)); }

vec2 Font::measure(std::string_view utf8, float size) const {
    const float s = scale(size);
    float widest = 0, line = 0;
    int lines = 1, previous = 0;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned cp = nextCodePoint(utf8, i);
        if (cp == '\n') {
            widest = std::max(widest, line);
            line = 0;
            previous = 0;
            ++lines;
            continue;
        }
        const int glyph = glyphIndex(cp);
        line += advance(previous, glyph, s);
        previous = glyph;
    }
    // The last line has no newline to close it, so it is compared here; empty text still measures
    // one line high.
    return {std::max(widest, line), static_cast<float>(lines) * lineHeight(size)};
}

const Font* Fonts::find(std::string_view name) { return table().find(name, loadTtf); }

} // namespace cv
