#pragma once
// R puts the car back on its wheels: it stops, stands upright at its heading (turned on by
// five degrees per unit of the axis "Horizontal") and rises by one unit.
#include "engine/scene/component.h"

class JFlipBack : public cv::Behaviour {
public:
    void onUpdate() override;
};
