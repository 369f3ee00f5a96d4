#pragma once
// Trigger volumes that release the waypoint obstacles: "trigger1" to "trigger4" each set their
// flag once when the truck's "COLLIDER" enters, then switch themselves off.
#include "engine/scene/component.h"

class moveCarNow : public cv::Behaviour {
public:
    void onStart() override;
    void onTriggerEnter(cv::Collider& other) override;

    static bool startnow1;
    static bool startnow2;
    static bool startnow3;
    static bool startnow4;
};
