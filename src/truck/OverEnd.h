#pragma once
// An end marker: touching anything tagged "end" fails the level at once.
#include "engine/scene/component.h"

class OverEnd : public cv::Behaviour {
public:
    void onContact(const cv::Collision& collision) override;
};
