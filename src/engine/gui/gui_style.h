#pragma once
// How immediate-mode GUI calls look: text styles and skins (a style per kind of call).
#include "engine/core/math.h"

namespace cv {

class Font;
struct Texture;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Inner margins in pixels.
struct GuiOffsets {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Plain data, so the draw list can copy it without touching the heap.
struct GuiStyle {
    static constexpr int defaultFontSize = 14;

    const Font* font = nullptr;  // null: the skin's font
    int fontSize = 0;            // pixels; 0: the default size
    bool bold = false;
    vec4 textColor{1, 1, 1, 1};
    GuiOffsets padding;
    const Texture* background = nullptr;  // drawn under the content, stretched over the rectangle
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
};

struct GuiSkin {
    const Font* font = nullptr;  // null: the default font
    GuiStyle label, button, box, window;
};

}  // namespace cv
