/*
 * Gives each preference key its stored text. Changing a text would leave progress already saved
 * under the old one unread.
 */
#include "state/gameEnum.h"

const std::string gameEnum::Score = "Score";
const std::string gameEnum::LevelsUnlocked = "LevelsUnlocked";
// The number in the text is one below the truck's: truck 2 is kept under "bike1data".
const std::string gameEnum::Truck2UnLocked = "bike1data";
const std::string gameEnum::Truck3UnLocked = "bike2data";
const std::string gameEnum::Truck4UnLocked = "bike3data";
const std::string gameEnum::Truck5UnLocked = "bike4data";
const std::string gameEnum::NoAds = "NoAds";
const std::string gameEnum::Truck6UnLocked = "bike5data";
const std::string gameEnum::Truck7UnLocked = "bike6data";
const std::string gameEnum::gplusclicked = "gplus";
const std::string gameEnum::qvfbclicked = "false";
