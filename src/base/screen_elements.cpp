/*
 * Wraps the look-up, sizing, placing and moving of one element so that each step accepts null, and
 * a screen can chain them without tests. Positions are viewport shares; the page helpers turn a
 * share of the centred page into a share of the whole screen.
 */
#include "base/screen_elements.h"

#include "base/layout.h"
#include "base/scene_lookup.h"
#include "base/screen_units.h"
#include "base/sizing.h"
#include "engine/gui/tween.h"

cv::GuiTexture* findSized(std::string_view script, std::string_view name) {
    cv::GuiTexture* element = findElement(script, "set-up", name);
    keepSized(element, [](cv::GuiTexture& e) { referenceSizing(e); });
    return element;
}

// On a 1920 x 800 screen the page is 1280 wide and starts at 320, so share 0.25 gives 320 / 1920 +
// 0.25 * 1280 / 1920, about 0.333.
float onPageX(float share) {
    const float W = static_cast<float>(screenunits::W());
    return screenunits::pageLeft() / W + share * (static_cast<float>(screenunits::pageW()) / W);
}

cv::vec3 acrossPage(cv::vec3 position) { return {onPageX(position.x), position.y, position.z}; }

// Call it once per element: it reads the present x as a page share and overwrites it with a screen
// share, so a second call would shift the element again.
void placeAcrossPage(cv::GuiTexture* element) {
    if (!element) return;
    place(element, acrossPage(element->gameObject().transform().localPosition()));
    keepOnPage(element, PageAxes::X);
}

void place(cv::GuiTexture* element, cv::vec3 viewportPosition) {
    if (element) element->gameObject().transform().setPosition(viewportPosition);
}

void show(cv::GuiTexture* element, bool shown) {
    if (element) element->gameObject().setActive(shown);
}

void slideTo(cv::GuiTexture* element, cv::vec3 to, float time, float delay, const char* ease) {
    if (!element) return;
    cv::GameObject& o = element->gameObject();
    if (ease)
        cv::tween::moveTo(
            o, {{"x", to.x}, {"y", to.y}, {"z", to.z}, {"time", time}, {"delay", delay}, {"easetype", ease}});
    else
        cv::tween::moveTo(o, {{"x", to.x}, {"y", to.y}, {"z", to.z}, {"time", time}, {"delay", delay}});
}
