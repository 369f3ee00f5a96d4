/*
 * Places a picture element on the screen, orders it among others and tests points against it. The
 * rectangle is worked out from transform and screen size at each call, so nothing cached can go
 * stale. Creation and destruction enter and remove the element in the GUI system, which hitTest
 * also asks about covering panels.
 */
#include "engine/gui/gui_texture.h"

#include "engine/gui/gui_system.h"
#include "engine/scene/engine.h"

namespace cv {

ScreenRect GuiTexture::screenRect(const ScreenSize& screen) const {
    const float W = static_cast<float>(screen.width);
    const float H = static_cast<float>(screen.height);
    const vec3 position = transform().position();
    const vec3 scale = transform().lossyScale();
    // On an 800-pixel-wide screen, position 0.5, scale 0.25, inset x 10 and inset width 20 give
    // left 400 - 100 + 10 = 310 and width 220.
    return {position.x * W - scale.x * W / 2 + pixelInset.x, position.y * H - scale.y * H / 2 + pixelInset.y,
            scale.x * W + pixelInset.z, scale.y * H + pixelInset.w};
}

ScreenRect GuiTexture::screenRect() const { return screenRect(engine().screen()); }

bool GuiTexture::drawnOver(const GuiTexture& other) const {
    return depth() != other.depth() ? depth() > other.depth() : sequence() > other.sequence();
}

bool GuiTexture::hitTest(vec2 screenPoint) const {
    if (!screenRect().contains(screenPoint)) return false;
    const GuiSystem* gui = engine().system<GuiSystem>();
    return !gui || !gui->modalPanelCovers(*this, screenPoint);
}

float GuiTexture::depth() const { return transform().position().z; }

void GuiTexture::onCreate() {
    if (GuiSystem* gui = engine().system<GuiSystem>()) gui->addElement(*this);
}

void GuiTexture::onDestroy() {
    if (GuiSystem* gui = engine().system<GuiSystem>()) gui->removeElement(*this);
}

}  // namespace cv
