#pragma once
// What the immediate-mode GUI drew in one pass, in call order. The renderer draws it and
// tests read it. Rectangles are in GUI space: pixels from the top-left corner of the
// screen, y growing downwards.
//
// A command's rectangle has the open areas and the shift of the GUI transform applied.
// When the GUI transform turns, the rectangle is the unturned one and the picture is turned
// by `rotation` degrees (clockwise on the screen) about `pivot`, so that a renderer draws
// the quad `rect` rotated about `pivot`.
//
// The list keeps its commands between passes and refills them in place, so a pass of the
// same shape as the last one allocates nothing.
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/gui_style.h"

namespace cv {

struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;

    // Left and top edges inside, right and bottom edges outside.
    bool contains(vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

enum class GuiDrawKind { Label, Button, Box, Texture };

const char* kindName(GuiDrawKind kind);  // "label", "button", "box", "texture"

struct GuiDrawCommand {
    GuiDrawKind kind = GuiDrawKind::Label;
    GuiRect rect;
    float rotation = 0;              // degrees, clockwise on the screen
    vec2 pivot{0.0f};                // GUI space; meaningful when rotation is not 0
    std::string text;                // empty when the call has none
    const Texture* image = nullptr;  // the call's picture (content picture, or the texture drawn)
    // Looks, with the font and size resolved (never null or 0 when a font is installed).
    GuiStyle style;
    vec4 color{1, 1, 1, 1};            // GUI colour: tints text and pictures
    vec4 backgroundColor{1, 1, 1, 1};  // tints the style's background (GUI colour × background colour)
};

class GuiDrawList {
public:
    void clear() { count_ = 0; }
    // The next command, refilled in place; the caller sets every field it needs.
    GuiDrawCommand& add();

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const GuiDrawCommand& operator[](size_t i) const { return commands_[i]; }
    const GuiDrawCommand* begin() const { return commands_.data(); }
    const GuiDrawCommand* end() const { return commands_.data() + count_; }

private:
    std::vector<GuiDrawCommand> commands_;
    size_t count_ = 0;
};

}  // namespace cv
