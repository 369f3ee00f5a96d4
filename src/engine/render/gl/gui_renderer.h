#pragma once
// Draws the 2D layer over the 3D view: the GUI texture elements back to front, then the
// immediate-mode GUI's draw list in call order (backgrounds, pictures, text, each turned
// about its pivot when the GUI transform turns).
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/gui/draw_list.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/glyph_atlas.h"
#include "engine/render/gl/texture_cache.h"

namespace cv {

class GuiSystem;
struct ScreenSize;

class GuiRenderer {
public:
    GuiRenderer();  // needs a current GL context
    GuiRenderer(const GuiRenderer&) = delete;
    GuiRenderer& operator=(const GuiRenderer&) = delete;
    ~GuiRenderer();

    void draw(GuiSystem& gui, const ScreenSize& screen, TextureCache& textures);

private:
    struct Vertex2D {
        vec2 position;  // GUI space
        vec2 uv;
        vec4 color;
    };
    struct Turn {
        float degrees = 0;
        vec2 pivot{0.0f};
    };
    void drawCommand(const GuiDrawCommand& command, TextureCache& textures);
    void drawText(const GuiDrawCommand& command, const GuiRect& area, const Turn& turn);
    void quad(const GuiRect& rect, vec2 uv0, vec2 uv1, const vec4& color, GLuint texture, const Turn& turn);
    void flush();
    const GlyphAtlas& atlas(const Font& font, int size);

    GlProgram program_;
    GLint uScreen_;
    GLuint vao_ = 0, vbo_ = 0;
    GLuint sampler_ = 0;  // pictures end at their edges here (the 3D view repeats the same textures)
    bool drawingText_ = false, batchText_ = false;  // glyph atlases keep their own sampling
    std::vector<Vertex2D> batch_;
    GLuint batchTexture_ = 0;
    std::vector<std::string_view> lines_;
    std::map<std::pair<const Font*, int>, std::unique_ptr<GlyphAtlas>> atlases_;
};

}  // namespace cv
