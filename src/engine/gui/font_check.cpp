/*
 * Walks the file's tables in a fixed order and stops at the first fault, which travels as an
 * exception from need to fontFault and comes back as text. The byte readers do no bounds checks,
 * so a range has to be proven before it is read, and later steps lean on earlier ones. The table
 * directory comes first, then the glyph count and loca format, then cmap and loca, whose results
 * let glyph index the outlines. Glyph measurements are cached in reach_, so composite glyphs build
 * on parts already walked.
 */
#include "engine/gui/font_check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace cv {
namespace {

constexpr int kMaxCompositeDepth = 8;        // stb_truetype follows composite parts by recursion
constexpr long kMaxGlyphVertices = 1 << 17;  // after composite parts are expanded
constexpr float kCompositeSlack = 1.0f;      // font units a scaled composite part may round out of its box

// Thrown by need and caught in fontFault. It is not a std::exception, and other exceptions, such
// as a failed allocation, pass through that catch.
struct Fault {
    std::string what;
};

// The condition is evaluated before the call, so a read inside it must already be in range or be
// guarded by a short circuit.
void need(bool ok, const char* what) {
    if (!ok) throw Fault{what};
}

// Where a glyph's outline reaches, in font units, and how much it holds.
struct Reach {
    // While this is true the box holds no point. The first add sets both corners to that point, so
    // an outline around (500, 700) does not get stretched to the origin.
    bool empty = true;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // An allowance rather than an exact count: outline sets it and composite sums it over the
    // parts.
    long vertices = 0;
    int depth = 0;  // composite nesting below this glyph
    void add(float x, float y) {
        if (empty) {
            x0 = x1 = x;
            y0 = y1 = y;
            empty = false;
        }
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
};

class FontCheck {
public:
    // The bytes are borrowed, so they must outlive the check.
    FontCheck(const unsigned char* data, size_t size) : data_(data), size_(size) {}

    void run() {
        need(size_ >= 12, "the file is shorter than a font header");
        const uint32_t version = u32(0);
        need(version == 0x00010000 || version == 0x74727565,
             "not a TrueType font (collections and CFF outlines are not read)");
        const size_t tables = u16(4);
        // Proves the directory readable before its entries are used. With 10 tables it takes 12 +
        // 160 = 172 bytes.
        need(within(12, 16 * tables), "the table directory runs past the end of the file");
        for (size_t i = 0; i < tables; ++i)
            need(within(u32(12 + 16 * i + 8), u32(12 + 16 * i + 12)), "a table runs past the end of the file");

        const Table head = table("head"), maxp = table("maxp"), hhea = table("hhea"), hmtx = table("hmtx");
        cmap_ = table("cmap");
        loca_ = table("loca");
        glyf_ = table("glyf");
        need(head.length >= 54, "the head table is missing or short");
        need(maxp.length >= 6, "the maxp table is missing or short");
        need(hhea.length >= 36, "the hhea table is missing or short");
        // The three tables above need no such test, since an absent one has length 0 and fails its
        // length check.
        need(hmtx.offset && cmap_.offset && loca_.offset && glyf_.offset, "a table TrueType needs is missing");
        // The minimum lengths tested above cover the fixed offsets read from here on: 18 and 50 in
        // head, 4 in maxp and 34 in hhea.
        const unsigned unitsPerEm = u16(head.offset + 18);
        need(unitsPerEm >= 16 && unitsPerEm <= 16384, "units per em outside 16 to 16384");
        locaFormat_ = s16(head.offset + 50);
        need(locaFormat_ == 0 || locaFormat_ == 1, "unknown loca format");
        glyphs_ = u16(maxp.offset + 4);
        need(glyphs_ > 0, "the font has no glyphs");

        const size_t longMetrics = u16(hhea.offset + 34);
        need(longMetrics >= 1 && longMetrics <= glyphs_, "the horizontal metrics count is out of range");
        // The first longMetrics glyphs take 4 bytes and the rest 2. With 100 glyphs and 98 long
        // entries that is 392 + 4 = 396 bytes.
        need(hmtx.length >= 4 * longMetrics + 2 * (glyphs_ - longMetrics), "the hmtx table is short");

        // Needs glyphs_, which bounds the glyph ids. checkLoca in turn must pass before glyph uses
        // the loca offsets.
        checkCmap();
        checkLoca();
        reach_.assign(glyphs_, std::nullopt);
        visiting_.assign(glyphs_, false);
        for (unsigned g = 0; g < glyphs_; ++g) glyph(g, 0);
        checkKern(table("kern"));
    }

private:
    struct Table {
        size_t offset = 0, length = 0;
    };

