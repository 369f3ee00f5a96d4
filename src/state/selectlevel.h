#pragma once
// The level tables and the play state carried from the level pickers into a run.
#include <array>
#include <optional>
#include <string>

#include "engine/scene/component.h"

class selectlevel : public cv::Behaviour {
public:
    static constexpr int levelCount = 15;
    // Entry n-1 belongs to level n.
    static const std::array<int, levelCount> maxgoods;      // goods loaded at the start
    static const std::array<int, levelCount> mingoods;      // goods needed at the destination
    static const std::array<int, levelCount> qvmaxtimearr;  // time limit in seconds

    static int qvcurrentlevel;                     // level chosen for the next run
    static std::optional<std::string> qvlevelname; // its scene name, "LEVEL" + n
    static int goodscount;                         // goods still on the truck
    static int qvmaxtime;                          // time limit of the armed level

    // Arms level n for a run: goodscount and qvmaxtime from the tables. A level outside
    // 1..15 is logged and changes nothing.
    static void armLevel(int n);
    static bool isLevel(int n) { return n >= 1 && n <= levelCount; }
};
