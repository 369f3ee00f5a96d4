/*
 * Keeps one process-wide set of service backends, built on first use, and hands out references
 * into it. Installing replaces the whole set and destroys the old one, so fetch a service again
 * afterwards.
 */
#include "engine/services/services.h"

#include "engine/services/desktop_services.h"

namespace cv::services {
namespace {

// Leaves no pointer null, which is why the accessors can dereference unchecked.
Backends withDefaults(Backends b) {
    if (!b.adverts) b.adverts = std::make_unique<DesktopAdverts>();
    if (!b.plusOne) b.plusOne = std::make_unique<DesktopPlusOne>();
    if (!b.addresses) b.addresses = std::make_unique<DesktopAddressOpener>(std::vector<std::string>{}, nullptr);
    if (!b.purchases) b.purchases = std::make_unique<DesktopPurchases>();
    return b;
}

Backends& installed() {
    static Backends backends = withDefaults({});
    return backends;
}

}  // namespace

Adverts& adverts() { return *installed().adverts; }
PlusOne& plusOne() { return *installed().plusOne; }
AddressOpener& addresses() { return *installed().addresses; }
Purchases& purchases() { return *installed().purchases; }

void install(Backends backends) { installed() = withDefaults(std::move(backends)); }

}  // namespace cv::services