    // Comparing n with the remaining space avoids an overflow in at + n, and the first test keeps
    // size_ - at from wrapping. With size 100, at 90 and n 20, only 10 bytes remain, so the result
    // is false.
    bool within(size_t at, size_t n) const { return at <= size_ && n <= size_ - at; }
    unsigned u8(size_t at) const { return data_[at]; }
    // Big-endian, whatever the host's byte order: the bytes 01 02 give 258. The caller must have
    // shown that both bytes exist.
    unsigned u16(size_t at) const { return unsigned(data_[at]) << 8 | data_[at + 1]; }
    int s16(size_t at) const { return static_cast<int16_t>(u16(at)); }
    uint32_t u32(size_t at) const { return uint32_t(u16(at)) << 16 | u16(at + 2); }

    // The first entry of the tag, as stb_truetype finds it; offset 0 means missing there too.
    Table table(const char* tag) const {
        // Relies on run having checked the directory's extent, and the extents of the tables it
        // lists, before the first call.
        for (size_t i = 0, n = u16(4); i < n; ++i) {
            const size_t at = 12 + 16 * i;
            if (std::equal(tag, tag + 4, data_ + at)) return {u32(at + 8), u32(at + 12)};
        }
        return {};
    }

    // The subtable stb_truetype picks: the last Unicode one in the list.
    void checkCmap() {
        const size_t base = cmap_.offset, end = base + cmap_.length;
        need(cmap_.length >= 4, "the cmap table is short");
        const size_t records = u16(base + 2);
        need(4 + 8 * records <= cmap_.length, "the cmap list runs past its table");
        // Zero can stand for none, because a record starts at least 4 bytes after base.
        size_t chosen = 0;
        for (size_t i = 0; i < records; ++i) {
            const size_t r = base + 4 + 8 * i;
            const unsigned platform = u16(r), encoding = u16(r + 2);
            if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
                // stb_truetype reads the offset of each of these, not only of the one it keeps.
                need(u32(r + 4) < cmap_.length, "the cmap subtable lies outside its table");
                chosen = r;
            }
        }
        need(chosen != 0, "the cmap has no Unicode subtable");
        const uint32_t at = u32(chosen + 4);
        // The test in the loop proved just the first byte of the subtable. The format and the
        // field after it need four.
        need(size_t(at) + 4 <= cmap_.length, "the cmap subtable lies outside its table");
        const size_t sub = base + at, room = end - sub;
        switch (u16(sub)) {
        case 0: {
            // The subtable's own length, header included. The glyph ids are single bytes from
            // offset 6 on, so a length of 262 gives 256 of them.
            const size_t bytes = u16(sub + 2);
            need(bytes <= room, "cmap format 0 runs past its table");
            for (size_t i = 6; i < bytes; ++i) glyphId(u8(sub + i));
            break;
        }
        case 6: {
            need(room >= 10, "cmap format 6 is short");
            const size_t count = u16(sub + 8);
            need(10 + 2 * count <= room, "cmap format 6 runs past its table");
            for (size_t i = 0; i < count; ++i) glyphId(u16(sub + 10 + 2 * i));
            break;
        }
        case 4: checkCmap4(sub, room); break;
        case 12:
        case 13: checkCmap12(sub, room, u16(sub) == 13); break;
        default: throw Fault{"the cmap subtable has a format that is not read"};
        }
    }

