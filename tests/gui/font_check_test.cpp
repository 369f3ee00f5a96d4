// Damaged fonts are refused before stb_truetype reads them, and the game falls back to the
// shipped font. Each case damages the shipped DejaVu file in one place.
#include <fstream>
#include <functional>
#include <iterator>

#include "gui/gui_fixture.h"
#include "engine/core/log.h"
#include "engine/gui/font.h"
#include "engine/gui/font_check.h"
#include "prefs/temp_dir.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Each call reads the file again, so a case can damage its copy without touching the next one's. A
// file that cannot be opened gives an empty vector.
Bytes shippedFont() {
    std::ifstream in(std::string(CV_CONTENT_DIR) + "/fonts/verdana.ttf", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// TrueType numbers are big-endian: the bytes 01 02 read as 0x0102, or 258. These helpers do not
// check bounds, so the offset must lie inside the font.
unsigned u16(const Bytes& b, size_t at) { return unsigned(b[at]) << 8 | b[at + 1]; }
uint32_t u32(const Bytes& b, size_t at) { return uint32_t(u16(b, at)) << 16 | u16(b, at + 2); }
// Keeps only the low 16 bits of v, high byte first.
void put16(Bytes& b, size_t at, unsigned v) {
    b[at] = static_cast<unsigned char>(v >> 8);
    b[at + 1] = static_cast<unsigned char>(v);
}
void put32(Bytes& b, size_t at, uint32_t v) {
    put16(b, at, v >> 16);
    put16(b, at + 2, v & 0xffff);
}

// The table directory entry of a tag.
size_t entry(const Bytes& b, const char* tag) {
    // The table count is at byte 4 and the 16-byte records start at byte 12, so the third record
    // (i = 2) is at 44. In a record the tag comes first, the table's offset is at +8 and its
    // length at +12.
    for (size_t i = 0; i < u16(b, 4); ++i)
        if (std::equal(tag, tag + 4, b.begin() + static_cast<long>(12 + 16 * i))) return 12 + 16 * i;
    // This marks the test as failed but does not stop it; the caller goes on with offset 0.
    ADD_FAILURE() << "no table " << tag;
    return 0;
}
// The offset in the record counts from the start of the file.
size_t tableAt(const Bytes& b, const char* tag) { return u32(b, entry(b, tag) + 8); }

// The loca table gives each glyph's offset within glyf. The long format, marked by 1 at head + 50,
// stores it in 32 bits; the short one stores half of it in 16, so a stored 50 means byte 100. The
// glyph count itself is a valid argument, because loca has one extra entry that marks the end of
// the last glyph.
size_t glyphAt(const Bytes& b, unsigned glyph) {
    const size_t loca = tableAt(b, "loca");
    const bool longOffsets = u16(b, tableAt(b, "head") + 50) == 1;
    return tableAt(b, "glyf") + (longOffsets ? u32(b, loca + 4 * glyph) : 2 * size_t(u16(b, loca + 2 * glyph)));
}

// Composite glyphs of the font (their first part's glyph index sits 12 bytes in).
std::vector<unsigned> composites(const Bytes& b) {
    std::vector<unsigned> found;
    const unsigned glyphs = u16(b, tableAt(b, "maxp") + 4);
    // Equal neighbouring offsets mean an empty glyph, which has no header to read. Otherwise the
    // glyph starts with its signed contour count, and a negative count marks a composite.
    for (unsigned g = 0; g < glyphs; ++g)
        if (glyphAt(b, g) != glyphAt(b, g + 1) && static_cast<int16_t>(u16(b, glyphAt(b, g))) < 0) found.push_back(g);
    return found;
}

// The first simple glyph with a point, after the empty and the notdef ones.
unsigned simpleGlyph(const Bytes& b) {
    // The loop has no upper limit, so it relies on the font having a simple glyph.
    for (unsigned g = 1;; ++g)
        if (glyphAt(b, g) != glyphAt(b, g + 1) && static_cast<int16_t>(u16(b, glyphAt(b, g))) > 0) return g;
}

TEST(FontCheck, TheShippedFontPasses) {
    const Bytes font = shippedFont();
    // Catches a missing or truncated file here, before the fault check is asked about it.
    ASSERT_GT(font.size(), 100000u);
    EXPECT_EQ(cv::fontFault(font.data(), font.size()), "");
}

TEST(FontCheck, DamagedFontsAreRefusedWithTheirFault) {
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
        const char* fault;
    };
    // Each case pairs one kind of damage with a piece of the message it must cause. The wrapping
    // length guards against 32-bit sums: an offset of 1000 plus 0xffffffff would come to 999 and
    // seem to fit.
    const Case cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }, "shorter than a font header"},
        {"not a font", [](Bytes& b) { b.assign(64, 'x'); }, "not a TrueType font"},
        {"cut inside the directory", [](Bytes& b) { b.resize(40); }, "table directory runs past"},
        {"cut in half", [](Bytes& b) { b.resize(b.size() / 2); }, "a table runs past the end"},
        {"table offset past the end", [](Bytes& b) { put32(b, entry(b, "glyf") + 8, uint32_t(b.size())); },
         "a table runs past the end"},
        {"table length wraps", [](Bytes& b) { put32(b, entry(b, "cmap") + 12, 0xffffffffu); },
         "a table runs past the end"},
        {"no head table", [](Bytes& b) { b[entry(b, "head")] = 'x'; }, "head table is missing"},
        {"zero units per em", [](Bytes& b) { put16(b, tableAt(b, "head") + 18, 0); }, "units per em"},
        {"more glyphs than loca holds", [](Bytes& b) { put16(b, tableAt(b, "maxp") + 4, 0xffff); },
         "hmtx table is short"},
        {"no long metrics", [](Bytes& b) { put16(b, tableAt(b, "hhea") + 34, 0); }, "horizontal metrics count"},
        {"cmap subtable offset outside",
         [](Bytes& b) {
             // The cmap table has a 4-byte header with the record count at +2, then 8-byte records
             // that hold the subtable offset at +4. With three records the last is at cmap + 20.
             const size_t cmap = tableAt(b, "cmap"), last = cmap + 4 + 8 * (u16(b, cmap + 2) - 1);
             put32(b, last + 4, 0x7fffffff);  // the last Unicode subtable is the one read
         },
         "cmap subtable lies outside"},
        {"an unused cmap subtable offset outside",
         [](Bytes& b) { put32(b, tableAt(b, "cmap") + 4 + 4, 0x80000000u); },  // the first is not the one read
         "cmap subtable lies outside"},
        {"cmap maps past the glyphs",
         [](Bytes& b) {
             const size_t cmap = tableAt(b, "cmap"), last = cmap + 4 + 8 * (u16(b, cmap + 2) - 1);
             // The subtable offset counts from the start of cmap. The 16 skips the header of a
             // format 12 subtable, whose groups hold first character, last character and first
             // glyph, four bytes each.
             const size_t groups = cmap + u32(b, last + 4) + 16;
             put32(b, groups + 8, 0xfff0);  // the first group's first glyph
         },
         "maps to a glyph that does not exist"},
        {"loca goes backwards", [](Bytes& b) { put16(b, tableAt(b, "loca") + 2 * 5, 0xffff); },
         "loca offsets go backwards"},
        {"glyph point outside its box",
         [](Bytes& b) {
             const size_t g = glyphAt(b, simpleGlyph(b));
             // The box is now zero units wide, so an outline with any width must leave it.
             put16(b, g + 6, u16(b, g + 2));  // xMax = xMin
         },
         "outline leaves its box"},
        {"glyph flags cut short",
         [](Bytes& b) {
             const size_t g = glyphAt(b, simpleGlyph(b));
             const size_t contours = u16(b, g);
             // The array of contour end points starts after the 10-byte glyph header, two bytes
             // each, so with two contours the last entry is at g + 12. An end point of 0xfffe
             // claims 65535 points.
             put16(b, g + 10 + 2 * contours - 2, 0xfffe);  // the last contour ends far beyond the data
         },
         "run past the glyph"},
        {"composite contains itself",
         [](Bytes& b) {
             const unsigned g = composites(b).at(0);
             // The glyph now names itself as its first part, which would recurse without end if
             // followed.
             put16(b, glyphAt(b, g) + 12, g);
         },
         "contains itself"},
        {"composites nest deep",
         [](Bytes& b) {
             const std::vector<unsigned> chain = composites(b);
             // Keeps chain[i + 1] in range below. On failure it leaves only this lambda, and the
             // loop over the cases goes on with an undamaged font.
             ASSERT_GT(chain.size(), 12u);
             // Eleven links, from chain[0] to chain[11], put twelve composites one inside another.
             // No glyph repeats, so this is depth without a cycle.
             for (size_t i = 0; i + 1 < 12; ++i) put16(b, glyphAt(b, chain[i]) + 12, chain[i + 1]);
         },
         "nest too deep"},
        {"composite part that does not exist", [](Bytes& b) { put16(b, glyphAt(b, composites(b).at(0)) + 12, 0xfff0); },
         "names a glyph that does not exist"},
        {"kern pair with a glyph that does not exist", [](Bytes& b) { put16(b, tableAt(b, "kern") + 18, 0x9000); },
         "kern pairs name a glyph"},
        {"kern pairs past the table", [](Bytes& b) { put16(b, tableAt(b, "kern") + 10, 0xffff); },
         "kern pairs run past"},
    };
    for (const Case& c : cases) {
        Bytes font = shippedFont();
        c.damage(font);
        // Only part of the message is compared, so the wording around it may change.
        EXPECT_NE(cv::fontFault(font.data(), font.size()).find(c.fault), std::string::npos)
            << c.name << ": " << cv::fontFault(font.data(), font.size());
        std::string fault;
        // Loading must refuse the same bytes, not just the check on its own.
        EXPECT_EQ(cv::Font::fromBytes("damaged", font, fault), nullptr) << c.name;
    }
}

