/*
 * Names draw kinds and hands out draw commands from slots that are reused between passes.
 */
#include "engine/gui/draw_list.h"

namespace cv {

const char* kindName(GuiDrawKind kind) {
    switch (kind) {
    case GuiDrawKind::Label: return "label";
    case GuiDrawKind::Button: return "button";
    case GuiDrawKind::Box: return "box";
    case GuiDrawKind::Texture: return "texture";
    }
    return "?";
}

// A reused slot keeps its old kind, rect, style and colours, so the caller must set those. The
// reference holds only until a later add grows the vector.
GuiDrawCommand& GuiDrawList::add() {
    if (count_ == commands_.size()) commands_.emplace_back();
    GuiDrawCommand& c = commands_[count_++];
    c.rotation = 0;
    c.pivot = vec2(0.0f);
    c.text.clear();  // keeps its capacity
    c.image = nullptr;
    return c;
}

}  // namespace cv
