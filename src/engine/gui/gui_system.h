#pragma once
// The 2D layer of a frame: the GUI texture elements of the open scene, and the
// immediate-mode GUI that behaviours call from onGui. Every call is recorded in the
// frame's draw list; buttons read the primary pointer.
//
// Rectangles passed in are in GUI space (pixels from the top-left corner) relative to the
// innermost open area. The GUI transform turns everything drawn after it; save it with
// matrix() and put it back with setMatrix(). Skin, colours, transform and areas start
// afresh at every pass.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/gui/draw_list.h"
#include "engine/gui/focus_ring.h"
#include "engine/gui/gui_style.h"
#include "engine/scene/engine.h"

namespace cv {

class GuiTexture;

// A 2D affine transform of GUI space (translations and turns).
using GuiMatrix = glm::mat3;

// What a call shows: a text, a picture, or both.
struct GuiContent {
    GuiContent(std::string_view t = {}) : text(t) {}
    GuiContent(const char* t) : text(t) {}
    GuiContent(const std::string& t) : text(t) {}
    GuiContent(const Texture* i, std::string_view t = {}) : text(t), image(i) {}
    std::string_view text;
    const Texture* image = nullptr;
};

class GuiSystem : public EngineSystem {
public:
    explicit GuiSystem(Engine& engine);

    // The running engine's GUI, if it has one.
    static GuiSystem* current();

    // --- immediate-mode calls (from Behaviour::onGui) ---
    void label(const GuiRect& rect, const GuiContent& content) { label(rect, content, skin_.label); }
    void label(const GuiRect& rect, const GuiContent& content, const GuiStyle& style);
    // True in the pass of the press that began inside the button; the first button hit takes the press.
    bool button(const GuiRect& rect, const GuiContent& content) { return button(rect, content, skin_.button); }
    bool button(const GuiRect& rect, const GuiContent& content, const GuiStyle& style);
    void box(const GuiRect& rect, const GuiContent& content = {}) { box(rect, content, skin_.box); }
    void box(const GuiRect& rect, const GuiContent& content, const GuiStyle& style);
    void drawTexture(const GuiRect& rect, const Texture* texture);

    // Areas: later rectangles are relative to the area; a titled area draws itself as a box
    // with the given style (the skin's window style for windows).
    void beginArea(const GuiRect& rect);
    void beginArea(const GuiRect& rect, const GuiContent& title, const GuiStyle& style);
    void endArea();
    // A label on the next line of the innermost area (or of the screen), in the skin's label style.
    void layoutLabel(const GuiContent& content);

    // The keyboard's and controller's focus over the screen's controls.
    FocusRing& focus() { return focus_; }

    GuiSkin& skin() { return skin_; }
    void setSkin(const GuiSkin& skin) { skin_ = skin; }
    // The skin every pass starts with.
    const GuiSkin& defaultSkin() const { return defaultSkin_; }
    vec4 color{1, 1, 1, 1};
    vec4 backgroundColor{1, 1, 1, 1};

    const GuiMatrix& matrix() const { return matrix_; }
    void setMatrix(const GuiMatrix& m) { matrix_ = m; }
    // Turns what is drawn next by degrees (clockwise on the screen) about pivot (area coordinates).
    void rotateAroundPivot(float degrees, vec2 pivot);

    // Size of a text in a style (font and size resolved as for drawing), without its padding.
    vec2 textSize(std::string_view text, const GuiStyle& style) const;

    // --- for the renderer, the runner and tests ---
    const GuiDrawList& drawList() const { return drawList_; }
    // The shown elements, back to front (z, then creation order).
    const std::vector<GuiTexture*>& elementsInDrawOrder();

    // A shown element marked blocksTaps, drawn over element, contains the point.
    bool modalPanelCovers(const GuiTexture& element, vec2 screenPoint) const;

    void addElement(GuiTexture& element);
    void removeElement(GuiTexture& element);

    void beginGui() override;
    void endGui() override;
    std::optional<vec2> screenPointOf(const GameObject& object) override;

private:
    struct Area {
        vec2 origin{0.0f};  // GUI space
        vec2 size{0.0f};
        GuiOffsets padding;
        float cursor = 0;  // next layout line, from the area's top
    };
    GuiDrawCommand& record(GuiDrawKind kind, const GuiRect& rect, const GuiContent& content, const GuiStyle& style);
    GuiStyle resolved(const GuiStyle& style) const;
    vec2 areaOrigin() const { return areas_.empty() ? vec2(0.0f) : areas_.back().origin; }

    Engine& engine_;
    GuiDrawList drawList_;
    FocusRing focus_;
    GuiSkin defaultSkin_;
    GuiSkin skin_;
    GuiMatrix matrix_{1.0f};
    std::vector<Area> areas_;
    Area screenArea_;
    std::vector<GuiTexture*> elements_;  // creation order
    std::vector<GuiTexture*> ordered_;
    std::vector<std::string_view> wrapped_;  // layoutLabel's lines, kept so a frame does not allocate
    unsigned long nextSequence_ = 0;
    bool pressPending_ = false;  // a press began this frame and no button has taken it
    vec2 pressPoint_{0.0f};      // GUI space
};

}  // namespace cv
