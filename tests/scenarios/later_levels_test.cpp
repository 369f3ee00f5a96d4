// The later levels opened straight from the command line, armed from the tables and driven
// with care to their gates: each ends on its closing page with at least its minimum of goods.
#include "game_binary.h"

namespace {

TEST(LaterLevels, CarefulDrivingEndsOnTheClosingPageWithEnoughGoods) {
    struct Case {
        const char* level;
        const char* closingScene;
        int minGoods;
    };
    for (const Case c : {Case{"LEVEL15", "Gamewin", 15}, Case{"LEVEL14", "levelcomplete", 8},
                         Case{"LEVEL13", "levelcomplete", 8}, Case{"LEVEL12", "levelcomplete", 6},
                         Case{"LEVEL11", "levelcomplete", 1},
                         Case{"LEVEL10", "levelcomplete", 26}, Case{"LEVEL9", "levelcomplete", 7},
                         Case{"LEVEL8", "levelcomplete", 6},
                         Case{"LEVEL7", "levelcomplete", 5}, Case{"LEVEL6", "levelcomplete", 5},
                         Case{"LEVEL5", "levelcomplete", 4}, Case{"LEVEL4", "levelcomplete", 5}}) {
        const std::string name(c.level);
        const std::string scenario = "level" + name.substr(5) + "_careful_drive.scenario";
        const std::string logFile = testTempPath("game.log");
        const GameRun run = runGame("--headless --scene " + name + " --prefs :memory: --dump --log " + logFile +
                                    " --input " + CV_TEST_DIR + "/scenarios/" + scenario);
        EXPECT_EQ(run.status, 0) << name << "\n" << readFile(logFile);
        const auto dump = dumpOf(run.out);
        EXPECT_EQ(dump.at("scene"), c.closingScene) << name;
        EXPECT_GE(std::stoi(dump.at("selectlevel.goodscount")), c.minGoods) << name;
    }
}

} // namespace
