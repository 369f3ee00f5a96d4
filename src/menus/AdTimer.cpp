/*
 * Starts the advert SDK, then counts frame time down and asks for a new advert whenever a check
 * finds none loaded.
 */
#include "menus/AdTimer.h"

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/ref.h"
#include "engine/services/services.h"

void AdTimer::onCreate() {
    if (world().findAllWithTag("AdManager").size() >= 2) world().destroy(gameObject());
    world().keepAcrossLoads(gameObject());
    // The SDK may report after this object is gone, so the callback goes through a Ref, not a bare
    // pointer.
    cv::Ref<AdTimer> self = this;
    cv::services::adverts().initialise([self] {
        if (AdTimer* timer = self.get()) timer->loadL();
    });
    engine().scenes().open(1);
}

void AdTimer::onUpdate() {
    if (!start) return;
    adTimeOut -= engine().clock().deltaTime();
    if (adTimeOut > 0) return;
    cv::Adverts& sdk = cv::services::adverts();
    if (sdk.isLoaded()) {
        cv::Log::info("AdTimer: an advert is ready");
    } else {
        cv::Log::info("AdTimer: no advert loaded; caching one");
        sdk.cache();
    }
    SwitchTimeOut();
}

void AdTimer::SwitchTimeOut() {
    // From 0 the counter reaches 1, so timeOutMax is taken and it returns to 0; timeOutMin needs a
    // counter of -1 or less.
    counter += 1;
    if (counter > 0) {
        adTimeOut = timeOutMax;
        counter = 0;
    } else {
        adTimeOut = timeOutMin;
    }
}
