#pragma once
// Hands an app-store or web address to the device (its app store or browser).
#include <string_view>

namespace cv {

class AddressOpener {
public:
    virtual ~AddressOpener() = default;
    virtual void open(std::string_view address) = 0;
};

}  // namespace cv
