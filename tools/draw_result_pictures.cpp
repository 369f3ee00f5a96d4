// Draws the pictures of the level complete, level failed, game won and pause screens into
// content/textures as PNG files: panels, buttons with icons, medals, stars, cracked glass and
// captions in the game font (content/fonts/verdana.ttf). Run tools/draw_result_pictures.sh
// after changing a description; the output is the same on every run.
#include <stb_image_write.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Components run from 0 to 1. Drawing calls take straight colours, while Picture stores the same
// struct with r, g and b already multiplied by a.
struct Colour {
    float r, g, b, a = 1;
};

// Takes 0xRRGGBB with the alpha apart: 0xf4c430 gives 244/255, 196/255 and 48/255, about 0.96,
// 0.77 and 0.19.
Colour hex(unsigned rgb, float a = 1) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

using Inside = std::function<bool(float x, float y)>;  // picture coordinates, y down

// --- shapes ---

Inside roundBox(float x0, float y0, float x1, float y1, float r) {
    // The captures are copies, so the returned test stays valid after the arguments are gone.
    return [=](float x, float y) {
        if (x < x0 || x > x1 || y < y0 || y > y1) return false;
        // Finds the nearest point of the box shrunk by r and requires it to be within r, which
        // rounds the corners and keeps the sides straight. In a box 0,0 to 100,50 with r 10, the
        // point (2,2) goes to (10,10) and fails with 128 > 100, while (2,25) passes with 64. r
        // must not exceed half of either side, or std::clamp gets its limits in the wrong order.
        const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    };
}

