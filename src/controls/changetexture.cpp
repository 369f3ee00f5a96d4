/*
 * Runs a two-position lever: a drag over gearset or a page key moves the knob and sets isdown,
 * isup and swipegear together. onStart finds or adds the knob before layOut sizes it, and onUpdate
 * turns input into moves through leverMove and moveKnob. pos1 keeps the press position between
 * frames as the start that drags are measured from.
 */
#include "controls/changetexture.h"

#include "base/scene_lookup.h"
#include "base/screen_units.h"
#include "engine/core/log.h"
#include "engine/gui/texture.h"
#include "engine/scene/engine.h"

using namespace screenunits;

// Heights count from the bottom, so a falling touch gives a positive difference: from 100 to 97 is
// 3 and means Down, to 102 is -2 and means Up, to 99 is 1 and moves nothing.
changetexture::LeverMove changetexture::leverMove(float startHeight, float touchHeight) {
    const float down = startHeight - touchHeight;
    if (down >= 2) return LeverMove::Down;
    if (down <= -2) return LeverMove::Up;
    return LeverMove::None;
}

void changetexture::onStart() {
    // Every touch is reported to the scripts, so multi-touch needs no switching on here.
    if (gear) {
        knob_ = gear->getComponent<cv::GuiTexture>();
        if (!knob_) knob_ = &gear->addComponent<cv::GuiTexture>();
        knob_->texture = cv::Textures::find("Up");
    } else {
        logUnassigned("changetexture", "start", "gear");
    }
    if (gearset)
        layOut();
    else
        logUnassigned("changetexture", "start", "gearset");
    swipegear = false;
    park = false;
}

void changetexture::layOut() {
    if (!gearset) return;
    // Sized from the 16:10 page, so the lever keeps its shape on screens wider than that.
    gearset->pixelInset = {4.51f, 0, Pdiv(8), Pdiv(6)};
    if (knob_) {
        // With gearset 120 high the knob stands at -15 when down and at 80 when up. moveKnob uses
        // the same two heights, so change them together; reading isdown lets a new layout keep the
        // lever's position.
        const float y = isdown ? gearset->pixelInset.w * -0.125f : gearset->pixelInset.w / 1.5f;
        knob_->pixelInset = {gearset->pixelInset.z / 2.3f, y, Pdiv(12), Pdiv(12)};
    }
}

void changetexture::onUpdate() {
    if (!gearset) return;
    const cv::Input& input = engine().input();
    if (input.pointerDown() && gearset->hitTest(input.pointerPosition())) pos1 = input.pointerPosition();
    for (const cv::Touch& t : input.touches()) {
        if (t.phase == cv::TouchPhase::Ended || t.phase == cv::TouchPhase::Canceled) continue;
        if (!gearset->hitTest(t.position)) continue;
        cv::Log::info("change gear....");
        if (t.phase == cv::TouchPhase::Began) pos1 = t.position;
        // pos1 stays at the start of the drag, so the direction is judged from there and not from
        // the last frame: a finger that drops 30 and climbs back 10 still means Down.
        if (t.phase == cv::TouchPhase::Moved) moveKnob(leverMove(pos1.y, t.position.y));
    }
    // On a keyboard, the keys that shift the truck's gears move the lever as a drag would.
    if (input.keyDown("PageDown")) moveKnob(LeverMove::Down);
    if (input.keyDown("PageUp")) moveKnob(LeverMove::Up);
}

// Reads gearset without a test, so it must be set; onUpdate returns early when it is null. The
// flags change even when there is no knob to draw.
void changetexture::moveKnob(LeverMove move) {
    if (move == LeverMove::None) return;
    const bool down = move == LeverMove::Down;
    if (knob_) {
        knob_->texture = cv::Textures::find(down ? "Down" : "Up");
        const float y = down ? gearset->pixelInset.w * -0.125f : gearset->pixelInset.w / 1.5f;
        knob_->pixelInset = {knob_->pixelInset.x, y, Pdiv(12), Pdiv(12)};
    }
    isdown = down;
    isup = !down;
    swipegear = down;
}
