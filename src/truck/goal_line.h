#pragma once
// While the level waits at Start: its goal in one line over the Start button, "DELIVER AT
// LEAST 1 OF 3 GOODS TO THE GREEN GATE IN 2:00", from the goods loaded, the level's minimum
// and its time limit.
#include <string>

#include "engine/gui/gui_style.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

class GoalLine : public cv::Behaviour {
public:
    void onStart() override;
    void onGui() override;

    static std::string text(int minimum, int goods, int seconds);

private:
    cv::GuiStyle style_;
    std::string text_;
    int fittedHeight_ = 0;
};