Inside circle(float cx, float cy, float r) {
    return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

Inside ring(float cx, float cy, float r0, float r1) {
    return [=](float x, float y) {
        const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        // Compares squared distances, so no square root is needed; both edges belong to the ring.
        return d >= r0 * r0 && d <= r1 * r1;
    };
}

// An arc of a ring from start to end degrees (0 to the right, growing clockwise on the picture).
Inside arc(float cx, float cy, float r0, float r1, float start, float end) {
    return [=](float x, float y) {
        const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        if (d < r0 * r0 || d > r1 * r1) return false;
        // With y pointing down, atan2 grows clockwise as seen. Its negative half is moved up by
        // 360 so that angles compare in 0 to 360: straight up is -90 and becomes 270.
        float a = std::atan2(y - cy, x - cx) * 180.0f / 3.14159265f;
        if (a < 0) a += 360;
        // A start greater than the end means the arc passes through 0. From 300 to 230 it covers
        // 290 degrees and leaves a gap between 230 and 300.
        return start <= end ? a >= start && a <= end : a >= start || a <= end;
    };
}

// Counts how many edges lie to the right of the point and flips hit at each crossing, so an odd
// count means inside. An edge is used when its ends lie on different sides of y, which also keeps
// the divisor from being zero on level edges. An empty list gives false.
Inside polygon(std::vector<std::pair<float, float>> p) {
    return [p](float x, float y) {
        bool hit = false;
        for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
            if ((p[i].second > y) != (p[j].second > y) &&
                x < (p[j].first - p[i].first) * (y - p[i].second) / (p[j].second - p[i].second) + p[i].first)
                hit = !hit;
        return hit;
    };
}

// A thick segment with round ends.
Inside line(float ax, float ay, float bx, float by, float width) {
    return [=](float x, float y) {
        const float dx = bx - ax, dy = by - ay;
        // Projects the point on the segment and clamps to its ends, which is what makes the ends
        // round. The two ends must differ, because the squared length is the divisor.
        const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        const float px = ax + t * dx - x, py = ay + t * dy - y;
        // Half the width is the reach on either side, hence width squared over 4.
        return px * px + py * py <= width * width / 4;
    };
}

Inside star(float cx, float cy, float outer, float inner) {
    std::vector<std::pair<float, float>> p;
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, alternate between the outer and inner radius. The first
        // is at -90 degrees, so one tip points straight up.
        const float a = (-90 + i * 36) * 3.14159265f / 180, r = i % 2 ? inner : outer;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return polygon(p);
}

// --- the game font ---

class Font {
public:
    explicit Font(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        data_.assign(std::istreambuf_iterator<char>(in), {});
        // A file that cannot be opened leaves data_ empty, so this test catches a missing font as
        // well as an unusable one. The program ends here, since the captions cannot be drawn
        // without it.
        if (data_.empty() || !stbtt_InitFont(&info_, data_.data(), 0)) {
            std::fprintf(stderr, "cannot read the font %s\n", path.c_str());
            std::exit(1);
        }
    }
    // Coverage 0..1 of a text line px pixels high, its left end at x0 and its baseline at base.
    std::vector<float> coverage(const std::string& text, float px, float x0, float base, int w, int h) const {
        // The result is a full w by h plane, row by row, so callers can index it with the same y *
        // w + x as the picture.
        std::vector<float> out(static_cast<size_t>(w * h), 0);
        const float scale = stbtt_ScaleForPixelHeight(&info_, px);
        float pen = x0;
        for (size_t i = 0; i < text.size(); ++i) {
            // Each byte is taken as one code point, so text must stay within ASCII; a UTF-8
            // sequence would come out as several glyphs. The cast stops high bytes from becoming
            // negative.
            const int c = static_cast<unsigned char>(text[i]);
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&info_, c, &advance, &bearing);
            int x0b, y0b, x1b, y1b;
            // Keeps the fraction of the pen position for the rasteriser: at 12.3 the glyph is
            // placed from pixel 12 and rendered 0.3 to the right. The box and the bitmap must get
            // the same shift, or their sizes may not match.
            const float sub = pen - std::floor(pen);
            stbtt_GetCodepointBitmapBoxSubpixel(&info_, c, scale, scale, sub, 0, &x0b, &y0b, &x1b, &y1b);
            const int gw = x1b - x0b, gh = y1b - y0b;
            // A space has an empty box, so it draws nothing and just moves the pen below.
            if (gw > 0 && gh > 0) {
                std::vector<unsigned char> glyph(static_cast<size_t>(gw * gh));
                stbtt_MakeCodepointBitmapSubpixel(&info_, glyph.data(), gw, gh, gw, scale, scale, sub, 0, c);
                const int ox = static_cast<int>(std::floor(pen)) + x0b, oy = static_cast<int>(std::lround(base)) + y0b;
                for (int y = 0; y < gh; ++y)
                    for (int x = 0; x < gw; ++x) {
                        const int tx = ox + x, ty = oy + y;
                        // Glyph parts outside the plane are dropped, so text that is too wide is
                        // cut off and does not write out of bounds.
                        if (tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
                        float& v = out[static_cast<size_t>(ty * w + tx)];
                        // Neighbouring glyph boxes can overlap, so coverage is added and capped at
                        // 1 instead of overwritten.
                        v = std::min(1.0f, v + glyph[static_cast<size_t>(y * gw + x)] / 255.0f);
                    }
            }
            // Advances and kerning come in font units and need the scale to become pixels. Kerning
            // looks at the next character, so the last one has none.
            pen += advance * scale;
            if (i + 1 < text.size())
                pen += scale * stbtt_GetCodepointKernAdvance(&info_, c, static_cast<unsigned char>(text[i + 1]));
        }
        return out;
    }
    // Sums the scaled advances without rasterising. Picture::text() takes half of this off the
    // centre to find the left end.
    float width(const std::string& text, float px) const {
        const float scale = stbtt_ScaleForPixelHeight(&info_, px);
        float pen = 0;
        for (unsigned char c : text) {
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&info_, c, &advance, &bearing);
            pen += advance * scale;
        }
        return pen;
    }
    // Height of the capitals above the baseline.
    float capHeight(float px) const { return 0.73f * px; }

private:
    // stbtt_fontinfo points into these bytes instead of copying them, so they must live,
    // unchanged, as long as info_ is used.
    std::vector<unsigned char> data_;
    stbtt_fontinfo info_{};
};

// --- pictures ---

