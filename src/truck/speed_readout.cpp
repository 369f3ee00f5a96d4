/*
 * Turns the distance moved between frames into a smoothed speed and draws it as text. onStart
 * records the first position, so the first frame doesn't measure from the origin; onUpdate then
 * keeps metresPerSecond_, which onGui converts and prints.
 */
#include "truck/speed_readout.h"

#include <cmath>

#include "base/screen_units.h"
#include "controls/PlayAreaGUIContr.h"
#include "engine/gui/font.h"
#include "engine/gui/gui_system.h"
#include "engine/scene/engine.h"
#include "truck/JControlledCar.h"

using namespace screenunits;

std::string SpeedReadout::text(int kmPerHour) { return std::to_string(kmPerHour) + " KM/H"; }

void SpeedReadout::onStart() {
    style_.font = cv::Fonts::find("verdana");
    style_.bold = true;
    style_.alignment = cv::TextAnchor::UpperRight;
    lastPosition_ = transform().position();
}

void SpeedReadout::onUpdate() {
    const float dt = engine().clock().deltaTime();
    const cv::vec3 position = transform().position();
    if (dt > 0) {
        const float measured = glm::length(position - lastPosition_) / dt;
        // At 60 frames a second dt * 6 is 0.1, so a tenth of the gap closes each frame. The cap at
        // 1 stops frames longer than a sixth of a second from overshooting.
        metresPerSecond_ += (measured - metresPerSecond_) * std::min(dt * 6, 1.0f);
    }
    lastPosition_ = position;
}

void SpeedReadout::onGui() {
    if (!JControlledCar::started || !JControlledCar::disableLoadDrag) return;
    const PlayAreaGUIContr* controller = PlayAreaGUIContr::myScript.get();
    if (controller && controller->Is_Paused) return;
    cv::GuiSystem* gui = cv::GuiSystem::current();
    if (!gui) return;
    // 10.5 m/s times 3.6 is 37.8, shown as 38.
    const int kmPerHour = static_cast<int>(std::lround(metresPerSecond_ * 3.6f));
    if (kmPerHour != shown_) {  // made again only when the number changes, so frames allocate nothing
        text_ = text(kmPerHour);
        shown_ = kmPerHour;
    }
    style_.fontSize = H() / 34;
    // On the clock's line, ending before its backdrop, across the 16:10 page as the clock is.
    gui->label({pageLeft() + Pover(5.5f), Hdiv(22), Pover(4.5f), Hdiv(12)}, text_, style_);
}
