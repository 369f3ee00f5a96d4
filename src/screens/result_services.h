#pragma once
// What the result and pause screens ask of the services outside the game: the advert
// check at set-up, their advert hooks and the publisher's page in the app store. This
// desktop build has no advertising SDK and no app store: no advert is ever ready.
#include <string_view>

namespace resultservices {

// The publisher's games in the device's app store.
inline constexpr std::string_view moreGamesAddress = "market://search?q=pub:Ferrowind Games";
// The game's own page in the app store.
inline constexpr std::string_view storePageAddress = "market://details?id=com.velquin.cargovane";

// Shows an advert when one is loaded; otherwise nothing.
void showAdvertIfLoaded();
// A screen's advert hook (it only writes its log line).
void runAdvertHook(std::string_view hook);
// Hands an app-store address to the device.
void openAddress(std::string_view address);

} // namespace resultservices
