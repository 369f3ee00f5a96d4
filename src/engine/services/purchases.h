#pragma once
// The app store's in-app purchases, by product identifier.
#include <string_view>

namespace cv {

class Purchases {
public:
    virtual ~Purchases() = default;
    virtual void buy(std::string_view productId) = 0;
};

}  // namespace cv
