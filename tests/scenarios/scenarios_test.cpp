// Level 1 played by the game binary itself, headless, from the scenario files beside this one.
#include "game_binary.h"

namespace {

struct LevelRun {
    int status = -1;
    std::map<std::string, std::string> dump;  // NAME = VALUE lines of --dump
    std::string log;
};

// Plays a scenario on LEVEL1 with level 1 armed; extra holds further options.
LevelRun play(const std::string& scenario, const std::string& extra = "") {
    const std::string logFile = testTempPath("game.log");
    const GameRun run = runGame("--headless --scene LEVEL1 --prefs :memory: --dump --set selectlevel.goodscount=3"
                                " --set selectlevel.qvmaxtime=120 --log " + logFile + " --input " + CV_TEST_DIR +
                                "/scenarios/" + scenario + " " + extra);
    return {run.status, dumpOf(run.out), readFile(logFile)};
}

TEST(Level1, CarefulDrivingReachesTheDestinationWithEveryCrate) {
    const LevelRun r = play("level1_careful_drive.scenario");
    EXPECT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.dump.at("scene"), "levelcomplete");
    EXPECT_EQ(r.dump.at("selectlevel.goodscount"), "3");
    EXPECT_EQ(r.dump.at("JControlledCar.finshpointnogoods"), "false");
    EXPECT_EQ(r.log.find("gonee"), std::string::npos);
}

TEST(Level1, FlooringItLosesEveryCrateAndShowsTheFailPage) {
    const LevelRun r = play("level1_reckless_drive.scenario");
    EXPECT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.dump.at("selectlevel.goodscount"), "0");
    EXPECT_EQ(r.dump.at("JControlledCar.disableLoadDrag"), "false");
    size_t lost = 0;
    for (size_t at = r.log.find("gonee"); at != std::string::npos; at = r.log.find("gonee", at + 1)) ++lost;
    EXPECT_EQ(lost, 3u);  // each crate counts once
}

TEST(Level1, WaitingOutTheClockFailsWithNoTimeLeft) {
    const LevelRun r = play("level1_time_runs_out.scenario", "--seconds 125");
    EXPECT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.dump.at("scene"), "levelfail");
    EXPECT_EQ(r.dump.at("newsmoothfollow.qvtotalTime"), "0");
}

TEST(Level1, APauseStopsTheClock) {
    const LevelRun r = play("level1_pause.scenario");
    EXPECT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.dump.at("JControlledCar.ispaused"), "true");
    EXPECT_EQ(r.dump.at("newsmoothfollow.qvtotalTime"), "115");  // 5 s of the 120 went before the pause
}

// Leaving the game pauses a run as the pause button does; coming back resumes nothing, and the
// pause panel's close does. The same run stopped before and after the close.
TEST(Level1, LeavingTheGamePausesTheRunUntilThePlayerResumes) {
    const LevelRun paused = play("level1_background.scenario", "--seconds 29");
    EXPECT_EQ(paused.status, 0) << paused.log;
    EXPECT_EQ(paused.dump.at("JControlledCar.ispaused"), "true");
    EXPECT_EQ(paused.dump.at("newsmoothfollow.qvtotalTime"), "115");
    EXPECT_NE(paused.log.find("the game came back to the foreground"), std::string::npos) << paused.log;

    const LevelRun resumed = play("level1_background.scenario");
    EXPECT_EQ(resumed.status, 0) << resumed.log;
    EXPECT_EQ(resumed.dump.at("JControlledCar.ispaused"), "false");
    EXPECT_EQ(resumed.dump.at("newsmoothfollow.qvtotalTime"), "105");  // 5 s before leaving, 10 s after the close
}

TEST(Level1, LeavingBeforeStartOrUnderTheFailPageChangesNothing) {
    const LevelRun beforeStart = play("level1_background_before_start.scenario");
    EXPECT_EQ(beforeStart.status, 0) << beforeStart.log;
    EXPECT_EQ(beforeStart.dump.at("JControlledCar.ispaused"), "false");
    EXPECT_EQ(beforeStart.dump.at("newsmoothfollow.qvtotalTime"), "115");

    const LevelRun failed = play("level1_background_on_fail_page.scenario");
    EXPECT_EQ(failed.status, 0) << failed.log;
    EXPECT_EQ(failed.dump.at("JControlledCar.ispaused"), "false");
    EXPECT_EQ(failed.dump.at("JControlledCar.disableLoadDrag"), "false");  // the fail page is what stopped the run
}

TEST(Level1, NothingMovesBeforeStart) {
    const LevelRun r = play("level1_wait_for_start.scenario");
    EXPECT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.dump.at("multitouch.accelG"), "false");
    EXPECT_EQ(r.dump.at("JControlledCar.ispaused"), "false");
    EXPECT_EQ(r.dump.at("JControlledCar.started"), "false");
}

TEST(Level1, AMissingTruckFallsBackToTheFirstOne) {
    const LevelRun r = play("level1_wait_for_start.scenario", "--set SelectCar.selectedbike=truck9");
    EXPECT_EQ(r.status, 0) << r.log;
    EXPECT_NE(r.log.find("no truck template \"truck9\"; using \"truck1_CVNew\""), std::string::npos);
    EXPECT_EQ(r.dump.at("newsmoothfollow.selectedtruck"), "truck1_CVNew");
}

} // namespace

namespace {

// Levels opened straight from the command line are armed from the tables and driven with
// care to their gates with their goods.
TEST(LaterLevels, CarefulDrivingReachesTheDestinationWithTheGoods) {
    struct Case {
        const char* level;
        const char* scenario;
        const char* goods;
    };
    for (const Case c : {Case{"LEVEL2", "level2_careful_drive.scenario", "1"},
                         Case{"LEVEL3", "level3_careful_drive.scenario", "8"}}) {
        const std::string logFile = testTempPath("game.log");
        const GameRun run = runGame(std::string("--headless --scene ") + c.level + " --prefs :memory: --dump --log " +
                                    logFile + " --input " + CV_TEST_DIR + "/scenarios/" + c.scenario);
        EXPECT_EQ(run.status, 0) << c.level << "\n" << readFile(logFile);
        const auto dump = dumpOf(run.out);
        EXPECT_EQ(dump.at("scene"), "levelcomplete") << c.level;
        EXPECT_EQ(dump.at("selectlevel.goodscount"), c.goods) << c.level;
    }
}

} // namespace