class Picture {
public:
    // Starts fully transparent, so whatever no shape touches stays clear in the PNG.
    Picture(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w * h), Colour{0, 0, 0, 0}) {}
    int width() const { return w_; }
    int height() const { return h_; }

    // Paints a shape with 4 x 4 samples per pixel.
    void fill(const Inside& inside, Colour c) {
        fillBy(inside, [c](float, float) { return c; });
    }
    // Paints a shape with a colour that changes over the picture.
    void fillBy(const Inside& inside, const std::function<Colour(float x, float y)>& colour) {
        // Sixteen samples give coverage in steps of 1/16, which smooths the edges. They sit at
        // 0.125, 0.375, 0.625 and 0.875 of the pixel in both directions.
        constexpr int n = 4;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                int hits = 0;
                for (int sy = 0; sy < n; ++sy)
                    for (int sx = 0; sx < n; ++sx)
                        if (inside(x + (sx + 0.5f) / n, y + (sy + 0.5f) / n)) ++hits;
                // The colour is asked for once, at the pixel centre, and the hits scale its alpha:
                // 8 of 16 paint at half strength.
                if (hits) blend(x, y, colour(x + 0.5f, y + 0.5f), hits / float(n * n));
            }
    }
    // A text line centred on cx with its capitals centred on cy, with a dark outline.
    void text(const Font& font, const std::string& s, float px, float cx, float cy, Colour c, float outline = 0) {
        // The baseline is half a capital's height below cy. For 64 px text centred on 78, the
        // capitals are 46.72 high and the baseline is 101.36, which coverage() rounds to 101.
        const float x0 = cx - font.width(s, px) / 2, base = cy + font.capHeight(px) / 2;
        if (outline > 0) {
            const std::vector<float> cover = font.coverage(s, px, x0, base, w_, h_);
            // The outline: the text's coverage spread over a disc of the outline's radius.
            const int r = static_cast<int>(std::ceil(outline));
            // The outline goes down before the letters, so that they cover its inner part.
            for (int y = 0; y < h_; ++y)
                for (int x = 0; x < w_; ++x) {
                    float v = 0;
                    for (int dy = -r; dy <= r && v < 1; ++dy)
                        for (int dx = -r; dx <= r; ++dx) {
                            // Cuts the square of offsets down to a disc. With an outline of 6, the
                            // offset (6,0) passes with 36 and (5,4) fails with 41.
                            if (dx * dx + dy * dy > outline * outline) continue;
                            const int sx = x + dx, sy = y + dy;
                            // Takes the strongest coverage in reach, not the sum, so the outline
                            // stays as even as the glyph edges. Neighbours outside the picture are
                            // skipped.
                            if (sx >= 0 && sy >= 0 && sx < w_ && sy < h_) v = std::max(v, cover[static_cast<size_t>(sy * w_ + sx)]);
                        }
                    if (v > 0) blend(x, y, hex(0x1a1a24, 0.85f), v);
                }
        }
        const std::vector<float> cover = font.coverage(s, px, x0, base, w_, h_);
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x)
                if (float v = cover[static_cast<size_t>(y * w_ + x)]; v > 0) blend(x, y, c, v);
    }

    bool write(const std::string& path) const {
        std::vector<unsigned char> bytes(static_cast<size_t>(w_ * h_ * 4));
        for (size_t i = 0; i < px_.size(); ++i) {
            const Colour& p = px_[i];
            const float a = p.a;
            const auto byte = [](float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
            // PNG stores straight colours, so the alpha is divided out again; a clear pixel has
            // none to divide by and is written as black. White at half coverage is held as 0.5 and
            // leaves as 255 with alpha 128.
            bytes[i * 4 + 0] = byte(a > 0 ? p.r / a : 0);
            bytes[i * 4 + 1] = byte(a > 0 ? p.g / a : 0);
            bytes[i * 4 + 2] = byte(a > 0 ? p.b / a : 0);
            bytes[i * 4 + 3] = byte(a);
        }
        return stbi_write_png(path.c_str(), w_, h_, 4, bytes.data(), w_ * 4) != 0;
    }

private:
    // Source-over with premultiplied colours.
    void blend(int x, int y, Colour c, float coverage) {
        Colour& p = px_[static_cast<size_t>(y * w_ + x)];
        const float a = c.a * coverage;
        // c arrives straight and is multiplied by its alpha here, while p already is
        // premultiplied. Half-covered white over opaque black gives 0.5 grey with alpha 1. There
        // is no bounds check, so x and y must lie in the picture.
        p = {c.r * a + p.r * (1 - a), c.g * a + p.g * (1 - a), c.b * a + p.b * (1 - a), a + p.a * (1 - a)};
    }

    int w_, h_;
    std::vector<Colour> px_;  // premultiplied
};

