/*
 * Gives the result screens their common set-up and their page geometry. onPage and onPagePixels
 * both start from page(), which is worked out afresh on each call, so they follow the current
 * screen size. The element helpers accept a null handle and do nothing with it.
 */
#include "screens/result_screen.h"

#include "base/layout.h"
#include "base/scene_lookup.h"
#include "base/screen_elements.h"
#include "base/screen_units.h"
#include "base/sizing.h"
#include "controls/Sound_RS.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/engine.h"

void restoreClockAndSound() {
    cv::Engine::current().clock().setTimeScale(1);
    cv::AudioSource::setListenerVolume(Sound_RS::Sound ? 1.0f : 0.0f);
}

cv::GuiTexture* sizedElement(const char* script, const char* name, float pageres, float minscreen) {
    cv::GuiTexture* element = findElement(script, "set-up", name);
    keepSized(element, [pageres, minscreen](cv::GuiTexture& e) { referenceSizing(e, pageres, minscreen); });
    return element;
}

namespace {

struct Page {
    float width, height;  // pixels
    float left, band;     // from the screen's left edge; the band above it and below it alike
};

// With a page 1280 wide on a screen 960 high, the page is 800 high and each band is 80.
Page page() {
    const float w = static_cast<float>(screenunits::pageW()), h = w * 5 / 8;
    return {w, h, screenunits::pageLeft(), (static_cast<float>(screenunits::H()) - h) / 2};
}

}  // namespace

// In that example a y share of 0 becomes 80/960, about 0.083, while 0.5 stays 0.5; z passes
// through unchanged.
cv::vec3 onPage(cv::vec3 share) {
    const Page p = page();
    const float H = static_cast<float>(screenunits::H());
    return {onPageX(share.x), p.band / H + share.y * (p.height / H), share.z};
}

cv::vec2 onPagePixels(float xShare, float yShare) {
    const Page p = page();
    return {p.left + xShare * p.width, p.band + yShare * p.height};
}

// Call this once per element: it reads the scene position and overwrites it, so a second call
// would convert an already converted position.
void placeOnPage(cv::GuiTexture* element) {
    if (!element) return;
    cv::Transform& t = element->gameObject().transform();
    t.setLocalPosition(onPage(t.localPosition()));
    keepOnPage(element, PageAxes::XY);
}

void moveElement(cv::GuiTexture* element, cv::TweenArgs args) {
    if (element) cv::tween::moveTo(element->gameObject(), args);
}

void fadeElement(cv::GuiTexture* element, cv::TweenArgs args) {
    if (element) cv::tween::fadeTo(element->gameObject(), args);
}

// Takes the addresses of the handles so that it can null the caller's own members.
void withdraw(std::initializer_list<cv::GuiTexture**> buttons) {
    for (cv::GuiTexture** button : buttons) {
        if (*button) (*button)->gameObject().setActive(false);
        *button = nullptr;
    }
}
