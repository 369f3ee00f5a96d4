/*
 * Gathers the game's outside addresses into one list and hands a chosen address to the address
 * service.
 */
#include "menus/links.h"

#include "engine/services/services.h"

namespace links {

std::vector<std::string> all() {
    return {moreGamesInStore, storeDetailsPrefix, storeDetailsPrefix + packageId, moreGamesWeb, privacyPolicy};
}

void open(const std::string& address) { cv::services::addresses().open(address); }

}  // namespace links
