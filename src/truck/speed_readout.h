#pragma once
// Left of the level clock: the truck's speed over the road in km/h, from how far it moved
// each frame (the push and the physics together), steadied over a few frames. Drawn from
// Start on, like the clock, and not while the controls are put away.
#include <string>

#include "engine/gui/gui_style.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

class SpeedReadout : public cv::Behaviour {
public:
    void onStart() override;
    void onUpdate() override;
    void onGui() override;

    // "38 KM/H".
    static std::string text(int kmPerHour);

private:
    cv::GuiStyle style_;
    cv::vec3 lastPosition_{0.0f};
    float metresPerSecond_ = 0;
    std::string text_;
    int shown_ = -1;
};
