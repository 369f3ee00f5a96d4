// Level 1 played by the game binary itself, headless, from the scenario files beside this one.
#include "game_binary.h"

namespace {

// The status stays -1 until a run fills it in. play() returns the fields by position, so their
// order matters.
struct LevelRun {
    int status = -1;
    std::map<std::string, std::string> dump;  // NAME = VALUE lines of --dump
    std::string log;
};

// Plays a scenario on LEVEL1 with level 1 armed; extra holds further options.
LevelRun play(const std::string& scenario, const std::string& extra = "") {
    const std::string logFile = testTempPath("game.log");
    const GameRun run = runGame(
        "--headless --scene LEVEL1 --prefs :memory: --dump --set selectlevel.goodscount=3"
        " --set selectlevel.qvmaxtime=120 --log " +
        logFile + " --input " + CV_TEST_DIR + "/scenarios/" + scenario + " " + extra);
    return {run.status, dumpOf(run.out), readFile(logFile)};
}

// The count must still be the 3 the run was armed with, and the log must hold no "gonee", the line
// the reckless run logs for each lost crate.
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
    // The final count of 0 would not reveal a crate reported twice, so the log lines are counted
    // as well. The search resumes one character past each match and stops at npos.
    size_t lost = 0;
    for (size_t at = r.log.find("gonee"); at != std::string::npos; at = r.log.find("gonee", at + 1)) ++lost;
    EXPECT_EQ(lost, 3u);  // each crate counts once
}

TEST(Level1, WaitingOutTheClockFailsWithNoTimeLeft) {
    // The limit has to exceed the 120 s of the clock; the runner's default of a minute would end
    // the run while time was still left.
    const LevelRun r = play("level1_time_runs_out.scenario", "--seconds 125");
    EXPECT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.dump.at("scene"), "levelfail");
    EXPECT_EQ(r.dump.at("newsmoothfollow.qvtotalTime"), "0");
}

// The run ends while still paused, so the clock shows only what went before the pause: 120 - 5 =
// 115.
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

// Covers the accelerator flag as well as the started flag, and checks that waiting is not mistaken
// for a pause.
TEST(Level1, NothingMovesBeforeStart) {
    const LevelRun r = play("level1_wait_for_start.scenario");
    EXPECT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.dump.at("multitouch.accelG"), "false");
    EXPECT_EQ(r.dump.at("JControlledCar.ispaused"), "false");
    EXPECT_EQ(r.dump.at("JControlledCar.started"), "false");
}

// An unknown truck name is not an error: the run still ends with status 0. The log has to name
// both the missing template and its replacement, and the shared value must hold the replacement,
// so later readers see the truck in use.
TEST(Level1, AMissingTruckFallsBackToTheFirstOne) {
    const LevelRun r = play("level1_wait_for_start.scenario", "--set SelectCar.selectedbike=truck9");
    EXPECT_EQ(r.status, 0) << r.log;
    EXPECT_NE(r.log.find("no truck template \"truck9\"; using \"truck1_CVNew\""), std::string::npos);
    EXPECT_EQ(r.dump.at("newsmoothfollow.selectedtruck"), "truck1_CVNew");
}

}  // namespace

namespace {

// Levels opened straight from the command line are armed from the tables and driven with
// care to their gates with their goods.
TEST(LaterLevels, CarefulDrivingReachesTheDestinationWithTheGoods) {
    struct Case {
        const char* level;
        const char* scenario;
        const char* goods;
    };
    for (const Case c :
         {Case{"LEVEL2", "level2_careful_drive.scenario", "1"}, Case{"LEVEL3", "level3_careful_drive.scenario", "8"}}) {
        const std::string logFile = testTempPath("game.log");
        const GameRun run = runGame(std::string("--headless --scene ") + c.level + " --prefs :memory: --dump --log " +
                                    logFile + " --input " + CV_TEST_DIR + "/scenarios/" + c.scenario);
        EXPECT_EQ(run.status, 0) << c.level << "\n" << readFile(logFile);
        const auto dump = dumpOf(run.out);
        EXPECT_EQ(dump.at("scene"), "levelcomplete") << c.level;
        EXPECT_EQ(dump.at("selectlevel.goodscount"), c.goods) << c.level;
    }
}

}  // namespace

