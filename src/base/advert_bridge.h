#pragma once
// What the menus and the screens ask of the advertising SDK.
#include <string_view>

// A screen's advert hook: this is not the mobile platform, so it only writes
// "HOOK is Calling But You Dont Have Device!!!".
void runAdvertHook(std::string_view hook);
// Shows the loaded advert, if there is one; otherwise nothing.
void showAdvertIfLoaded();
