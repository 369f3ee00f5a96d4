/*
 * Starts a loaded advert on request and keeps a scene's picture at full screen size through
 * keepSized; a missing picture is logged and left alone.
 */
#include "menus/service_scripts.h"

#include "base/advert_bridge.h"
#include "base/layout.h"
#include "base/screen_units.h"
#include "engine/core/log.h"

void AdsShow::ShowAd() { showAdvertIfLoaded(); }

void FullScreen::onCreate() {
    if (!Image) {
        cv::Log::error("FullScreen: set-up: the field Image names no element");
        return;
    }
    keepSized(Image, [](cv::GuiTexture& e) {
        e.pixelInset = {0, 0, static_cast<float>(screenunits::W()), static_cast<float>(screenunits::H())};
    });
}