    // Segments with the search fields stb_truetype's binary search relies on; every code point of
    // every segment maps to a glyph that exists.
    void checkCmap4(size_t sub, size_t room) {
        need(room >= 14, "cmap format 4 is short");
        const unsigned segX2 = u16(sub + 6), segs = segX2 / 2;
        need(segs > 0 && segX2 % 2 == 0, "cmap format 4 has a bad segment count");
        // 14 header bytes, four arrays of 2 bytes per segment, and 2 bytes between the end codes
        // and the start codes.
        need(16 + 8 * size_t(segs) <= room, "cmap format 4 runs past its table");
        // Finds the largest power of two that is not above segs. For 39 segments range is 32 and
        // selector 5, so the three stored fields must be 64, 5 and 78 - 64 = 14.
        unsigned range = 1, selector = 0;
        while (range * 2 <= segs) {
            range *= 2;
            ++selector;
        }
        need(u16(sub + 8) == 2 * range && u16(sub + 10) == selector && u16(sub + 12) == segX2 - 2 * range,
             "cmap format 4 has wrong search fields");
        const size_t ends = sub + 14, starts = ends + segX2 + 2, deltas = starts + segX2, offsets = deltas + segX2;
        // Starts below zero so that the first segment may begin at code point 0. Because segments
        // must not overlap, the inner loop runs at most 65536 times over the whole table.
        long previousEnd = -1;
        for (size_t i = 0; i < segs; ++i) {
            const unsigned first = u16(starts + 2 * i), last = u16(ends + 2 * i);
            need(first <= last && long(first) > previousEnd, "cmap format 4 segments overlap or are out of order");
            previousEnd = last;
            const unsigned rangeOffset = u16(offsets + 2 * i), delta = u16(deltas + 2 * i);
            for (unsigned c = first; c <= last; ++c) {
                if (rangeOffset == 0) {
                    // The sum wraps at 16 bits, which lets a delta act as a negative number: code
                    // point 65 with delta 65500 gives 65565, which wraps to glyph 29.
                    glyphId((c + delta) & 0xffff);
                } else {
                    // The range offset counts from the position of its own field, not from the
                    // start of the subtable, hence the 2 * i.
                    const size_t at = offsets + 2 * i + rangeOffset + 2 * size_t(c - first);
                    need(at + 2 <= sub + room, "cmap format 4 glyph list runs past its table");
                    glyphId(u16(at));
                }
            }
        }
    }

    void checkCmap12(size_t sub, size_t room, bool oneGlyphPerGroup) {
        need(room >= 16, "cmap format 12 is short");
        // Held in 64 bits so that 12 * groups cannot overflow for a count read from the file.
        const uint64_t groups = u32(sub + 12);
        need(16 + 12 * groups <= room, "cmap format 12 runs past its table");
        int64_t previousEnd = -1;
        for (size_t i = 0; i < groups; ++i) {
            const size_t g = sub + 16 + 12 * i;
            const uint32_t first = u32(g), last = u32(g + 4), glyph = u32(g + 8);
            need(first <= last && last <= 0x10ffff && int64_t(first) > previousEnd,
                 "cmap format 12 groups overlap or are out of order");
            previousEnd = last;
            // Glyph ids rise with the code points, so testing the last one covers the group
            // without a loop. Code points 32 to 126 starting at glyph 3 end at glyph 97. With
            // oneGlyphPerGroup the group shares a single glyph.
            need(uint64_t(glyph) + (oneGlyphPerGroup ? 0 : last - first) < glyphs_,
                 "the cmap maps to a glyph that does not exist");
        }
    }

    void glyphId(unsigned id) const { need(id < glyphs_, "the cmap maps to a glyph that does not exist"); }

    size_t locaEntry(size_t g) const {
        // The short format stores half the offset, so an entry of 256 means byte 512.
        return locaFormat_ == 0 ? size_t(u16(loca_.offset + 2 * g)) * 2 : u32(loca_.offset + 4 * g);
    }

    void checkLoca() {
        need(loca_.length >= (glyphs_ + 1) * (locaFormat_ == 0 ? 2u : 4u), "the loca table is short");
        // Entry g + 1 is the end of glyph g, which is why the table holds one entry more than
        // there are glyphs. Rising offsets, with the last inside glyf, keep every glyph inside
        // that table.
        for (size_t g = 0; g < glyphs_; ++g) need(locaEntry(g) <= locaEntry(g + 1), "the loca offsets go backwards");
        need(locaEntry(glyphs_) <= glyf_.length, "a glyph runs past the glyf table");
    }

    // level: how deep inside composite glyphs this one is reached.
    const Reach& glyph(unsigned g, int level) {
        // The cache keeps shared parts from being walked again. The returned reference stays valid
        // because reach_ gets its full size before the first call.
        if (reach_[g]) return *reach_[g];
        need(level <= kMaxCompositeDepth, "composite glyphs nest too deep");
        // Set while the glyph is on the current chain of parts, so meeting it again means a cycle.
        need(!visiting_[g], "a composite glyph contains itself");
        visiting_[g] = true;
        Reach reach;
        const size_t begin = glyf_.offset + locaEntry(g), end = glyf_.offset + locaEntry(g + 1);
        // Equal offsets mean a glyph without an outline, such as a space. It is accepted and stays
        // empty.
        if (begin != end) {
            need(end - begin >= 10, "a glyph is shorter than its header");
            const int contours = s16(begin);
            const int x0 = s16(begin + 2), y0 = s16(begin + 4), x1 = s16(begin + 6), y1 = s16(begin + 8);
            need(x0 <= x1 && y0 <= y1, "a glyph's box is upside down");
            if (contours > 0) reach = outline(begin, end, contours);
            if (contours < 0) reach = composite(begin, end, level);
            const float slack = contours < 0 ? kCompositeSlack : 0.0f;
            need(reach.empty || (reach.x0 >= x0 - slack && reach.x1 <= x1 + slack && reach.y0 >= y0 - slack &&
                                 reach.y1 <= y1 + slack),
                 "a glyph's outline leaves its box");
        }
        visiting_[g] = false;
        reach_[g] = reach;
        return *reach_[g];
    }

