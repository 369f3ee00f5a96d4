/*
 * Keeps elements in place across resizes by adding rules to each element's own relayout list. A
 * size rule works from the element alone, while a place rule also remembers the screen size it
 * last worked for. Places are converted through samePlaceOnPage, which turns a viewport position
 * into a share of the old page and that share into a position on the new one.
 */
#include "base/layout.h"

#include "engine/gui/tween.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"

namespace {

cv::vec2 screenSize() {
    const cv::ScreenSize& s = cv::Engine::current().screen();
    return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

struct Page {
    float left, width, band, height;  // pixels
};

// As screenunits lays the page out: as wide as the screen, at most 1.6 times its height, centred.
Page pageOf(cv::vec2 screen) {
    const int W = static_cast<int>(screen.x), H = static_cast<int>(screen.y);
    // At 1920 x 800 the page is 1280 x 800 with left 320 and band 0; at 1000 x 800 it is 1000 x
    // 625 with left 0 and band 87.5.
    const float width = static_cast<float>(W < H * 8 / 5 ? W : H * 8 / 5), height = width * 5 / 8;
    return {(screen.x - width) / 2, width, (screen.y - height) / 2, height};
}

}  // namespace

void keepSized(cv::GuiTexture* element, std::function<void(cv::GuiTexture&)> rule) {
    if (!element) return;
    rule(*element);
    // The rule is moved into the list only after its first run, since a moved-from function can no
    // longer be relied on.
    element->relayout.push_back(std::move(rule));
}

void keepOnPage(cv::GuiTexture* element, PageAxes axes) {
    if (!element) return;
    // The lambda is mutable because laidOutFor advances with each resize; measuring from the first
    // size again would apply the earlier shifts twice.
    element->relayout.push_back([axes, laidOutFor = screenSize()](cv::GuiTexture& e) mutable {
        const cv::vec2 now = screenSize();
        const auto where = [axes, from = laidOutFor, now](cv::vec3 p) { return samePlaceOnPage(p, axes, from, now); };
        cv::Transform& t = e.gameObject().transform();
        t.setPosition(where(t.position()));
        cv::tween::carryMoves(e.gameObject(), where);
        laidOutFor = now;
    });
}

cv::vec3 samePlaceOnPage(cv::vec3 viewport, PageAxes axes, cv::vec2 fromScreen, cv::vec2 toScreen) {
    if (fromScreen.x <= 0 || fromScreen.y <= 0) return viewport;
    const Page from = pageOf(fromScreen), to = pageOf(toScreen);
    const float xShare = (viewport.x * fromScreen.x - from.left) / from.width;
    // From 1280 x 800 to 1920 x 800, x 0.25 is share 0.25 of the page and becomes (320 + 0.25 *
    // 1280) / 1920, about 0.333.
    viewport.x = (to.left + xShare * to.width) / toScreen.x;
    if (axes == PageAxes::XY) {
        const float yShare = (viewport.y * fromScreen.y - from.band) / from.height;
        viewport.y = (to.band + yShare * to.height) / toScreen.y;
    }
    return viewport;
}
