/*
 * Turns GUI elements and draw commands into coloured, textured rectangles and sends them to GL in
 * batches. draw() sets the GL state and walks both lists; drawCommand() and drawText() break a
 * command into rectangles, and quad() appends each to batch_ as six vertices. A change of texture,
 * or between pictures and text, makes quad() flush what is waiting first, so the painting order is
 * kept and later rectangles cover earlier ones. Glyph atlases are made on first use and kept by
 * font and size.
 */
#include "engine/render/gl/gui_renderer.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/gui/font.h"
#include "engine/gui/gui_system.h"
#include "engine/gui/gui_texture.h"
#include "engine/scene/engine.h"

namespace cv {
namespace {

// Maps GUI pixels, y down from the top left, to clip space: on an 800 x 600 screen (0, 0) becomes
// (-1, 1) and (800, 600) becomes (1, -1).
const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

}  // namespace

GuiRenderer::GuiRenderer() {
    std::string error;
    if (!program_.build(kVertex, kFragment, error)) Log::error("the GUI shader does not build: " + error);
    uScreen_ = program_.uniform("uScreen");
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
    glEnableVertexAttribArray(0);
    // The attribute pointers remember the buffer bound now, so flush() can refill vbo_ without
    // setting them again.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, color)));
    glBindVertexArray(0);
    // Filtered at a picture's edge, a repeating texture would blend in its opposite edge: a
    // line of the ground's colour across the top of a backdrop, or beside a tile.
    glGenSamplers(1, &sampler_);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    batch_.reserve(6 * 1024);
}

GuiRenderer::~GuiRenderer() {
    glDeleteSamplers(1, &sampler_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// Needs the window's framebuffer and viewport already set. Blending is off again on return, but
// depth testing and face culling stay off, so a later 3D pass has to enable them itself.
void GuiRenderer::draw(GuiSystem& gui, const ScreenSize& screen, TextureCache& textures) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    glUniform2f(uScreen_, static_cast<float>(screen.width), static_cast<float>(screen.height));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);

    const float H = static_cast<float>(screen.height);
    for (const GuiTexture* element : gui.elementsInDrawOrder()) {
        if (!element->shown() || !element->texture) continue;
        const ScreenRect r = element->screenRect(screen);
        // Element rectangles measure from the bottom of the screen and quads from the top: with H
        // 600, bottom 20 and height 100, y is 480.
        quad({r.left, H - r.bottom - r.height, r.width, r.height}, {0, 0}, {1, 1}, element->color,
             textures.get(element->texture).id, {});
    }
    for (const GuiDrawCommand& command : gui.drawList()) drawCommand(command, textures);
    // The last batch has no texture change after it to send it, and it must go out before the
    // sampler and vertex array are unbound.
    flush();

    // A sampler left on unit 0 would override the wrapping and filtering of textures drawn there
    // later.
    glBindSampler(0, 0);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

// Background, picture and text go out in that order so that each lies over the one before. They
// share one turn about the command's pivot, not about their own middles.
void GuiRenderer::drawCommand(const GuiDrawCommand& c, TextureCache& textures) {
    const Turn turn{c.rotation, c.pivot};
    if (c.kind == GuiDrawKind::Texture) {
        if (c.image) quad(c.rect, {0, 0}, {1, 1}, c.color, textures.get(c.image).id, turn);
        return;
    }
    const GuiStyle& style = c.style;
    if (style.background) quad(c.rect, {0, 0}, {1, 1}, c.backgroundColor, textures.get(style.background).id, turn);
    const GuiRect area{c.rect.x + style.padding.left, c.rect.y + style.padding.top,
                       c.rect.width - style.padding.left - style.padding.right,
                       c.rect.height - style.padding.top - style.padding.bottom};
    if (c.image && c.image->width > 0 && c.image->height > 0) {
        // A picture in a label or button keeps its shape, as large as fits, in the middle.
        const float fit = std::min(area.width / static_cast<float>(c.image->width),
                                   area.height / static_cast<float>(c.image->height));
        // A 64 x 64 picture in a 100 x 40 area gets fit 0.625, so it is drawn 40 x 40, 30 pixels
        // in from the left.
        const float w = static_cast<float>(c.image->width) * fit, h = static_cast<float>(c.image->height) * fit;
        quad({area.x + (area.width - w) / 2, area.y + (area.height - h) / 2, w, h}, {0, 0}, {1, 1}, c.color,
             textures.get(c.image).id, turn);
    }
    if (!c.text.empty() && style.font && style.fontSize > 0) drawText(c, area, turn);
}

void GuiRenderer::drawText(const GuiDrawCommand& c, const GuiRect& area, const Turn& turn) {
    const Font& font = *c.style.font;
    const auto size = static_cast<float>(c.style.fontSize);
    const GlyphAtlas& glyphs = atlas(font, c.style.fontSize);
    font.breakLines(c.text, size, area.width, c.style.wordWrap, lines_);

    const auto anchor = static_cast<int>(c.style.alignment);  // rows of three: upper, middle, lower
    const float lineHeight = font.lineHeight(size);
    const float textHeight = lineHeight * static_cast<float>(lines_.size());
    // Anchor 5, for example, is row 1 and column 2: half way down and flush right.
    const float vertical = anchor / 3 == 0 ? 0.0f : anchor / 3 == 1 ? 0.5f : 1.0f;
    const float horizontal = anchor % 3 == 0 ? 0.0f : anchor % 3 == 1 ? 0.5f : 1.0f;
    // Text taller than the area makes the spare height negative, so middle text spills out equally
    // at both ends and lower text at the top. Rounding puts the baseline on a whole pixel.
    float baseline = std::round(area.y + (area.height - textHeight) * vertical + font.ascent(size));
    const vec4 color = c.style.textColor * c.color;
    const float scale = font.scale(size);

    // quad() compares this flag with the batch's, so it has to be set before the first glyph and
    // cleared after the last.
    drawingText_ = true;
    for (std::string_view line : lines_) {
        float pen = std::round(area.x + (area.width - font.measure(line, size).x) * horizontal);
        int previous = 0;
        for (size_t i = 0; i < line.size();) {
            const unsigned cp = nextCodePoint(line, i);
            const int glyph = font.glyphIndex(cp);
            // A skipped character moves neither the pen nor previous, so its neighbours are kerned
            // as if they touched. nextCodePoint() has already moved i on.
            if (glyph == 0) continue;  // nothing to draw
            pen += font.kerning(previous, glyph, scale);
            const GlyphQuad q = glyphs.quad(cp);
            // An empty rectangle, as for a space, adds no vertices, but the pen still advances
            // below.
            if (q.bottomRight.x > q.topLeft.x)
                quad({pen + q.topLeft.x, baseline + q.topLeft.y, q.bottomRight.x - q.topLeft.x,
                      q.bottomRight.y - q.topLeft.y},
                     q.uvTopLeft, q.uvBottomRight, color, glyphs.texture().id, turn);
            pen += font.advance(0, glyph, scale);
            previous = glyph;
        }
        baseline += lineHeight;
    }
    drawingText_ = false;
}

void GuiRenderer::quad(const GuiRect& r, vec2 uv0, vec2 uv1, const vec4& color, GLuint texture, const Turn& turn) {
    if (texture != batchTexture_ || drawingText_ != batchText_) {
        flush();
        batchTexture_ = texture;
        batchText_ = drawingText_;
    }
    vec2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    if (turn.degrees != 0) {
        // GUI space runs downwards, so this turn is clockwise on the screen.
        const float a = turn.degrees * kDegToRad, cs = std::cos(a), sn = std::sin(a);
        for (vec2& p : corners) {
            // With 90 degrees, a corner one pixel right of the pivot, d = (1, 0), moves to (0, 1),
            // one pixel below it.
            const vec2 d = p - turn.pivot;
            p = turn.pivot + vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
        }
    }
    const vec2 uvs[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
    // Corners run from the top left through top right and bottom right to bottom left; the two
    // triangles share the diagonal from 0 to 2.
    for (int k : {0, 1, 2, 0, 2, 3}) batch_.push_back({corners[k], uvs[k], color});
}

void GuiRenderer::flush() {
    if (batch_.empty()) return;
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    // A bound sampler overrides the texture's own parameters; 0 lets the atlas use those set on
    // it.
    glBindSampler(0, batchText_ ? 0 : sampler_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex2D)), batch_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
    batch_.clear();
}

// The key holds the font's address, and an atlas stays until the renderer goes. Building one in
// the middle of a frame does not disturb the waiting batch, as flush() binds its own texture.
const GlyphAtlas& GuiRenderer::atlas(const Font& font, int size) {
    auto& slot = atlases_[{&font, size}];
    if (!slot) slot = std::make_unique<GlyphAtlas>(font, static_cast<float>(size));
    return *slot;
}

}  // namespace cv
