#pragma once
// Cargo that reaches the ground fails the level at once.
#include "engine/scene/component.h"

class GoodsTrigger : public cv::Behaviour {
public:
    void onContact(const cv::Collision& collision) override;
};