// The arrow keys steer through the on-screen buttons: held for the same second as the right
// button stays chosen, they give the steering wheel the same angle frame by frame, so the truck
// gets the same direct turn; letting go straightens it as the straight-ahead button does. (The
// arrows also feed the "Horizontal" axis, which the truck's wheels follow as well, so with the
// keys the truck turns further.)
TEST(Level1, TheArrowKeysTurnTheSteeringWheelAsTheOnScreenButtonsDo) {
    const std::string buttons =
        "at 0.5 tap 634 167\nat 1 tap-object GDrivee\nat 3 tap-object Right\nat 4 tap-object Direct\n";
    const std::string keys =
        "at 0.5 key down Return\nat 0.5 key up Return\nat 1 tap-object GDrivee\n"
        "at 3 key down RightArrow\nat 4 key up RightArrow\n";
    auto run = [](const std::string& scenario, double seconds) {
        const std::string file = testTempPath("steer.scenario");
        std::ofstream(file) << scenario;
        const GameRun r = runGame("--headless --scene LEVEL1 --prefs :memory: --dump --input " + file + " --seconds " +
                                  std::to_string(seconds));
        return dumpOf(r.out);
    };
    for (double t : {3.5, 3.99, 4.1}) {
        const auto b = run(buttons, t), k = run(keys, t);
        EXPECT_EQ(k.at("steerworking.wheelAngle"), b.at("steerworking.wheelAngle")) << t << " s";
        EXPECT_EQ(k.at("multitouch.direct"), b.at("multitouch.direct")) << t << " s";
    }
    EXPECT_EQ(run(keys, 4.1).at("steerworking.wheelAngle"), "0");
}

// A game controller plays the level the same way: A presses Start, the right trigger the
// accelerator, the left stick holds the steering button, Start pauses and B resumes.
TEST(Level1, AGameControllerDrivesThroughTheSameButtons) {
    const std::string pad =
        "at 0.5 pad down a\nat 0.5 pad up a\nat 1 pad axis righttrigger 1\nat 1.2 pad axis righttrigger 0\n"
        "at 3 pad axis leftx 0.9\nat 4 pad axis leftx 0\n";
    const std::string buttons =
        "at 0.5 tap 634 167\nat 1 tap-object GDrivee\nat 3 tap-object Right\nat 4 tap-object Direct\n";
    auto run = [](const std::string& scenario, double seconds) {
        const std::string file = testTempPath("pad.scenario");
        std::ofstream(file) << scenario;
        return dumpOf(runGame("--headless --scene LEVEL1 --prefs :memory: --dump --input " + file + " --seconds " +
                              std::to_string(seconds))
                          .out);
    };
    const auto padAt = run(pad, 3.99), buttonsAt = run(buttons, 3.99);
    EXPECT_EQ(padAt.at("JControlledCar.started"), "true");
    EXPECT_EQ(padAt.at("multitouch.accelG"), "true") << "the accelerator latches";
    EXPECT_EQ(padAt.at("steerworking.wheelAngle"), buttonsAt.at("steerworking.wheelAngle"));
    EXPECT_EQ(run(pad, 4.1).at("multitouch.direct"), "true");
    const std::string pause = "at 0.5 pad down a\nat 0.5 pad up a\nat 2 pad down start\nat 2 pad up start\n";
    EXPECT_EQ(run(pause, 2.2).at("JControlledCar.ispaused"), "true");
    const auto resumed = run(pause + "at 2.5 pad down b\nat 2.5 pad up b\n", 2.7);
    EXPECT_EQ(resumed.at("JControlledCar.ispaused"), "false");
    EXPECT_EQ(resumed.at("scene"), "LEVEL1");
}
