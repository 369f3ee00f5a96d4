// The screens before a level, played by the game binary itself: headless runs that tap
// through the scenes by object name and by coordinates and check where they end.
#include <fstream>
#include <sstream>

#include "game_binary.h"

namespace {

// The status starts at -1, so a result that was never filled in cannot pass for a successful run.
struct FlowRun {
    int status = -1;
    std::map<std::string, std::string> dump;
    std::string log;
};

// Plays scenario text (one command a line) with extra options; no --scene starts the game as a player does.
FlowRun play(const std::string& scenario, const std::string& extra = "") {
    const std::string file = testTempPath("flow.scenario");
    std::ofstream(file) << scenario;
    const std::string logFile = testTempPath("game.log");
    const GameRun run =
        runGame("--headless --prefs :memory: --dump --log " + logFile + " --input " + file + " " + extra);
    return {run.status, dumpOf(run.out), readFile(logFile)};
}

// The scenarios kept as files are read and passed on as text, so they run with the same options as
// those written in the tests.
FlowRun playFile(const std::string& name, const std::string& extra = "") {
    return play(readFile(std::string(CV_TEST_DIR) + "/scenarios/" + name), extra);
}

TEST(Flow, TheGameOpensOnTheHub) {
    // The check and the quit share one time, so the order of the lines matters: the scene is
    // compared before the game ends.
    const FlowRun r = play("at 0.05 expect-scene hub\nat 0.05 quit\n");
    EXPECT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.dump.at("scene"), "hub");
    // The hub must find everything it looks up by name. A missing object is just logged and does
    // not stop the game, so the exit status alone would not show it.
    EXPECT_EQ(r.log.find("no object named"), std::string::npos) << r.log;
    EXPECT_EQ(r.log.find("no GUI element named"), std::string::npos) << r.log;
}

TEST(Flow, FromLaunchThroughTheWorldsToLevelOne) {
    const FlowRun r = playFile("launch_to_level_through_worlds.scenario");
    // Fatal, since a failed run may leave keys out of the dump, and at() throws on a missing key.
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.dump.at("scene"), "LEVEL1");
    EXPECT_EQ(r.dump.at("selectlevel.qvcurrentlevel"), "1");
    // The goods and the time are those of the level tables, so they prove that the picker armed
    // the level and did not merely open its scene.
    EXPECT_EQ(r.dump.at("selectlevel.goodscount"), "3");
    EXPECT_EQ(r.dump.at("selectlevel.qvmaxtime"), "120");
    EXPECT_EQ(r.dump.at("SelectCar.selectedbike"), "truck1_CVNew");
    EXPECT_EQ(r.dump.at("pref.LevelsUnlocked"), "1");  // written by the 10-level picker
    // Playing through to level 1 must not unlock any further truck.
    for (const char* key : {"pref.bike1data", "pref.bike2data", "pref.bike3data", "pref.bike4data"})
        EXPECT_EQ(r.dump.at(key), "false") << key;
    EXPECT_NE(r.log.find("LevelNumbers -1- Is Pressed"), std::string::npos);
}

TEST(Flow, TheHubsLevelsBoxLeadsToALevel) {
    const FlowRun r = playFile("hub_levels_box_to_level.scenario");
    // The exit status covers the steps checked inside the scenario; the dump then confirms the
    // scene in which it ended.
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.dump.at("scene"), "LEVEL1");
}

// A player with the keyboard alone: the focus ring through the hub, the level picker and the
// showroom, then Start, the pedals and the steering of LEVEL1 to its gate.
TEST(Flow, TheKeyboardAlonePlaysFromTheHubThroughLevelOne) {
    const std::string scenario =
        readFile(std::string(CV_TEST_DIR) + "/scenarios/keyboard_hub_to_level1_complete.scenario");
    std::istringstream lines(scenario);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string at, time, verb;
        if (!(words >> at >> time >> verb) || at.starts_with('#')) continue;
        EXPECT_TRUE(verb == "key" || verb.starts_with("expect-") || verb == "quit") << "keys only: " << line;
    }
    const FlowRun r = play(scenario);
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.dump.at("scene"), "levelcomplete");
    EXPECT_EQ(r.dump.at("selectlevel.goodscount"), "3");
    EXPECT_EQ(r.dump.at("pref.LevelsUnlocked"), "2");
}

