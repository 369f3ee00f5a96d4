#include "engine/services/desktop_services.h"

#include <algorithm>

#include "engine/core/log.h"

namespace cv {

bool DesktopPlusOne::create(const std::string& url, int, int) {
    Log::info("+1 button for " + url + ": this desktop has none");
    return false;
}

void DesktopPurchases::buy(std::string_view productId) {
    Log::info("purchase " + std::string(productId) + ": no app store on this desktop");
}

std::string DesktopAddressOpener::refusal(std::string_view address) const {
    if (!address.starts_with("https://") && !address.starts_with("http://")) return "not an http or https address";
    // The whole text must match an entry exactly; a different case or an extra trailing slash is
    // refused.
    if (std::find(allowed_.begin(), allowed_.end(), address) == allowed_.end())
        return "not one of the game's addresses";
    // Calling an empty std::function would throw, so open relies on this test.
    if (!browse_) return "no browser";
    return {};
}

void DesktopAddressOpener::open(std::string_view address) {
    const std::string text(address);
    if (const std::string why = refusal(address); !why.empty()) {
        Log::warning("open address: " + text + " refused: " + why);
        return;
    }
    if (browse_(text))
        Log::info("open address: " + text + " handed to the browser");
    else
        Log::warning("open address: " + text + " could not be handed to the browser");
}

}  // namespace cv
