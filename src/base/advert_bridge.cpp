/*
 * Hooks end in a log line here, while showing an advert first asks the shared service whether one
 * is loaded.
 */
#include "base/advert_bridge.h"

#include <string>

#include "engine/core/log.h"
#include "engine/services/services.h"

void runAdvertHook(std::string_view hook) {
    cv::Log::info(std::string(hook) + " is Calling But You Dont Have Device!!!");
}

void showAdvertIfLoaded() {
    cv::Adverts& sdk = cv::services::adverts();
    if (sdk.isLoaded()) sdk.show();
}
