/*
 * Keeps one reason for the whole program in a file-local string, words the reasons that carry
 * numbers, and draws the current one as a label. name() fills the string only while it is empty,
 * so clear() has to run before a later run can record its own. The label reads the string on each
 * GUI pass and refits its font only when the text or the screen height changes.
 */
#include "truck/fail_reason.h"

#include "base/screen_units.h"
#include "engine/gui/font.h"
#include "engine/gui/gui_system.h"
#include "engine/gui/texture.h"

using namespace screenunits;

namespace failreason {
namespace {
std::string g_reason;
}

void clear() { g_reason.clear(); }

void name(std::string_view reason) {
    // If the clock runs out and the truck then touches an end marker, the text stays THE CLOCK RAN
    // OUT.
    if (g_reason.empty()) g_reason = reason;
}

const std::string& current() { return g_reason; }

std::string goodsLost(int armedGoods) {
    if (armedGoods <= 1) return "THE GOODS FELL OFF";
    return "ALL " + std::to_string(armedGoods) + " GOODS FELL OFF";
}

std::string tooFewGoods(int goods, int armedGoods, int minimum) {
    if (goods <= 0) return std::string(noGoodsAtTheGate);
    return std::to_string(goods) + " OF " + std::to_string(armedGoods) + " GOODS ARRIVED, " + std::to_string(minimum) +
           " NEEDED";
}

std::string_view hitTraffic(std::string_view otherName) {
    return otherName == "obstacle" ? "THE TRUCK HIT A RUNAWAY CART" : "THE TRUCK HIT A CAR";
}

}  // namespace failreason

void FailReasonLabel::onStart() {
    style_.font = cv::Fonts::find("verdana");
    style_.bold = true;
    style_.alignment = cv::TextAnchor::MiddleCenter;
    style_.textColor = {1, 0.93f, 0.75f, 1};
    style_.background = &cv::Textures::solid("failReasonBand", 4, 4, {0.08f, 0.05f, 0.1f, 0.78f});
}

void FailReasonLabel::onGui() {
    const std::string& reason = failreason::current();
    cv::GuiSystem* gui = cv::GuiSystem::current();
    if (reason.empty() || !gui) return;
    // A page 1280 wide is 800 high; on a screen 1024 high that leaves a band of 112 above it.
    const float pageWidth = static_cast<float>(pageW()), pageHeight = pageWidth * 5 / 8;
    const float band = (static_cast<float>(H()) - pageHeight) / 2;
    const cv::GuiRect rect{pageLeft() + area.x * pageWidth, band + area.y * pageHeight, area.z * pageWidth,
                           area.w * pageHeight};
    // The largest size, up to three quarters of the band's height, at which the text fits its width.
    if (reason != shown_ || fittedHeight_ != H()) {
        shown_ = reason;
        fittedHeight_ = H();
        // Steps down from the largest size and stops at 8 even if the text is still too wide.
        style_.fontSize = static_cast<int>(rect.height * 0.75f);
        while (style_.fontSize > 8 && gui->textSize(reason, style_).x > rect.width * 0.92f) --style_.fontSize;
    }
    gui->label(rect, reason, style_);
}
