#pragma once
// An object that must not touch the road: touching it freezes the level under the fail page.
#include "engine/scene/component.h"

class Drag2 : public cv::Behaviour {
public:
    void onContact(const cv::Collision& collision) override;
};
