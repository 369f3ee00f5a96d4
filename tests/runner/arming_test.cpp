// A level opened straight from the command line is armed from the level tables, as the
// level picker would arm it; a --set given as well still wins.
#include "game_binary.h"

namespace {

std::map<std::string, std::string> dumpAfterOneFrame(const std::string& extra) {
    const GameRun run =
        runGame("--headless --prefs :memory: --frames 1 --dump --log " + testTempPath("game.log") + " " + extra);
    EXPECT_EQ(run.status, 0) << run.out;
    return dumpOf(run.out);
}

TEST(Arming, ALevelFromTheCommandLineIsArmedFromTheTables) {
    const auto d = dumpAfterOneFrame("--scene level1");
    EXPECT_EQ(d.at("scene"), "LEVEL1");
    EXPECT_EQ(d.at("selectlevel.goodscount"), "3");
    EXPECT_EQ(d.at("selectlevel.qvmaxtime"), "120");
    EXPECT_EQ(d.at("selectlevel.qvcurrentlevel"), "1");
    EXPECT_EQ(d.at("selectlevel.qvlevelname"), "LEVEL1");
}

TEST(Arming, SetStillWinsAndOtherScenesArmNothing) {
    const auto set = dumpAfterOneFrame("--scene LEVEL1 --set selectlevel.goodscount=2 --set selectlevel.qvmaxtime=60");
    EXPECT_EQ(set.at("selectlevel.goodscount"), "2");
    EXPECT_EQ(set.at("selectlevel.qvmaxtime"), "60");
    const auto menu = dumpAfterOneFrame("--scene levelcomplete");
    EXPECT_EQ(menu.at("selectlevel.goodscount"), "0");
}

}  // namespace
