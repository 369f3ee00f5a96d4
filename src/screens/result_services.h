#pragma once
// What the result and pause screens ask of the services outside the game: the advert
// check at set-up, their advert hooks and the publisher's page in the app store, through
// the game's outside services (on the desktop no advert is ever ready).
#include <string>
#include <string_view>

#include "menus/links.h"

namespace resultservices {

// The publisher's games in the device's app store.
inline const std::string& moreGamesAddress = links::moreGamesInStore;
// The game's own page in the app store.
inline const std::string storePageAddress = links::storeDetailsPrefix + links::packageId;

// Shows an advert when one is loaded; otherwise nothing.
void showAdvertIfLoaded();
// A screen's advert hook (it only writes its log line).
void runAdvertHook(std::string_view hook);
// Hands an app-store address to the device.
void openAddress(std::string_view address);

} // namespace resultservices