TEST(Flow, AnOpenTruckOnALaterPageDrivesItsLevel) {
    // Level 4 stands on the second page; truck 2 is free once LevelsUnlocked is 3.
    const FlowRun r = play(
        "at 2 tap 1175 376\n"
        "at 3 tap-object level4\n"
        "at 4.5 expect-scene TruckSelection\n"
        "at 5 tap-object Nextbtn\n"
        "at 7 tap 640 420\n"
        "at 9 expect-scene LEVEL4\n"
        "at 9 quit\n",
        "--scene levelselectionpage --pref LevelsUnlocked=int:4");
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.dump.at("selectlevel.qvlevelname"), "LEVEL4");
    EXPECT_EQ(r.dump.at("selectlevel.goodscount"), "14");
    EXPECT_EQ(r.dump.at("SelectCar.selectedbike"), "truck1_CVNew1");
    EXPECT_EQ(r.dump.at("pref.bike1data"), "true");
    EXPECT_NE(r.log.find("truck1_CVNew1 got selected"), std::string::npos);
}

struct Tap {
    const char* scene;
    const char* object;
    double at;
    const char* reached;
    // Has a default, so that rows needing no further options can leave it out.
    const char* extra = "";
};

TEST(Flow, EveryHomeButtonLeadsBackToTheMenu) {
    const Tap taps[] = {
        {"hub", "BoxHome", 2.5, "menu"},
        {"levelselectionpage", "home", 2, "menu"},
        {"world2", "home", 2, "menu"},
        {"world3", "home", 2, "menu"},
        {"levelselectionpage 1", "home", 2.5, "menu"},
        {"world1", "home", 1, "menu"},
        {"settingsnew", "home", 2, "menu"},
        {"settings", "home", 3.5, "menu"},
        {"TruckSelection", "home", 1.5, "menu"},
        {"Store", "home", 1.5, "menu"},
    };
    for (const Tap& t : taps) {
        const std::string at = std::to_string(t.at);
        const FlowRun r = play("at " + at + " tap-object " + t.object + "\nat " + std::to_string(t.at + 0.1) +
                                   " expect-scene " + t.reached + "\nat " + std::to_string(t.at + 0.1) + " quit\n",
                               std::string("--scene '") + t.scene + "'");
        EXPECT_EQ(r.status, 0) << t.scene << "\n" << r.log;
    }
}

TEST(Flow, LockedLevelsAndTrucksAndTheMenuButtonsLeadOn) {
    const Tap taps[] = {
        {"world1", "tile2", 3, "Store"},
        {"TruckSelection", "Nextbtn", 1, "Store"},  // then the locked truck 2, below
        {"menu", "newStart", 1.5, "levelselectionpage 1"},
        {"menu", "SettingsBtn", 1.5, "settingsnew"},
        {"levelselectionpage 1", "world2", 2.5, "world2", "--pref LevelsUnlocked=int:6"},
        {"levelselectionpage 1", "world3", 2.5, "world3", "--pref LevelsUnlocked=int:11"},
    };
    for (const Tap& t : taps) {
        const bool truck = std::string(t.scene) == "TruckSelection";
        const double end = truck ? 3.1 : t.at + 0.1;
        const FlowRun r = play("at " + std::to_string(t.at) + " tap-object " + t.object + "\n" +
                                   (truck ? "at 3 tap 640 420\n" : "") + "at " + std::to_string(end) +
                                   " expect-scene " + t.reached + "\nat " + std::to_string(end) + " quit\n",
                               std::string("--scene '") + t.scene + "' " + t.extra);
        EXPECT_EQ(r.status, 0) << t.scene << " " << t.object << "\n" << r.log;
    }
}

}  // namespace

