#pragma once
// The game's own outside addresses. The desktop opens only these (and only the http and
// https ones); scene fields that name a link default to them.
#include <string>
#include <vector>

namespace links {

// The publisher's games in the device's app store.
inline const std::string moreGamesInStore = "market://search?q=pub:Ferrowind Games";
// The game's own page in the app store: the details address and the package identifier.
inline const std::string storeDetailsPrefix = "market://details?id=";
inline const std::string packageId = "com.velquin.cargovane";
// The maker's games on the web and the privacy policy.
inline const std::string moreGamesWeb = "https://ferrowind.example/games";
inline const std::string privacyPolicy = "https://ferrowind.example/cargovane/privacy";

// Every address above (the store page with the package identifier).
std::vector<std::string> all();
// Hands the address to the open-address service.
void open(const std::string& address);

}  // namespace links