TEST(FontCheck, KerningComesFromTheKernTable) {
    std::string fault;
    const auto font = cv::Font::fromBytes("verdana", shippedFont(), fault);
    ASSERT_NE(font, nullptr) << fault;
    // A and V slope alike and are drawn closer together, so their kerning is negative. Only the
    // sign is tested.
    EXPECT_LT(font->kerning(font->glyphIndex('A'), font->glyphIndex('V'), 1.0f), 0.0f);
}

TEST_F(GuiTest, ADamagedFontFileIsLoggedOnceAndStandsForTheDefaultFont) {
    // Taken before the content folder changes, because the temporary folder will hold only the
    // damaged file.
    const cv::Font* shipped = cv::Fonts::defaultFont();
    ASSERT_NE(shipped, nullptr);
    TempDir content;
    std::filesystem::create_directories(content.file("fonts"));
    Bytes damaged = shippedFont();
    // The header and table directory at the front survive the cut, but tables further on are lost.
    damaged.resize(damaged.size() / 3);
    std::ofstream(content.file("fonts/font-check-cut.ttf"), std::ios::binary)
        .write(reinterpret_cast<const char*>(damaged.data()), static_cast<long>(damaged.size()));
    ASSERT_TRUE(engine.scenes().setContentDir(content.file("")));

    // Drops earlier lines so that the count below covers just the two lookups.
    cv::Log::clear();
    EXPECT_EQ(cv::Fonts::find("font-check-cut"), shipped);
    // The second lookup must give the same font without logging the damage again.
    EXPECT_EQ(cv::Fonts::find("font-check-cut"), shipped);
    ASSERT_EQ(cv::Log::lines().size(), 1u);
    const std::string& line = cv::Log::lines().front().text;
    EXPECT_EQ(cv::Log::lines().front().level, cv::LogLevel::Error);
    EXPECT_NE(line.find("font \"font-check-cut\""), std::string::npos) << line;
    EXPECT_NE(line.find("is damaged"), std::string::npos) << line;
    EXPECT_NE(line.find("using \"verdana\" instead"), std::string::npos) << line;
    // A font with no file gives null, unlike a damaged one, which gets the default. This comes
    // after the line count, so nothing it logs can upset that.
    EXPECT_EQ(cv::Fonts::find("font-check-missing"), nullptr);
}

}  // namespace