namespace {

// The hub's back keys ask "Quit?"; each answer by key, by the focus ring, by a controller and
// by a tap on the panel's buttons (Yes and No at 540 and 740 across, 361 up, on the 1280 x 800
// screen). A game that quits ends the run before the scene expected at 4 s, which is none.
TEST(Flow, TheHubsQuitPanelAnswersByKeysAndTaps) {
    struct Answer {
        const char* how;
        const char* commands;  // from 2.5 s: the question, then the answer
        bool quits;
    };
    const std::string escape = "at 2.5 key down Escape\nat 2.6 key up Escape\n";
    const Answer answers[] = {
        {"Return, the focus on Yes at first", "at 2.7 key down Return\nat 2.8 key up Return\n", true},
        {"Y", "at 2.7 key down y\nat 2.8 key up y\n", true},
        {"a tap on Yes", "at 2.7 tap 540 361\n", true},
        {"Escape again", "at 2.7 key down Escape\nat 2.8 key up Escape\n", false},
        {"N", "at 2.7 key down n\nat 2.8 key up n\n", false},
        {"a tap on No", "at 2.7 tap 740 361\n", false},
        {"Return with the focus moved to No",
         "at 2.7 key down RightArrow\nat 2.75 key up RightArrow\nat 2.8 key down RightArrow\n"
         "at 2.85 key up RightArrow\nat 2.9 key down Return\nat 2.95 key up Return\n",
         false},
    };
    for (const Answer& a : answers) {
        const FlowRun r = play(
            escape + a.commands + "at 4 expect-scene " + (a.quits ? "none" : "hub") + "\nat 4 quit\n", "--scene hub");
        EXPECT_EQ(r.status, 0) << a.how << "\n" << r.log;
        EXPECT_NE(r.log.find("the hub asks \"Quit?\""), std::string::npos) << a.how;
        EXPECT_NE(r.log.find(a.quits ? "the player quits from the hub" : "the player stays on the hub"),
                  std::string::npos)
            << a.how << "\n"
            << r.log;
    }
}

// A controller asks with Start and answers with A (the focus on Yes) or B; P asks too.
TEST(Flow, TheHubsQuitPanelByAControllerAndP) {
    struct Answer {
        const char* how;
        const char* commands;
        bool quits;
    };
    const Answer answers[] = {
        {"Start, then A", "at 2.5 pad down start\nat 2.6 pad up start\nat 2.7 pad down a\nat 2.8 pad up a\n", true},
        {"Start, then B", "at 2.5 pad down start\nat 2.6 pad up start\nat 2.7 pad down b\nat 2.8 pad up b\n", false},
        {"P, then Return", "at 2.5 key down p\nat 2.6 key up p\nat 2.7 key down Return\nat 2.8 key up Return\n", true},
    };
    for (const Answer& a : answers) {
        const FlowRun r =
            play(std::string(a.commands) + "at 4 expect-scene " + (a.quits ? "none" : "hub") + "\nat 4 quit\n",
                 "--scene hub");
        EXPECT_EQ(r.status, 0) << a.how << "\n" << r.log;
        EXPECT_NE(r.log.find("the hub asks \"Quit?\""), std::string::npos) << a.how;
    }
}

// While the panel asks, a tap on a box does nothing; once it is answered No the boxes lead on.
TEST(Flow, TheHubsBoxesWaitWhileTheQuitPanelAsks) {
    const FlowRun r = play(
        "at 2.5 key down Escape\nat 2.6 key up Escape\nat 2.8 tap-object BoxLevels\n"
        "at 3.8 expect-scene hub\nat 4 key down n\nat 4.1 key up n\nat 4.2 tap-object BoxLevels\n"
        "at 6 expect-scene levelselectionpage\nat 6 quit\n",
        "--scene hub");
    EXPECT_EQ(r.status, 0) << r.log;
}

}  // namespace
