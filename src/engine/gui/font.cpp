/*
 * Loads TrueType fonts by name and measures and wraps text with them. A lookup goes from
 * Fonts::find through loadTtf to Font::fromBytes, which has the bytes checked before stb_truetype
 * reads them. Names of damaged files are remembered with the current engine and answered with the
 * default font. Measuring and line breaking share the same glyph advances, so a wrapped line is
 * judged by the width that measure reports.
 */
#include "engine/gui/font.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <set>
#include <stb_truetype.h>

#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/core/whole_file.h"
#include "engine/gui/font_check.h"
#include "engine/gui/resources.h"
#include "engine/scene/engine.h"

namespace cv {
namespace {

struct FontTables {
    ResourceTable<Font> fonts;
    std::set<std::string, std::less<>> damaged;  // names whose file is not a safe font
};

// Several times the largest font a game would ship.
constexpr size_t kMostFontBytes = 32 << 20;

// The last few fonts found sound in this process, whole: a process that makes a new engine for
// each level (the suite, the benches) checks a font file once, not at each engine's start.
constexpr size_t kSoundFontsKept = 4;

// Returns an empty string for a sound font. Only sound files are remembered, compared byte for
// byte, and the oldest is dropped first. The check itself runs outside the lock, so other threads
// need not wait for it.
std::string checkedFault(const std::vector<unsigned char>& bytes) {
    static std::mutex guard;
    static std::deque<std::vector<unsigned char>> sound;
    {
        const std::lock_guard lock(guard);
        if (std::find(sound.begin(), sound.end(), bytes) != sound.end()) return {};
    }
    std::string fault = fontFault(bytes.data(), bytes.size());
    if (!fault.empty()) return fault;
    const std::lock_guard lock(guard);
    sound.push_back(bytes);
    if (sound.size() > kSoundFontsKept) sound.pop_front();
    return fault;
}

// damaged: the file is there but is not a font that is safe to read (logged here).
std::unique_ptr<Font> loadTtf(const std::string& name, bool& damaged) {
    const std::string path = contentPath("fonts", name + ".ttf");
    std::string fault;
    const std::optional<std::string> read = readWholeFile(path, kMostFontBytes, fault);
    // Neither content nor a fault means there is no such font: null goes back with nothing logged
    // and damaged left as it was.
    if (!read && fault.empty()) return nullptr;
    auto font = read ? Font::fromBytes(name, std::vector<unsigned char>(read->begin(), read->end()), fault) : nullptr;
    // A failed read leaves font null too, so an unreadable file counts as damaged just like
    // refused bytes.
    damaged = !font;
    if (damaged)
        Log::error("font \"" + name + "\" in " + path + " is damaged (" + fault + "); " +
                   (name == Fonts::defaultName ? std::string("text is not drawn")
                                               : std::string("using \"") + Fonts::defaultName + "\" instead"));
    return font;
}

}  // namespace

struct Font::Face {
    stbtt_fontinfo info{};
};

Font::Font() : face_(std::make_unique<Face>()) {}
// Defaulted here, where Face is complete, because deleting it through the unique_ptr needs the
// whole type.
Font::~Font() = default;

std::unique_ptr<Font> Font::fromBytes(std::string name, std::vector<unsigned char> bytes, std::string& fault) {
    fault = checkedFault(bytes);
    if (!fault.empty()) return nullptr;
    std::unique_ptr<Font> font(new Font());
    font->name_ = std::move(name);
    // stb_truetype keeps a pointer to these bytes instead of copying them, so they must be in
    // their final place before stbtt_InitFont and stay unchanged as long as the font lives.
    font->data_ = std::move(bytes);
    if (!stbtt_InitFont(&font->face_->info, font->data_.data(), 0)) {
        fault = "stb_truetype refused it";
        return nullptr;
    }
    // The GPOS table is not checked, so kerning comes from the kern table alone.
    font->face_->info.gpos = 0;
    stbtt_GetFontVMetrics(&font->face_->info, &font->ascent_, &font->descent_, &font->lineGap_);
    return font;
}

// Size is the height of the em square in pixels, not the distance from ascent to descent.
float Font::scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&face_->info, size); }

// Descent is normally negative, below the baseline, so subtracting it adds height: 800, -200 and a
// gap of 90 give 1090 font units.
float Font::lineHeight(float size) const { return static_cast<float>(ascent_ - descent_ + lineGap_) * scale(size); }

// A previous glyph of 0 means the start of a line, where no kerning applies.
float Font::advance(int previousGlyph, int glyph, float pixelScale) const {
    int width = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face_->info, glyph, &width, &bearing);
    const int kern = previousGlyph ? stbtt_GetGlyphKernAdvance(&face_->info, previousGlyph, glyph) : 0;
    return static_cast<float>(width + kern) * pixelScale;
}

float Font::kerning(int previousGlyph, int glyph, float pixelScale) const {
    return previousGlyph
               ? static_cast<float>(stbtt_GetGlyphKernAdvance(&face_->info, previousGlyph, glyph)) * pixelScale
               : 0.0f;
}

// Gives 0, the missing glyph, for control characters and for code points the font lacks; measure
// skips those.
int Font::glyphIndex(unsigned codePoint) const {
    if (codePoint < 32 || (codePoint >= 127 && codePoint < 160)) return 0;
    return stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codePoint));
}

// The width is that of the widest line. Each newline adds a line even at the end, and empty text
// still has the height of one.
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
        // previous is kept, so the glyphs on either side of a skipped character are kerned as
        // neighbours.
        if (glyph == 0) continue;
        line += advance(previous, glyph, s);
        previous = glyph;
    }
    return {std::max(widest, line), static_cast<float>(lines) * lineHeight(size)};
}

// The lines are views into text, so its characters must outlive them.
void Font::breakLines(std::string_view text, float size, float width, bool wrap,
                      std::vector<std::string_view>& lines) const {
    lines.clear();
    // Running up to and including text.size() gives empty text one empty line, and a trailing
    // newline an empty last line.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view rest = text.substr(start, end - start);
        while (wrap && measure(rest, size).x > width) {
            size_t cut = std::string_view::npos;
            // Looks for the last space whose preceding text still fits. If "one two" fits but "one
            // two three" does not, cut is 7 and "three" carries on as the rest.
            for (size_t space = rest.find(' '); space != std::string_view::npos; space = rest.find(' ', space + 1)) {
                if (measure(rest.substr(0, space), size).x > width) break;
                cut = space;
            }
            // Even the first word is too wide, so it gets a line of its own and overruns; without
            // any space the rest stays whole.
            if (cut == std::string_view::npos) cut = rest.find(' ');
            if (cut == std::string_view::npos) break;
            lines.push_back(rest.substr(0, cut));
            rest = rest.substr(cut + 1);
        }
        lines.push_back(rest);
        start = end + 1;
    }
}

const Font* Fonts::find(std::string_view name) {
    FontTables& tables = Engine::currentOwned<FontTables>();
    if (!tables.damaged.contains(name)) {
        bool isDamaged = false;
        const Font* font = tables.fonts.find(name, [&](const std::string& n) { return loadTtf(n, isDamaged); });
        if (!isDamaged) return font;
        // Later lookups of this name skip the load, so the error is not logged again.
        tables.damaged.emplace(name);
    }
    // The default font cannot stand in for itself, so callers must expect null when it is damaged.
    return name == defaultName ? nullptr : defaultFont();
}

}  // namespace cv
