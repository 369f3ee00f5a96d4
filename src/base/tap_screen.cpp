/*
 * Each update offers the buttons first, then passes the pointer position on if the chosen mode
 * counts it as a tap.
 */
#include "base/tap_screen.h"

#include "engine/scene/engine.h"

std::optional<cv::vec2> tapPoint(const cv::Input& input, TapMode mode) {
    const bool tap = mode == TapMode::Held ? input.pointerHeld() : input.pointerDown();
    if (!tap) return std::nullopt;
    return input.pointerPosition();
}

void TapScreen::onUpdate() {
    offerButtons();
    if (auto point = tapPoint(engine().input(), tapMode_)) MovementControl(*point);
}
