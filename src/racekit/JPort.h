#pragma once
// A checkpoint of a lap: its trigger reports the finish line's car passing it.
#include "engine/scene/component.h"

class JFinish;

class JPort : public cv::Behaviour {
public:
    JFinish* finish = nullptr;  // set by the finish line when it starts
    int nr = 0;                 // its place in the driving order
    bool passed = false;

    void onTriggerEnter(cv::Collider& other) override;
};
