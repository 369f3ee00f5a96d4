#pragma once
// The outside services of the running game. Until the app installs others, the desktop
// backends serve, with no address the browser may open.
#include <memory>

#include "engine/services/address_opener.h"
#include "engine/services/adverts.h"
#include "engine/services/plus_one.h"
#include "engine/services/purchases.h"

namespace cv::services {

Adverts& adverts();
PlusOne& plusOne();
AddressOpener& addresses();
Purchases& purchases();

struct Backends {
    std::unique_ptr<Adverts> adverts;
    std::unique_ptr<PlusOne> plusOne;
    std::unique_ptr<AddressOpener> addresses;
    std::unique_ptr<Purchases> purchases;
};
// Installs the backends given (null ones become the desktop defaults).
void install(Backends backends);

}  // namespace cv::services
