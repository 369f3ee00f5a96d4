#pragma once
// The shared click sound, played as the first step of a button's action on the screens
// that give audible feedback; without a click-sound holder in the scene it logs and the
// action goes on.
#include <string_view>

void playButtonClick(std::string_view script);