    // A simple glyph, read as stb_truetype reads it: end points, instructions, flags, x, y.
    Reach outline(size_t begin, size_t end, int contours) {
        size_t p = begin + 10;
        need(p + 2 * size_t(contours) + 2 <= end, "a glyph's contour list runs past the glyph");
        std::vector<unsigned> lasts(static_cast<size_t>(contours));
        for (int c = 0; c < contours; ++c) {
            lasts[c] = u16(p + 2 * c);
            // Strictly rising end points make the last one the highest point index, from which the
            // point count follows.
            need(c == 0 || lasts[c] > lasts[c - 1], "a glyph's contours are out of order");
        }
        p += 2 * size_t(contours);
        // Skips the instructions and their 2-byte length, which the extra 2 in the check above
        // made readable.
        p += 2 + u16(p);
        need(p <= end, "a glyph's instructions run past the glyph");
        const size_t points = lasts.back() + 1;
        std::vector<unsigned char> flags(points);
        // A flag with bit 8 is followed by a count of further copies: the bytes 9, 3 describe four
        // points. Copies beyond the last point are dropped when the loop ends.
        for (size_t i = 0, repeat = 0; i < points; ++i) {
            if (repeat == 0) {
                need(p < end, "a glyph's flags run past the glyph");
                flags[i] = data_[p++];
                if (flags[i] & 8) {
                    need(p < end, "a glyph's flags run past the glyph");
                    repeat = data_[p++];
                }
            } else {
                flags[i] = flags[i - 1];
                --repeat;
            }
        }
        std::vector<long> xs(points), ys(points);
        // The y values begin where the x values stop, so p is passed by reference and this order
        // matters.
        coordinates(flags, 2, 16, p, end, xs);
        coordinates(flags, 4, 32, p, end, ys);
        Reach reach;
        for (size_t i = 0; i < points; ++i) reach.add(float(xs[i]), float(ys[i]));
        // stb_truetype looks one point ahead when a contour starts off the curve.
        for (int c = 0; c < contours; ++c) {
            const unsigned first = c == 0 ? 0 : lasts[c - 1] + 1;
            need((flags[first] & 1) || lasts[c] > first, "a glyph has a contour of one control point");
        }
        // Two extra per contour: 40 points in 2 contours count as 44.
        reach.vertices = long(points) + 2 * contours;
        return reach;
    }

    // Decodes one axis, stored as differences from the previous point. With shortBit the
    // difference is one byte and sameBit makes it positive; without shortBit, sameBit means no
    // change and no bytes. From 100, a short 30 with sameBit clear gives 70.
    void coordinates(const std::vector<unsigned char>& flags, unsigned shortBit, unsigned sameBit, size_t& p,
                     size_t end, std::vector<long>& out) const {
        long value = 0;
        for (size_t i = 0; i < flags.size(); ++i) {
            if (flags[i] & shortBit) {
                need(p < end, "a glyph's points run past the glyph");
                const long d = data_[p++];
                value += (flags[i] & sameBit) ? d : -d;
            } else if (!(flags[i] & sameBit)) {
                need(p + 2 <= end, "a glyph's points run past the glyph");
                value += s16(p);
                p += 2;
            }
            need(value >= -32768 && value <= 32767, "a glyph's point lies outside the coordinate range");
            out[i] = value;
        }
    }

