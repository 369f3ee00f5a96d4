#pragma once
// A TrueType font resource, measured with stb_truetype. Sizes are em sizes in pixels.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace cv {

class Font {
public:
    // Null, with the reason in fault, when the bytes are not a font that is safe to read.
    static std::unique_ptr<Font> fromBytes(std::string name, std::vector<unsigned char> bytes, std::string& fault);

    const std::string& name() const { return name_; }
    ~Font();
    // The font file, for renderers that rasterise glyphs themselves.
    const std::vector<unsigned char>& data() const { return data_; }
    // The glyph drawn for a code point; 0 (nothing drawn, no room taken) for a control
    // character and for a character the font lacks, so a text never shows a box or a "?".
    int glyphIndex(unsigned codePoint) const;

    float scale(float size) const;
    float ascent(float size) const { return static_cast<float>(ascent_) * scale(size); }
    float descent(float size) const { return static_cast<float>(descent_) * scale(size); }  // below zero
    float lineHeight(float size) const;
    // Pen advance of glyph after previousGlyph (0 for none), kerning included, at scale(size).
    float advance(int previousGlyph, int glyph, float pixelScale) const;
    // The kerning alone between two glyphs, at scale(size).
    float kerning(int previousGlyph, int glyph, float pixelScale) const;
    // Width of the widest line and height of all lines; lines are broken at '\n'.
    vec2 measure(std::string_view utf8, float size) const;
    // The lines as drawn in a box width wide: broken at '\n' and, with wrap, at the last space that
    // fits (a word longer than the width gets a line of its own). lines is reused, so a steady frame
    // does not allocate.
    void breakLines(std::string_view text, float size, float width, bool wrap,
                    std::vector<std::string_view>& lines) const;

private:
    struct Face;  // stb_truetype's view of the file
    Font();
    std::string name_;
    std::vector<unsigned char> data_;
    std::unique_ptr<Face> face_;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

class Fonts {
public:
    // The font every text falls back to.
    static constexpr const char* defaultName = "verdana";
    // content/fonts/NAME.ttf, read on first use; null when missing. A file that is there but damaged
    // is logged once and stands for the default font (null when the default font is the damaged one).
    static const Font* find(std::string_view name);
    static const Font* defaultFont() { return find(defaultName); }
};

}  // namespace cv
