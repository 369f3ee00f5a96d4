#include "base/sizing.h"

#include <string>

#include "base/guiControl.h"
#include "base/screen_units.h"
#include "engine/core/log.h"

void referenceSizing(cv::GuiTexture& element, float pageres, float minscreen, cv::vec2 offset) {
    const cv::vec4 authored = element.authoredInset();
    // The chain divides by both authored sides; an element without a size keeps its rectangle.
    if (authored.z == 0 || authored.w == 0) {
        cv::Log::error("reference sizing: GUI element \"" + element.gameObject().name() +
                       "\" has no authored width or height; left as it is");
        return;
    }
    // A backdrop authored as the whole design page covers the whole screen at every aspect.
    if (authored.z >= pageres && authored.w >= pageres * 5 / 8) {
        element.pixelInset = {offset.x, offset.y, static_cast<float>(screenunits::W()),
                              static_cast<float>(screenunits::H())};
        return;
    }
    guiControl::buttoncalculations(authored.z, authored.w, pageres, minscreen);
    const float W = static_cast<float>(screenunits::pageW());
    element.pixelInset = {offset.x, offset.y, W / guiControl::ydashval, W / guiControl::zval};
}

void Sizer(cv::GuiTexture& element, float Width, float Height, float pageWidth, float pageHeight) {
    const float widthShare = Width / pageWidth;
    const float heightShare = Height / pageHeight;
    element.pixelInset = {0, 0, widthShare * static_cast<float>(screenunits::W()),
                          heightShare * static_cast<float>(screenunits::H())};
}

void fixedSize(cv::GuiTexture& element, float width, float height) { element.pixelInset = {0, 0, width, height}; }
