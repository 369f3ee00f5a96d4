#pragma once
// Keys of the stored progress. Every read and write of the preference store takes its key from here.
#include <string>

class gameEnum {
public:
    static const std::string Score;           // running total of all level scores (integer)
    static const std::string LevelsUnlocked;  // highest level the player may start (integer)
    static const std::string Truck2UnLocked;  // "true" / "false"
    static const std::string Truck3UnLocked;
    static const std::string Truck4UnLocked;
    static const std::string Truck5UnLocked;
    static const std::string NoAds;  // "true" when the no-adverts purchase is owned
    // Named, but nothing reads or writes them.
    static const std::string Truck6UnLocked;
    static const std::string Truck7UnLocked;
    static const std::string gplusclicked;
    static const std::string qvfbclicked;
};
