#pragma once
// A GUI texture element: a picture placed on the screen by its object's transform.
// The object's position is the viewport position (x, y as fractions of the screen from the
// bottom-left corner, z the drawing order, larger in front) and its scale the fractions of
// the screen added to the element's size, centred on the position; the pixel rectangle
// adds pixels to both. Objects start at scale 1 (the whole screen), so elements sized in
// pixels give their object the scale [0, 0, 1].
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/gui/gui_codecs.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

namespace cv {

struct ScreenSize;

// Pixels from the bottom-left corner of the screen.
struct ScreenRect {
    float left = 0, bottom = 0, width = 0, height = 0;

    // The left and bottom edges belong to the rectangle, the right and top edges do not.
    bool contains(vec2 p) const { return p.x >= left && p.x < left + width && p.y >= bottom && p.y < bottom + height; }
    vec2 centre() const { return {left + width / 2, bottom + height / 2}; }
};

class GuiTexture : public Behaviour {
public:
    const Texture* texture = nullptr;
    vec4 color{1, 1, 1, 1};  // tint; alpha is the opacity fades change
    vec4 pixelInset{0.0f};   // x, y, width, height in pixels
    // A modal panel: while it is shown, no element drawn under it takes a tap where it covers them.
    bool blocksTaps = false;

    static void describe(TypeBuilder<GuiTexture>& t) {
        t.field("texture", &GuiTexture::texture)
            .field("color", &GuiTexture::color)
            .field("pixelInset", &GuiTexture::pixelInset)
            .field("blocksTaps", &GuiTexture::blocksTaps);
    }

    // The pixel rectangle as the scene authored it: kept the first time a script asks, which
    // the sizing rules do before they overwrite it, so sizing again (after the screen took a
    // new size) starts from the authored size and not from the last result.
    vec4 authoredInset() {
        if (!authored_) authored_ = pixelInset;
        return *authored_;
    }

    // Run in order each time the screen takes a new size: the screens' rules for laying the
    // element out again (a copy of the element starts without them).
    std::vector<std::function<void(GuiTexture&)>> relayout;
    void onScreenResize() override {
        for (const auto& rule : relayout) rule(*this);
    }

    ScreenRect screenRect(const ScreenSize& screen) const;
    ScreenRect screenRect() const;  // on this engine's screen
    // Whether the element's current screen rectangle contains the point (pixels from the
    // bottom-left) and no shown modal panel drawn over the element covers it there.
    bool hitTest(vec2 screenPoint) const;
    // Drawn after other (in front of it) at the same place.
    bool drawnOver(const GuiTexture& other) const;
    // Drawn this frame: the object is active and the element enabled.
    bool shown() const { return isActiveAndEnabled(); }
    float depth() const;
    // Creation order among elements, for a stable drawing order at equal depth.
    unsigned long sequence() const { return sequence_; }

    void onCreate() override;
    void onDestroy() override;

private:
    friend class GuiSystem;
    unsigned long sequence_ = 0;
    std::optional<vec4> authored_;
};

}  // namespace cv