    // A composite glyph: parts placed by offsets and an optional scale or 2x2 matrix, with stb_truetype's
    // own arithmetic, so that the transformed outline fits its coordinate type and box.
    Reach composite(size_t begin, size_t end, int level) {
        Reach reach;
        size_t p = begin + 10;
        for (bool more = true; more;) {
            need(p + 4 <= end, "a composite glyph runs past the glyph");
            const unsigned flags = u16(p), part = u16(p + 2);
            p += 4;
            need(flags & 2, "a composite glyph places a part by point numbers");
            // The first four values are the matrix, starting as the identity, and the last two are
            // the offset.
            float m[6] = {1, 0, 0, 1, 0, 0};
            const size_t args = (flags & 1) ? 4 : 2;
            need(p + args <= end, "a composite glyph runs past the glyph");
            m[4] = float((flags & 1) ? s16(p) : static_cast<int8_t>(data_[p]));
            m[5] = float((flags & 1) ? s16(p + 2) : static_cast<int8_t>(data_[p + 1]));
            p += args;
            const size_t scales = (flags & 8) ? 1 : (flags & 64) ? 2 : (flags & 128) ? 4 : 0;
            need(p + 2 * scales <= end, "a composite glyph runs past the glyph");
            // Scales are fixed point with 14 fraction bits, so 8192 means 0.5. A single scale
            // serves both axes.
            if (scales == 1) m[0] = m[3] = float(s16(p)) / 16384.0f;
            if (scales == 2) m[0] = float(s16(p)) / 16384.0f, m[3] = float(s16(p + 2)) / 16384.0f;
            if (scales == 4)
                for (int k = 0; k < 4; ++k) m[k] = float(s16(p + 2 * size_t(k))) / 16384.0f;
            p += 2 * scales;
            // Set before the continue below, which would otherwise repeat the loop on a stale
            // flag.
            more = flags & 32;

            need(part < glyphs_, "a composite glyph names a glyph that does not exist");
            const Reach inner = glyph(part, level + 1);
            // A cached part returns before glyph tests its level, so the depth is tested here too.
            // A part of depth 8 measured earlier would make this glyph 9 deep.
            need(inner.depth + 1 <= kMaxCompositeDepth, "composite glyphs nest too deep");
            reach.depth = std::max(reach.depth, inner.depth + 1);
            if (inner.empty) continue;
            reach.vertices += inner.vertices;
            // The cache makes nested parts cheap to check but not to expand: ten parts on each of
            // eight levels would be 10^8 copies.
            need(reach.vertices <= kMaxGlyphVertices, "a composite glyph expands to too many points");
            // The row lengths multiply the offset as well as the point. With scale 0.5, x 100 and
            // offset 20, tx is 0.5 * (50 + 20) = 35.
            const float sx = std::sqrt(m[0] * m[0] + m[1] * m[1]), sy = std::sqrt(m[2] * m[2] + m[3] * m[3]);
            // The transform is linear plus an offset, so the extremes of the box fall on its
            // corners and four points suffice.
            for (float x : {inner.x0, inner.x1})
                for (float y : {inner.y0, inner.y1}) {
                    const float tx = sx * (m[0] * x + m[2] * y + m[4]), ty = sy * (m[1] * x + m[3] * y + m[5]);
                    need(std::abs(tx) < 32767 && std::abs(ty) < 32767,
                         "a composite glyph's point lies outside the coordinate range");
                    reach.add(tx, ty);
                }
        }
        return reach;
    }

    // stb_truetype reads only the first subtable, and only when it is horizontal.
    void checkKern(const Table& kern) const {
        // Kerning is optional, so a font without this table passes.
        if (!kern.offset) return;
        need(kern.length >= 4, "the kern table is short");
        if (u16(kern.offset + 2) < 1) return;
        need(kern.length >= 18, "the kern table is short");
        if (u16(kern.offset + 8) != 1) return;
        const size_t pairs = u16(kern.offset + 10);
        need(18 + 6 * pairs <= kern.length, "the kern pairs run past their table");
        // stb_truetype looks a pair up as (first << 16 | second) in a signed int.
        need(glyphs_ <= 0x8000, "kerning in a font of more than 32768 glyphs is not read");
        for (size_t i = 0; i < pairs; ++i) {
            const size_t at = kern.offset + 18 + 6 * i;
            need(u16(at) < glyphs_ && u16(at + 2) < glyphs_, "the kern pairs name a glyph that does not exist");
        }
    }

    const unsigned char* data_;
    size_t size_;
    Table cmap_, loca_, glyf_;
    int locaFormat_ = 0;
    unsigned glyphs_ = 0;
    // Indexed by glyph; nullopt means not measured yet, which differs from a measured glyph that
    // is empty.
    std::vector<std::optional<Reach>> reach_;
    std::vector<bool> visiting_;
};

}  // namespace

std::string fontFault(const unsigned char* data, size_t size) {
    try {
        FontCheck(data, size).run();
        return {};
    } catch (const Fault& fault) {
        return fault.what;
    }
}

}  // namespace cv
