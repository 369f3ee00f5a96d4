// Level 1 played by the game binary to each of its endings, then a tap on each button of the
// screen it ends on; and the result screens opened on their own with the shared context set
// from the command line.
#include <cctype>
#include <fstream>

#include "game_binary.h"
#include "scenario_drive.h"
#include "screens/run_rating.h"

namespace {

// What a finished run of the game leaves for the tests to check. A test joins a recorded drive
// with its own timed lines into a scenario file, game() runs the binary on it and waits for the
// exit, and the checks then read this struct. Nothing passes from one run to the next, as progress
// is kept in memory only.
struct ScreenRun {
    int status = -1;
    std::map<std::string, std::string> dump;
    std::string log;
    // Holds the whole output of the run, the same text that dump was parsed from, so a search here
    // has to name the kind of line it wants.
    std::string gui;  // the --dump-gui lines
};

// A scenario file of the drive followed by the extra lines.
std::string scenarioFile(const std::string& drive, const std::string& extra) {
    const std::string path = testTempPath("run.scenario");
    // driveOf drops the recorded drive's expectations and its quit, so the extra lines must bring
    // their own. The stream is a temporary that closes at the end of this statement, which puts
    // the text on disk before the game opens it.
    std::ofstream(path) << driveOf(drive) << extra;
    return path;
}

ScreenRun game(const std::string& args) {
    const std::string logFile = testTempPath("game.log");
    const GameRun r = runGame("--headless --prefs :memory: --dump --dump-gui --log " + logFile + " " + args);
    return {r.status, dumpOf(r.out), readFile(logFile), r.out};
}

// Plays level 1 armed, for at most 60 s unless options say otherwise.
ScreenRun playLevel1(const std::string& drive, const std::string& extra, const std::string& options = "") {
    // The options come last on the command line, where a test can add a longer --seconds. Goods
    // and time limit are set here so that the expected figures rest on known numbers.
    return game("--scene LEVEL1 --set selectlevel.goodscount=3 --set selectlevel.qvmaxtime=120 --input " +
                scenarioFile(drive, extra) + " " + options);
}

// The scene a button led to ("menu" and "Menu" are one scene).
void expectReached(const ScreenRun& r, const std::string& scene) {
    const auto lower = [](std::string s) {
        // std::tolower is undefined for negative values, which a plain char may hold, hence the
        // cast to unsigned char.
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    EXPECT_EQ(lower(r.dump.at("scene")), lower(scene)) << r.log;
}

// Whether the --dump-gui lines show the element fully opaque.
bool opaque(const ScreenRun& r, const std::string& element) {
    // The space after the name keeps an element from matching a longer name that begins the same
    // way. An element that is not listed counts as not opaque, so a false result does not prove
    // that it exists.
    const size_t at = r.gui.find("element " + element + " ");
    if (at == std::string::npos) return false;
    // Cuts out the one line and compares its last field as text: a line ending in " 1" is opaque,
    // one ending in " 0.5" is not.
    const std::string line = r.gui.substr(at, r.gui.find('\n', at) - at);
    return line.substr(line.rfind(' ') + 1) == "1";
}

TEST(ResultScenarios, ACarefulDriveEndsOnLevelCompleteWithTheRunStored) {
    const ScreenRun r = playLevel1("level1_careful_drive.scenario", "at 40 expect-scene levelcomplete\nat 43 quit\n");
    ASSERT_EQ(r.status, 0) << r.log;
    // The expected score is worked out from the time this run reports and its three goods, so a
    // slightly faster or slower drive does not break the test.
    const float seconds = std::stof(r.dump.at("JControlledCar.timeseconds"));
    EXPECT_EQ(r.dump.at("pref.Score"), std::to_string(rateRun(seconds, 3).points()));
    EXPECT_EQ(r.dump.at("pref.LevelsUnlocked"), "2");
    EXPECT_NE(r.gui.find("draw label"), std::string::npos);  // the figures are up
}

TEST(ResultScenarios, EachLevelCompleteButtonAfterTheDrive) {
    // A tap can leave the screen, so each button gets a complete run of its own. The mgames button
    // is expected to leave the scene as it is.
    const std::pair<const char*, const char*> buttons[] = {
        {"home", "menu"}, {"retry", "LEVEL1"}, {"nextlevel", "TruckSelection"}, {"mgames", "levelcomplete"}};
    for (const auto& [button, scene] : buttons) {
        SCOPED_TRACE(button);
        const ScreenRun r = playLevel1(
            "level1_careful_drive.scenario",
            std::string("at 40 expect-scene levelcomplete\nat 42 tap-object ") + button + "\nat 44.5 quit\n");
        ASSERT_EQ(r.status, 0) << r.log;
        expectReached(r, scene);
    }
}

TEST(ResultScenarios, WaitingOutTheClockEndsOnLevelFailedWithTimeUp) {
    const std::pair<const char*, const char*> buttons[] = {
        {"home", "menu"}, {"replay", "LEVEL1"}, {"mgames", "levelfail"}};
    for (const auto& [button, scene] : buttons) {
        SCOPED_TRACE(button);
        // The 120 s limit has to run out in full, so --seconds 126 lifts the usual cap of 60 s and
        // leaves room for the check at 122, the tap at 123 and the quit at 125.5.
        const ScreenRun r =
            playLevel1("level1_time_runs_out.scenario",
                       std::string("at 122 expect-scene levelfail\nat 123 tap-object ") + button + "\nat 125.5 quit\n",
                       "--seconds 126");
        ASSERT_EQ(r.status, 0) << r.log;
        expectReached(r, scene);
        // Only this button keeps the failed screen up to the end of the run, so only here can its
        // captions be read.
        if (std::string(button) == "mgames") {
            EXPECT_TRUE(opaque(r, "timeup"));
            EXPECT_FALSE(opaque(r, "levelfailed"));
            EXPECT_NE(r.log.find("Mg"), std::string::npos);
        }
    }
}

TEST(ResultScenarios, LosingTheGoodsFreezesUnderTheFailPageWhoseButtonsLeadOn) {
    const std::pair<const char*, const char*> buttons[] = {{"homebtn", "menu"}, {"replay", "LEVEL1"}};
    for (const auto& [button, scene] : buttons) {
        SCOPED_TRACE(button);
        // The fail page lies over the level without a change of scene, so the log line tells that
        // it was reached before the tap. Its odd spelling is the text searched for in the game's
        // log and must stay in step with it.
        const ScreenRun r =
            playLevel1("level1_reckless_drive.scenario",
                       std::string("at 25 expect-log GameOverrrrrrrrrrrrrrrrrrrrrr0\nat 25.5 tap-object ") + button +
                           "\nat 28 quit\n");
        ASSERT_EQ(r.status, 0) << r.log;
        expectReached(r, scene);
    }
}

TEST(ResultScenarios, TheCaptionOfTheFailedScreenFromTheCommandLine) {
    struct Case {
        const char* context;
        const char* caption;
    };
    // No level is played; the caption follows from the context alone. No time left gives timeup.
    // With 40 s left and the gate flag set, 2 goods give levelfailed and 0 goods give nogoods.
    const Case cases[] = {
        {"--set newsmoothfollow.qvtotalTime=0 --set selectlevel.goodscount=3", "timeup"},
        {"--set newsmoothfollow.qvtotalTime=40 --set selectlevel.goodscount=2 --set "
         "JControlledCar.finshpointnogoods=true",
         "levelfailed"},
        {"--set newsmoothfollow.qvtotalTime=40 --set selectlevel.goodscount=0 --set "
         "JControlledCar.finshpointnogoods=true",
         "nogoods"},
    };
    for (const Case& c : cases) {
        const ScreenRun r =
            game(std::string("--scene levelfail --set JControlledCar.currentlevel=3 --seconds 3 ") + c.context);
        ASSERT_EQ(r.status, 0) << r.log;
        EXPECT_TRUE(opaque(r, c.caption)) << c.caption << "\n" << r.gui;
    }
}

TEST(ResultScenarios, PauseResumeRestartAndLeaveLevel1) {
    struct Case {
        const char* button;
        const char* scene;
        const char* ispaused;
    };
    const Case cases[] = {{"close", "LEVEL1", "false"}, {"retry", "LEVEL1", "false"}, {"home", "Menu", "false"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The recorded drive brings the game to its pause, and the tap at 20 s then picks a button
        // of the pause panel. Unlike playLevel1 this sets no time limit, so the 120 expected after
        // a retry does not come from the command line.
        const ScreenRun r =
            game(std::string("--scene LEVEL1 --set selectlevel.goodscount=3 --input ") +
                 scenarioFile("level1_pause.scenario", std::string("at 20 tap-object ") + c.button + "\nat 30 quit\n"));
        ASSERT_EQ(r.status, 0) << r.log;
        expectReached(r, c.scene);
        // Each way out of the panel must clear the pause, leaving for the menu included.
        EXPECT_EQ(r.dump.at("JControlledCar.ispaused"), c.ispaused);
        if (std::string(c.button) == "close") {
            // 5 s before the pause and 10 s after the resume of the 120.
            EXPECT_EQ(r.dump.at("newsmoothfollow.qvtotalTime"), "105");
        }
        if (std::string(c.button) == "retry") {
            EXPECT_EQ(r.dump.at("JControlledCar.started"), "false");  // a fresh run waits for Start
            EXPECT_EQ(r.dump.at("selectlevel.qvmaxtime"), "120");
        }
    }
}

}  // namespace
