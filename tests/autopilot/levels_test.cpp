// The autopilot drives every level headless, opened straight from the command line and armed
// from the level tables, to its closing page within the time limit with at least the minimum of
// goods. Each level is a test of its own, so the levels run side by side.
#include <string>

#include "game_binary.h"
#include "state/selectlevel.h"

namespace {

int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

class AutopilotLevel : public ::testing::TestWithParam<int> {};

TEST_P(AutopilotLevel, ReachesTheGateInTimeWithEnoughGoods) {
    const int level = GetParam();
    const std::string logFile = testTempPath("game.log");
    const GameRun run = runGame("--headless --scene LEVEL" + std::to_string(level) +
                                " --prefs :memory: --autopilot --dump --log " + logFile);
    const std::string log = readFile(logFile);
    ASSERT_EQ(run.status, 0) << run.err << log;
    const auto dump = dumpOf(run.out);
    const size_t index = static_cast<size_t>(level - 1);
    EXPECT_EQ(dump.at("scene"), level < selectlevel::levelCount ? "levelcomplete" : "Gamewin") << log;
    EXPECT_GE(std::stoi(dump.at("selectlevel.goodscount")), selectlevel::mingoods[index]);
    EXPECT_LE(std::stoi(dump.at("JControlledCar.timeseconds")), selectlevel::qvmaxtimearr[index]);
    EXPECT_NE(log.find("autopilot: reached the scene"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, AutopilotLevel, ::testing::Range(1, selectlevel::levelCount + 1),
                         [](const ::testing::TestParamInfo<int>& p) { return "LEVEL" + std::to_string(p.param); });

TEST(Autopilot, StopsAndEndsTheRunWhenTheLevelFailsOnTheRoad) {
    // With no goods on board the goods rule freezes the level under its fail page at once.
    const std::string logFile = testTempPath("game.log");
    const GameRun run =
        runGame("--headless --scene LEVEL1 --set selectlevel.goodscount=0 --prefs :memory: --autopilot --dump --log " +
                logFile);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto dump = dumpOf(run.out);
    EXPECT_EQ(dump.at("scene"), "LEVEL1");
    EXPECT_EQ(dump.at("JControlledCar.levelfailpage"), "levelfailpage");
    EXPECT_NE(readFile(logFile).find("autopilot: the level failed on the road"), std::string::npos);
}

TEST(Autopilot, PushesTheGearLeverBackUpWhenReverseIsSelected) {
    const std::string logFile = testTempPath("game.log");
    const GameRun run = runGame("--headless --scene LEVEL1 --prefs :memory: --autopilot --dump --log " + logFile +
                                " --input " + CV_TEST_DIR + "/autopilot/fixtures/lever_down.scenario");
    ASSERT_EQ(run.status, 0) << run.err << readFile(logFile);
    const auto dump = dumpOf(run.out);
    EXPECT_EQ(dump.at("scene"), "levelcomplete");
    EXPECT_EQ(dump.at("changetexture.swipegear"), "false");
}

TEST(Autopilot, DrivesTheRaceCarTheLapsAskedThroughTheCheckpoints) {
    for (const int laps : {1, 2}) {
        const std::string logFile = testTempPath("game.log");
        const GameRun run = runGame("--headless --scene racetrack --prefs :memory: --autopilot --laps " +
                                    std::to_string(laps) + " --dump --log " + logFile);
        ASSERT_EQ(run.status, 0) << run.err;
        const auto dump = dumpOf(run.out);
        EXPECT_EQ(dump.at("JFinish.round"), std::to_string(laps));
        const std::string log = readFile(logFile);
        EXPECT_EQ(occurrences(log, "\": drives the lap again"), laps) << "a ghost of every lap drives it again";
        // The last lap's ghost has just set off; an earlier one has finished when its lap was faster.
        EXPECT_GE(std::stoi(dump.at("ghosts")), 1);
        EXPECT_LE(std::stoi(dump.at("ghosts")), laps);
        EXPECT_GT(std::stof(dump.at("JFinish.bestTime")), 0);
        EXPECT_NE(log.find("autopilot: drove " + std::to_string(laps) + " laps"), std::string::npos);
    }
}

}  // namespace
