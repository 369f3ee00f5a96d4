/*
 * Records a press on the gate and its release, then turns the difference into a knob position and
 * the static swipegear and park flags. applySwipe runs every frame on the stored points, so its
 * rules must give the same result when repeated.
 */
#include "controls/swipe1.h"

#include "base/scene_lookup.h"
#include "base/screen_units.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"

using namespace screenunits;

void swipe1::onStart() {
    swipegear = true;
    park = false;
    if (!gearset || !gear) {
        logUnassigned("swipe1", "start", gearset ? "gear" : "gearset");
        return;
    }
    gearset->pixelInset = {0, 0, Wdiv(7), Wover(5.5f)};
    gear->pixelInset = {gearset->pixelInset.x, gearset->pixelInset.w / -500, Wdiv(15), Wdiv(15)};
}

void swipe1::onUpdate() {
    const cv::Input& input = engine().input();
    if (input.pointerDown() && gearset && gearset->hitTest(input.pointerPosition())) {
        isclicked = true;
        // Equal points make both differences zero, so no rule fires until the release moves pos2.
        pos1 = pos2 = input.pointerPosition();
    }
    if (input.pointerUp() && isclicked) {
        isclicked = false;
        pos2 = input.pointerPosition();
    }
    applySwipe();
}

// A missing knob or gate only stops the knob from moving; the flags and the log go on.
void swipe1::applySwipe() {
    // Positive means the pointer went left or down: pressed at x 300 and released at 200 gives
    // 100, above minSwipe, a left swipe.
    const float dx = pos1.x - pos2.x;
    const float dy = pos1.y - pos2.y;
    const cv::vec4 g = gearset ? gearset->pixelInset : cv::vec4(0.0f);
    const float knobX = gear ? gear->pixelInset.x : 0.0f;
    const float lowY = g.w / -500 * 2;
    // Sideways moves are barred while the knob is up, and vertical ones while it is right, so the
    // knob must first come down or go left.
    if (dx > minSwipe && !isup) {
        cv::Log::info("left swipe");
        placeKnob(g.z / -50, lowY);
        isright = false;
        park = false;
    }
    if (dx < -minSwipe && !isup) {
        cv::Log::info("right");
        placeKnob(g.z * 0.5f, lowY);
        isright = true;
        park = true;
    }
    if (dy > minSwipe && !isright) {
        cv::Log::info("down swipe");
        placeKnob(knobX, lowY);
        isup = false;
        isdown = true;
        swipegear = true;
    }
    if (dy < -minSwipe && !isright) {
        cv::Log::info("up");
        placeKnob(knobX, g.w / 1.5f);
        isdown = false;
        isup = true;
        swipegear = false;
    }
    cv::Log::info(park ? "parkTrue" : "parkFalse");
}

void swipe1::placeKnob(float x, float y) {
    if (gear) gear->pixelInset = {x, y, Wdiv(15), Wdiv(15)};
}
