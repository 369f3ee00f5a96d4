#pragma once
// The desktop backends: no advert SDK (never ready, nothing loaded), no +1 button, purchases
// only logged, and addresses handed to the browser only when they are http or https and one
// of the game's own addresses. Every opened or refused address is logged as "open address: ...".
#include <functional>
#include <string>
#include <vector>

#include "engine/services/address_opener.h"
#include "engine/services/adverts.h"
#include "engine/services/plus_one.h"
#include "engine/services/purchases.h"

namespace cv {

class DesktopAdverts : public Adverts {
public:
    void initialise(std::function<void()>) override {}
    void cache() override {}
    bool isLoaded() override { return false; }
    void show() override {}
};

class DesktopPlusOne : public PlusOne {
public:
    [[nodiscard]] bool create(const std::string& url, int sizeCode, int annotationCode) override;
    void setAnchor(Anchor) override {}
    void setGravity(int) override {}
    void setPosition(int, int) override {}
    void show() override {}
    void hide() override {}
    void refresh() override {}
};

class DesktopPurchases : public Purchases {
public:
    void buy(std::string_view productId) override;
};

class DesktopAddressOpener : public AddressOpener {
public:
    // browse hands an address to the desktop's browser and says whether it could.
    using Browser = std::function<bool(const std::string& address)>;
    DesktopAddressOpener(std::vector<std::string> allowed, Browser browse)
        : allowed_(std::move(allowed)), browse_(std::move(browse)) {}

    void open(std::string_view address) override;
    // Why an address may not be opened; empty when it may.
    std::string refusal(std::string_view address) const;

private:
    std::vector<std::string> allowed_;
    Browser browse_;
};

}  // namespace cv
