// Level 1 played by the game binary itself, headless, from the scenario files beside this one.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

namespace {

struct GameRun {
    int status = -1;
    std::map<std::string, std::string> dump;  // NAME = VALUE lines of --dump
    std::string log;
};

// Plays a scenario on LEVEL1 with level 1 armed; extra holds further options.
GameRun play(const std::string& scenario, const std::string& extra = "") {
    const std::string logFile =
        ::testing::TempDir() + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log";
    const std::string cmd = std::string(CV_GAME_BINARY) + " --headless --scene LEVEL1 --prefs :memory: --dump" +
                            " --set selectlevel.goodscount=3 --set selectlevel.qvmaxtime=120 --log " + logFile +
                            " --input " + CV_TEST_DIR + "/scenarios/" + scenario + " " + extra;
    GameRun r;
    FILE* pipe = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (const size_t eq = line.find(" = "); eq != std::string::npos)
            r.dump[line.substr(0, eq)] = line.substr(eq + 3);
    if (FILE* f = std::fopen(logFile.c_str(), "r")) {
        for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) r.log.append(buf, n);
        std::fclose(f);
    }
    return r;
}

TEST(Level1, CarefulDrivingReachesTheDestinationWithEveryCrate) {
    const GameRun r = play("level1_careful_drive.scenario");
    EXPECT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.dump.at("scene"), "levelcomplete");
    EXPECT_EQ(r.dump.at("selectlevel.goodscount"), "3");
    EXPECT_EQ(r.dump.at("JControlledCar.finshpointnogoods"), "false");
    EXPECT_EQ(r.log.find("gonee"), std::string::npos);
}

TEST(Level1, FlooringItLosesEveryCrateAndShowsTheFailPage) {
    const GameRun r = play("level1_reckless_drive.scenario");
    EXPECT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.dump.at("selectlevel.goodscount"), "0");
    EXPECT_EQ(r.dump.at("JControlledCar.disableLoadDrag"), "false");
    size_t lost = 0;
    for (size_t at = r.log.find("gonee"); at != std::string::npos; at = r.log.find("gonee", at + 1)) ++lost;
    EXPECT_EQ(lost, 3u);  // each crate counts once
}

TEST(Level1, WaitingOutTheClockFailsWithNoTimeLeft) {
    const GameRun r = play("level1_time_runs_out.scenario", "--seconds 125");
    EXPECT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.dump.at("scene"), "levelfail");
    EXPECT_EQ(r.dump.at("newsmoothfollow.qvtotalTime"), "0");
}

TEST(Level1, APauseStopsTheClock) {
    const GameRun r = play("level1_pause.scenario");
    EXPECT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.dump.at("JControlledCar.ispaused"), "true");
    EXPECT_EQ(r.dump.at("newsmoothfollow.qvtotalTime"), "115");  // 5 s of the 120 went before the pause
}

TEST(Level1, NothingMovesBeforeStart) {
    const GameRun r = play("level1_wait_for_start.scenario");
    EXPECT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.dump.at("multitouch.accelG"), "false");
    EXPECT_EQ(r.dump.at("JControlledCar.ispaused"), "false");
    EXPECT_EQ(r.dump.at("JControlledCar.started"), "false");
}

TEST(Level1, AMissingTruckFallsBackToTheFirstOne) {
    const GameRun r = play("level1_wait_for_start.scenario", "--set SelectCar.selectedbike=truck9");
    EXPECT_EQ(r.status, 0) << r.log;
    EXPECT_NE(r.log.find("no truck template \"truck9\"; using \"truck1_CVNew\""), std::string::npos);
    EXPECT_EQ(r.dump.at("newsmoothfollow.selectedtruck"), "truck1_CVNew");
}

} // namespace
