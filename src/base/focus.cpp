/*
 * Turns the different kinds of control into screen rectangles measured from the bottom-left corner
 * and passes them to the current focus ring. Elements already have such a rectangle, objects are
 * projected through the camera, and immediate-mode rectangles are flipped first. Without a GUI
 * system there is no ring, and the offers do nothing.
 */
#include "base/focus.h"

#include "engine/gui/gui_system.h"
#include "engine/scene/camera.h"
#include "engine/scene/engine.h"

namespace {

cv::FocusRing* ring() {
    cv::GuiSystem* gui = cv::GuiSystem::current();
    return gui ? &gui->focus() : nullptr;
}

// GUI space counts y from the top and the screen from the bottom, so the lower edge becomes H - y
// - height: on a screen 800 high, y 10 with height 50 gives 740.
cv::ScreenRect onScreen(const cv::GuiRect& rect) {
    const float H = static_cast<float>(cv::Engine::current().screen().height);
    return {rect.x, H - rect.y - rect.height, rect.width, rect.height};
}

}  // namespace

void offerFocus(const cv::GuiTexture* element) {
    if (cv::FocusRing* r = ring(); r && element && element->shown()) r->offer(element->screenRect(), element);
}

void offerFocus(const cv::GameObject* object, float size) {
    cv::FocusRing* r = ring();
    if (!r || !object || !object->activeInHierarchy()) return;
    const cv::ScreenSize& screen = cv::Engine::current().screen();
    auto point = cv::Engine::current().screenPointOf(*object);
    // An object whose model hangs below it (a showroom truck) shows where its origin does.
    if (const cv::Camera* camera = point ? nullptr : cv::Camera::main()) {
        const cv::vec3 p = camera->worldToScreenPoint(object->transform().position(), screen.width, screen.height);
        // A point behind the camera can still project to an x and y inside the screen, so only a
        // positive depth counts.
        if (p.z > 0) point = cv::vec2(p.x, p.y);
    }
    const bool onScreen = point && point->x >= 0 && point->y >= 0 && point->x < static_cast<float>(screen.width) &&
                          point->y < static_cast<float>(screen.height);
    // The rectangle starts half a side left of and below the point: size 80 around (400, 300)
    // starts at (360, 260).
    if (onScreen) r->offer({point->x - size / 2, point->y - size / 2, size, size}, object);
}

void offerFocus(const cv::GuiRect& rect, const void* id) {
    if (cv::FocusRing* r = ring()) r->offer(onScreen(rect), id);
}

void offerBack(const cv::GuiTexture* element) {
    if (cv::FocusRing* r = ring(); r && element && element->shown()) r->offerBack(element->screenRect());
}

void tapCentreOf(const cv::GuiTexture* element) {
    if (element && element->shown()) cv::Engine::current().input().tapAt(element->screenRect().centre());
}

void tapCentreOf(const cv::GuiRect& rect) { cv::Engine::current().input().tapAt(onScreen(rect).centre()); }
