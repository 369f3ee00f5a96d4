/*
 * Finds GUI elements by name and gives them their pixel rectangles. The three sizing functions are
 * alternatives: by the shared guiControl calculation, by share of a design page, or by plain
 * pixels. Each replaces the whole rectangle, position included.
 */
#include "screens/sizing.h"

#include <string>

#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "screens/guiControl.h"
#include "screens/screen_units.h"

// Returns null both when the object is missing and when it carries no GuiTexture; the log line is
// the same.
cv::GuiTexture* findElement(std::string_view script, std::string_view step, std::string_view name) {
    cv::GameObject* object = cv::Engine::current().world().find(name);
    cv::GuiTexture* element = object ? object->getComponent<cv::GuiTexture>() : nullptr;
    if (!element)
        cv::Log::error(std::string(script) + ": " + std::string(step) + ": no GUI element named \"" +
                       std::string(name) + "\"");
    return element;
}

void referenceSizing(cv::GuiTexture& element, float pageres, float minscreen, cv::vec2 offset) {
    // The chain divides by both authored sides; an element without a size keeps its rectangle.
    if (element.pixelInset.z == 0 || element.pixelInset.w == 0) {
        cv::Log::error("reference sizing: GUI element \"" + element.gameObject().name() +
                       "\" has no authored width or height; left as it is");
        return;
    }
    // The results come back in guiControl's class-wide values, so they must be used before another
    // call replaces them. The authored size is overwritten below, so a second call would start
    // from the computed one.
    guiControl::buttoncalculations(element.pixelInset.z, element.pixelInset.w, pageres, minscreen);
    const float W = static_cast<float>(screenunits::W());
    element.pixelInset = {offset.x, offset.y, W / guiControl::ydashval, W / guiControl::zval};
}

// The two axes scale separately: a width of 128 on a page 1280 wide takes a tenth of the screen's
// width, whatever happens to the height. Neither page side may be 0.
void Sizer(cv::GuiTexture& element, float Width, float Height, float pageWidth, float pageHeight) {
    const float widthShare = Width / pageWidth;
    const float heightShare = Height / pageHeight;
    element.pixelInset = {0, 0, widthShare * static_cast<float>(screenunits::W()),
                          heightShare * static_cast<float>(screenunits::H())};
}

void fixedSize(cv::GuiTexture& element, float width, float height) { element.pixelInset = {0, 0, width, height}; }
