/*
 * Passes the screens' requests straight on to the global advert functions and the links module.
 */
#include "screens/result_services.h"

#include <string>

#include "base/advert_bridge.h"
#include "menus/links.h"

namespace resultservices {

// The leading :: picks the global function; without it this would call itself without end.
void showAdvertIfLoaded() { ::showAdvertIfLoaded(); }

void runAdvertHook(std::string_view hook) { ::runAdvertHook(hook); }

void openAddress(std::string_view address) { links::open(std::string(address)); }

} // namespace resultservices
