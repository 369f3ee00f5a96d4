/*
 * Passes requests for the +1 button on to the plusOne service once Create has succeeded. isHidden
 * is static, so it outlives the component, while exists_ belongs to one GPlus.
 */
#include "menus/GPlus.h"

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/services/services.h"

bool GPlus::isHidden = true;

// Null without an engine as well as without a GPlus in the world, so callers have to test the
// result.
GPlus* GPlus::Instance() {
    return cv::Engine::exists() ? cv::Engine::current().world().findObjectOfType<GPlus>() : nullptr;
}

void GPlus::Create() {
    cv::Log::warning("Gplus URL :: " + PlusUrl);
    cv::PlusOne& button = cv::services::plusOne();
    exists_ = button.create(PlusUrl, 3, 1);  // standard size, bubble annotation
    if (!exists_) return;
    button.setAnchor(cv::PlusOne::Anchor::MiddleRight);
    button.setGravity(21);  // right edge, centred vertically
    button.setPosition(0, 0);
    // exists_ is already true here, so the call reaches the new button and isHidden agrees with
    // it.
    Hide();
}

void GPlus::SetPosition(int xxx, int yyy) {
    if (exists_) cv::services::plusOne().setPosition(xxx, yyy);
}

void GPlus::Show() {
    isHidden = false;
    if (exists_) cv::services::plusOne().show();
}

void GPlus::Hide() {
    isHidden = true;
    if (exists_) cv::services::plusOne().hide();
}

void GPlus::onApplicationPause(bool paused) {
    if (!paused) refreshAfterBackground();
}

void GPlus::refreshAfterBackground() {
    if (!exists_ || isHidden) return;
    cv::services::plusOne().refresh();
    cv::Log::info("+1 buttons refreshed");
}
