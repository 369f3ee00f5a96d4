#pragma once
// Beside the level clock: the goods still on the bed against the level's minimum, so a
// loss shows the moment it happens. White while there are goods to spare, amber at the
// minimum, red below it. Drawn from Start on, like the clock, and not while paused.
#include <string>

#include "engine/gui/gui_style.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

class GoodsReadout : public cv::Behaviour {
public:
    void onStart() override;
    void onGui() override;

    // "GOODS 3 / 1": the goods on the bed and the level's minimum.
    static std::string text(int goods, int minimum);

private:
    cv::GuiStyle style_;
    std::string text_;
    int shownGoods_ = -1, shownMinimum_ = -1;
};
