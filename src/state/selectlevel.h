#pragma once
// The level tables and the play state carried from the level pickers into a run.
#include <array>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "state/level_rules.h"

class selectlevel : public cv::Behaviour {
public:
    static constexpr int levelCount = levelrules::count;
    // The columns of the level rules; entry n-1 belongs to level n.
    static constexpr std::array<int, levelCount> maxgoods = levelrules::columnOf<&LevelRules::maxgoods>();
    static constexpr std::array<int, levelCount> mingoods = levelrules::columnOf<&LevelRules::mingoods>();
    static constexpr std::array<int, levelCount> qvmaxtimearr = levelrules::columnOf<&LevelRules::maxtime>();

    static int qvcurrentlevel;                      // level chosen for the next run
    static std::optional<std::string> qvlevelname;  // its scene name, "LEVEL" + n
    static int goodscount;                          // goods still on the truck
    static int qvmaxtime;                           // time limit of the armed level

    // Arms level n for a run: goodscount and qvmaxtime from the tables. A level outside
    // the tables is logged and changes nothing.
    static void armLevel(int n);
    static bool isLevel(int n) { return levelrules::isLevel(n); }
};