Colour mix(Colour a, Colour b, float t) {
    // Clamping lets gradients pass a t outside 0 to 1; they then hold the end colour.
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

const Colour kWhite = hex(0xffffff);
const Colour kShadow = hex(0x000000, 0.35f);
const Colour kGold = hex(0xf4c430);
const Colour kCream = hex(0xfff3c4);

// Must be set before the first save(); main does so ahead of all drawing.
std::string g_out;
// Failed writes are counted, not fatal, so one run reports them all and main turns the count into
// the exit code.
int g_failures = 0;

void save(const Picture& p, const std::string& name) {
    const std::string path = g_out + "/" + name + ".png";
    if (!p.write(path)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        ++g_failures;
    }
}

// A sky-to-ground backdrop with soft hills and a road, tinted per screen.
void backdrop(const Font& font, const std::string& name, Colour top, Colour bottom, Colour hills,
              const std::string& title = "") {
    Picture p(1280, 800);
    // The shape accepts every point, so the backdrop is opaque throughout and the layers below are
    // painted over it from back to front.
    p.fillBy([](float, float) { return true; }, [&](float, float y) { return mix(top, bottom, y / 800); });
    // The far hills have their edge between y 520 and 600. The nearer ones, between 590 and 650,
    // are the same colour darkened by a quarter.
    p.fill([](float x, float y) { return y > 560 + 40 * std::sin(x / 170.0f); }, hills);
    p.fill([](float x, float y) { return y > 620 + 30 * std::sin(x / 230.0f + 1.3f); }, mix(hills, hex(0x000000), 0.25f));
    p.fill(polygon({{560, 800}, {720, 800}, {655, 600}, {625, 600}}), hex(0x3a3d42, 0.9f));
    for (int i = 0; i < 5; ++i) {
        // Lane marks start 40 apart and grow from 18 to 26 pixels towards the viewer; the last
        // ends at 796, just inside the 800 rows.
        const float y0 = 610 + i * 40.0f;
        p.fill(roundBox(637, y0, 643, y0 + 18 + i * 2.0f, 2), hex(0xf2e6a0, 0.9f));
    }
    if (!title.empty()) p.text(font, title, 72, 640, 110, kWhite, 6);
    save(p, name);
}

// A round button: a coloured disc with a rim and a shadow, and its icon.
// A round button filling its width, with clear rows below it (where its screen's neighbour
// stands close below), or a smaller one low in its square (where the neighbour is above).
void roundButton(const std::string& name, int size, Colour base, const std::function<void(Picture&, float, float, float)>& icon,
                 int extraBelow = 0, int clearAbove = 0) {
    Picture p(size, size + extraBelow);
    const float c = size / 2.0f, r = size / 2.0f - 4 - clearAbove / 2.0f, cy = c + clearAbove / 2.0f;
    p.fill(circle(c + 2, cy + 4, r), kShadow);
    p.fillBy(circle(c, cy, r), [&](float, float y) { return mix(mix(base, kWhite, 0.35f), base, (y - cy + r) / (2 * r)); });
    p.fill(ring(c, cy, r - 5, r), mix(base, hex(0x000000), 0.35f));
    icon(p, c, cy, r);
    save(p, name);
}

void homeIcon(Picture& p, float cx, float cy, float r) {
    const float s = r * 0.55f;
    p.fill(polygon({{cx - s * 1.1f, cy - s * 0.05f}, {cx, cy - s * 1.05f}, {cx + s * 1.1f, cy - s * 0.05f}}), kWhite);
    p.fill(roundBox(cx - s * 0.75f, cy - s * 0.15f, cx + s * 0.75f, cy + s * 0.9f, s * 0.08f), kWhite);
    // The door is painted in the blue that main passes as the base of both home buttons; change
    // them together.
    p.fill(roundBox(cx - s * 0.22f, cy + s * 0.3f, cx + s * 0.22f, cy + s * 0.9f, s * 0.05f), hex(0x2f6fb5));
}

void retryIcon(Picture& p, float cx, float cy, float r) {
    const float s = r * 0.55f;
    p.fill(arc(cx, cy, s * 0.62f, s * 0.95f, 300, 230), kWhite);
    // The arrowhead sits where the arc ends, so this angle must match the 230 above. The factor
    // 0.78 is about the middle of the band from 0.62 to 0.95.
    const float a = 230 * 3.14159265f / 180;
    const float ex = cx + s * 0.78f * std::cos(a), ey = cy + s * 0.78f * std::sin(a);
    p.fill(polygon({{ex - s * 0.45f, ey + s * 0.05f}, {ex + s * 0.35f, ey - s * 0.2f}, {ex + s * 0.05f, ey + s * 0.6f}}),
           kWhite);
}

void nextIcon(Picture& p, float cx, float cy, float r) {
    const float s = r * 0.5f;
    p.fill(polygon({{cx - s * 0.7f, cy - s}, {cx + s * 0.9f, cy}, {cx - s * 0.7f, cy + s}}), kWhite);
}

void gridIcon(Picture& p, float cx, float cy, float r) {
    const float s = r * 0.22f;
    for (int i = -1; i <= 1; i += 2)
        for (int j = -1; j <= 1; j += 2)
            p.fill(roundBox(cx + i * s * 1.15f - s, cy + j * s * 1.15f - s, cx + i * s * 1.15f + s, cy + j * s * 1.15f + s, s * 0.3f),
                   kWhite);
}

void closeIcon(Picture& p, float cx, float cy, float r) {
    const float s = r * 0.45f;
    p.fill(line(cx - s, cy - s, cx + s, cy + s, r * 0.22f), kWhite);
    p.fill(line(cx - s, cy + s, cx + s, cy - s, r * 0.22f), kWhite);
}

// A wide rounded button with a word on it.
void pillButton(const Font& font, const std::string& name, int w, int h, Colour base, const std::string& word) {
    Picture p(w, h);
    // Both boxes are h - 6 high, so this radius is exactly half their height: the ends become half
    // circles, and a larger one would break roundBox's limit.
    p.fill(roundBox(3, 5, w - 1.0f, h - 1.0f, h / 2.0f - 3), kShadow);
    p.fillBy(roundBox(1, 1, w - 3.0f, h - 5.0f, h / 2.0f - 3),
             [&](float, float y) { return mix(mix(base, kWhite, 0.3f), base, y / h); });
    // Centred on the face, not the picture, as the shadow takes extra room at the right and below:
    // 256 by 64 gives (127, 30).
    p.text(font, word, h * 0.42f, (w - 2) / 2.0f, (h - 4) / 2.0f, kWhite, 2);
    save(p, name);
}

// A caption: a word in the font with an outline, on a transparent picture.
void caption(const Font& font, const std::string& name, int w, int h, const std::string& word, float px, Colour c,
             float centreY = -1) {
    Picture p(w, h);
    // A negative centreY means the middle of the picture. The outline follows the text size, for
    // example 4 pixels at 48.
    p.text(font, word, px, w / 2.0f, centreY < 0 ? h / 2.0f : centreY, c, px / 12);
    save(p, name);
}

// A medal on a ribbon in the top of a taller picture; its lower part stays clear, so on the
// level complete board the medal ends above the first row of figures.
void medal(const std::string& name, Colour metal) {
    Picture p(150, 200);
    p.fill(polygon({{56, 0}, {72, 0}, {79, 30}, {64, 30}}), hex(0xc0392b));
    p.fill(polygon({{94, 0}, {78, 0}, {71, 30}, {86, 30}}), hex(0x2e86c1));
    p.fill(circle(77, 52, 37), kShadow);
    p.fillBy(circle(75, 50, 37), [&](float x, float y) { return mix(mix(metal, kWhite, 0.45f), metal, (x + y - 50) / 100); });
    p.fill(ring(75, 50, 29, 32), mix(metal, hex(0x000000), 0.25f));
    p.fill(star(75, 50, 19, 8), mix(metal, kWhite, 0.6f));
    save(p, name);
}

// n stars of three in a row, the rest left as outlines.
void stars(const std::string& name, int n) {
    Picture p(512, 160);
    for (int i = 0; i < 3; ++i) {
        // The middle star is larger and 16 pixels higher than its neighbours. Centres fall at x
        // 116, 256 and 396, so the row is centred in the 512 width.
        const float cx = 116 + i * 140.0f, cy = i == 1 ? 72.0f : 88.0f, r = i == 1 ? 66.0f : 56.0f;
        p.fill(star(cx + 3, cy + 4, r, r * 0.45f), kShadow);
        if (i < n) {
            p.fillBy(star(cx, cy, r, r * 0.45f), [&](float, float y) { return mix(hex(0xfff08a), kGold, (y - cy + r) / (2 * r)); });
        } else {
            p.fill(star(cx, cy, r, r * 0.45f), hex(0x5a5a6a, 0.85f));
        }
    }
    save(p, name);
}

// A dark board with a rim; the caller adds what it shows.
Picture board(int w, int h) {
    Picture p(w, h);
    p.fill(roundBox(6, 10, w - 1.0f, h - 1.0f, 28), kShadow);
    p.fillBy(roundBox(0, 0, w - 7.0f, h - 11.0f, 28), [&](float, float y) { return mix(hex(0x24456e), hex(0x15283f), y / h); });
    // The rim is the outer box minus one set in by 8 pixels on each side. The outer box must equal
    // the face above for the edges to meet.
    p.fill([&](float x, float y) { return roundBox(0, 0, w - 7.0f, h - 11.0f, 28)(x, y) && !roundBox(8, 8, w - 15.0f, h - 19.0f, 22)(x, y); },
           hex(0xf2b134));
    return p;
}

// The level complete board: four captions beside the places where the score figures appear.
void levelCompleteBoard(const Font& font) {
    Picture p = board(840, 480);
    const Colour label = kCream;
    // Figures are drawn by the screen at rows 96 and 160 (their tops) from the board's top,
    // the left ones from x 338, the right ones from x 638.
    p.fill(roundBox(40, 84, 420, 140, 12), hex(0x000000, 0.25f));
    p.fill(roundBox(40, 148, 420, 204, 12), hex(0x000000, 0.25f));
    p.fill(roundBox(428, 84, 800, 140, 12), hex(0x000000, 0.25f));
    p.fill(roundBox(428, 148, 800, 204, 12), hex(0x000000, 0.25f));
    p.text(font, "LEVEL SCORE", 22, 200, 112, label);
    p.text(font, "TIME BONUS", 22, 200, 176, label);
    p.text(font, "GOODS", 22, 505, 112, label);
    p.text(font, "TOTAL", 22, 505, 176, label);
    save(p, "boardLevelComplete");
}

void pauseBoard(const Font& font) {
    Picture p = board(800, 560);
    // 396 is about the centre of the face, which ends at 793 because of the shadow, and not of the
    // 800 wide picture.
    p.text(font, "PAUSED", 64, 396, 78, kGold, 4);
    // Above the home and retry buttons the screen places at (W / 3.9, W / 5) and (W / 1.62, W / 5).
    p.text(font, "HOME", 20, 116, 350, kCream);
    p.text(font, "RESTART", 20, 658, 350, kCream);
    save(p, "boardPause");
}

// A pane of glass with a crack spreading from a point of impact.
void crackedGlass() {
    Picture p(660, 430);
    p.fill(roundBox(0, 0, 659, 429, 24), hex(0xbfe3ff, 0.22f));
    p.fill([](float x, float y) { return roundBox(0, 0, 659, 429, 24)(x, y) && !roundBox(6, 6, 653, 423, 20)(x, y); },
           hex(0xe8f6ff, 0.7f));
    // The rays, rings and centre dot are all placed from this point, so moving it moves the whole
    // crack.
    const float cx = 470, cy = 150;
    // Rays from the impact, each bending once; rings of short cracks across them.
    const float rays[][4] = {{-200, -120, -430, -60}, {-150, 40, -400, 200}, {-40, 160, -120, 270}, {60, 150, 150, 270},
                             {140, 40, 185, 130},      {120, -80, 180, -140}, {10, -140, 30, -150}, {-90, -140, -190, -150}};
    for (const auto& r : rays) {
        p.fill(line(cx, cy, cx + r[0], cy + r[1], 3), hex(0xffffff, 0.85f));
        // Both pairs of a ray are offsets from the impact, not from one another. The first ray
        // runs from (470,150) to (270,30) and on to (40,90), thinner and fainter after the bend.
        p.fill(line(cx + r[0], cy + r[1], cx + r[2], cy + r[3], 2), hex(0xffffff, 0.75f));
    }
    for (int k = 1; k <= 3; ++k) {
        const float rr = 28.0f * k;
        // Radii are 28, 56 and 84. The arcs shorten outwards, 35 to 315, 60 to 300 and 85 to 285
        // degrees, so the gap on the right widens from 80 to 160.
        p.fill(arc(cx, cy, rr - 1.2f, rr + 1.2f, 10 + k * 25, 330 - k * 15), hex(0xffffff, 0.6f));
    }
    p.fill(circle(cx, cy, 9), hex(0xffffff, 0.9f));
    save(p, "glassBreak");
}

void trophy(const std::string& name) {
    Picture p(106, 91);  // drawn in the right part: the home button overlaps the left one
    const float cx = 82;
    p.fill(polygon({{cx - 18, 14}, {cx + 18, 14}, {cx + 14, 44}, {cx, 54}, {cx - 14, 44}}), kGold);
    // The handles are rings centred near the cup's edges; their inner halves merge with the cup,
    // as both are the same gold.
    p.fill(ring(cx - 18, 26, 6, 10), kGold);
    p.fill(ring(cx + 18, 26, 6, 10), kGold);
    // The stem starts 2 pixels above the cup's tip at 54, so the two join without a gap.
    p.fill(roundBox(cx - 4, 52, cx + 4, 66, 1), kGold);
    p.fill(roundBox(cx - 14, 66, cx + 14, 76, 3), hex(0x8e5b1a));
    save(p, name);
}

void leaderboard(const std::string& name) {
    Picture p(106, 91);
    const float heights[] = {40, 60, 28};
    for (int i = 0; i < 3; ++i) {
        const float x = 22 + i * 22.0f;
        // Bars stand on row 80 and grow upwards, so heights 40, 60 and 28 put the tops at 40, 20
        // and 52. Steps of 22 leave 2 pixels between the 20 wide bars.
        p.fill(roundBox(x + 2, 80 - heights[i] + 3, x + 22, 83, 3), kShadow);
        p.fill(roundBox(x, 80 - heights[i], x + 20, 80, 3), i == 1 ? kGold : hex(0x8fb9e6));
    }
    save(p, name);
}

} // namespace

