#pragma once
// The advert preloader of the first scene: starts the advertising SDK, opens the scene at
// build position 1, and lives for the whole run, checking every 150 s (the first time 2 s
// after the SDK is ready) that an advert is cached.
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

class AdTimer : public cv::Behaviour {
public:
    bool start = false;      // the SDK reported that it is ready
    float timeOutMin = 150;  // wait after a check when counter is not positive
    float timeOutMax = 150;  // wait after a check when counter is positive
    float adTimeOut = 2;     // time left until the next check
    int counter = 0;

    static void describe(cv::TypeBuilder<AdTimer>& t) {
        t.field("timeOutMin", &AdTimer::timeOutMin)
            .field("timeOutMax", &AdTimer::timeOutMax)
            .field("adTimeOut", &AdTimer::adTimeOut);
    }

    void onCreate() override;
    void onUpdate() override;
    // The SDK-ready handler.
    void loadL() { start = true; }

private:
    void SwitchTimeOut();
};
