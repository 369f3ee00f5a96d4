// The later levels opened straight from the command line, armed from the tables and driven
// with care to their gates: each ends on its closing page with at least its minimum of goods,
// having woken its traffic and set its carts rolling on the way.
#include "game_binary.h"

namespace {

struct LaterLevel {
    int level;
    int minGoods;
    int wokenCars;     // "OnTriggerS:" lines
    bool cartsRolled;  // "trigger1" entered by the truck's nose
};

void PrintTo(const LaterLevel& l, std::ostream* os) { *os << "LEVEL" << l.level; }

class LaterLevels : public ::testing::TestWithParam<LaterLevel> {};

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST_P(LaterLevels, CarefulDrivingEndsOnTheClosingPageWithEnoughGoods) {
    const LaterLevel c = GetParam();
    const std::string name = "LEVEL" + std::to_string(c.level);
    const std::string scenario = "level" + std::to_string(c.level) + "_careful_drive.scenario";
    const std::string logFile = testTempPath("game.log");
    // Longer than the runner's default minute: the scenario's own "quit" ends it.
    const GameRun run = runGame("--headless --scene " + name + " --seconds 400 --prefs :memory: --dump --log " +
                                logFile + " --input " + CV_TEST_DIR + "/scenarios/" + scenario);
    const std::string log = readFile(logFile);
    EXPECT_EQ(run.status, 0) << name << "\n" << log;
    const auto dump = dumpOf(run.out);
    EXPECT_EQ(dump.at("scene"), c.level == 15 ? "Gamewin" : "levelcomplete") << name;
    EXPECT_GE(std::stoi(dump.at("selectlevel.goodscount")), c.minGoods) << name;
    EXPECT_EQ(count(log, "OnTriggerS:"), c.wokenCars) << name;
    EXPECT_EQ(log.find("truck nameCOLLIDER") != std::string::npos, c.cartsRolled) << name;
}

INSTANTIATE_TEST_SUITE_P(
    EveryLevelFrom4, LaterLevels,
    ::testing::Values(LaterLevel{4, 5, 0, false}, LaterLevel{5, 4, 0, false}, LaterLevel{6, 5, 0, false},
                      LaterLevel{7, 5, 0, false}, LaterLevel{8, 6, 0, false}, LaterLevel{9, 7, 0, false},
                      LaterLevel{10, 26, 2, true}, LaterLevel{11, 1, 1, true}, LaterLevel{12, 6, 2, true},
                      LaterLevel{13, 8, 2, true}, LaterLevel{14, 8, 2, true}, LaterLevel{15, 15, 3, true}),
    [](const ::testing::TestParamInfo<LaterLevel>& p) { return "LEVEL" + std::to_string(p.param.level); });

}  // namespace
