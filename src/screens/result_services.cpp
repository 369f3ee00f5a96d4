#include "screens/result_services.h"

#include <string>

#include "platform/core/log.h"

namespace resultservices {

void showAdvertIfLoaded() {}

void runAdvertHook(std::string_view hook) {
    cv::Log::info(std::string(hook) + " is Calling But You Dont Have Device!!!");
}

void openAddress(std::string_view address) {
    cv::Log::info("no app store on this device; not opening " + std::string(address));
}

} // namespace resultservices