int main(int argc, char** argv) {
    const std::string root = argc > 1 ? argv[1] : ".";
    g_out = root + "/content/textures";
    const Font font(root + "/content/fonts/verdana.ttf");

    // Backdrops.
    backdrop(font, "bgLevelComplete", hex(0x4aa3df), hex(0xbfe6ff), hex(0x5c9e48));
    backdrop(font, "bgLevelFailed", hex(0x3b2a3f), hex(0x8a5a62), hex(0x4a4a3a));
    backdrop(font, "bgGameWon", hex(0xf39c4a), hex(0xffe3a3), hex(0x6aa84f), "EVERY LOAD DELIVERED!");

    // Buttons.
    roundButton("btnHome", 120, hex(0x2f6fb5), homeIcon);
    roundButton("btnRetry", 120, hex(0xe67e22), retryIcon);
    roundButton("btnNext", 120, hex(0x27ae60), nextIcon);
    roundButton("btnMoreGames", 120, hex(0x8e44ad), gridIcon);
    roundButton("btnClose", 60, hex(0xc0392b), closeIcon);
    roundButton("btnHomeSmall", 72, hex(0x2f6fb5), homeIcon, 0, 12);   // clear of the sign-in button above it
    roundButton("btnRetryTall", 110, hex(0xe67e22), retryIcon, 64);    // clear of the score below it
    roundButton("btnFacebook", 80, hex(0x3b5998), [&](Picture& p, float cx, float cy, float r) {
        p.text(font, "f", r * 1.3f, cx + 2, cy, kWhite);
    });
    pillButton(font, "btnSignIn", 256, 64, hex(0xdb4437), "SIGN IN");
    pillButton(font, "btnSignedIn", 256, 64, hex(0x27ae60), "SIGNED IN");
    pillButton(font, "btnRateUs", 160, 60, hex(0xf1c40f), "RATE US");
    pillButton(font, "btnMoreGamesWide", 300, 90, hex(0x8e44ad), "MORE GAMES");

    // Boards, titles and captions.
    levelCompleteBoard(font);
    pauseBoard(font);
    caption(font, "titleLevelComplete", 520, 90, "LEVEL COMPLETE", 56, kGold);
    caption(font, "titleLevelFailed", 480, 80, "OOPS!", 64, hex(0xff6b5a));
    caption(font, "captionTimeUp", 490, 70, "TIME UP!", 44, kCream, 28);
    caption(font, "captionLevelFailed", 490, 70, "LEVEL FAILED", 44, kCream, 28);
    caption(font, "captionNoGoods", 490, 70, "NO GOODS DELIVERED", 36, kCream, 28);
    crackedGlass();

    // Medals and stars.
    medal("medalBronze", hex(0xb8733a));
    medal("medalSilver", hex(0xb9c3cc));
    medal("medalGold", kGold);
    stars("stars1", 1);
    stars("stars2", 2);
    stars("stars3", 3);
    trophy("iconAchievements");
    leaderboard("iconLeaderboard");

    if (g_failures) return 1;
    std::printf("pictures written to %s\n", g_out.c_str());
    return 0;
}
