// The game binary run headless, as a player's script or CI would run it.
#include <fstream>

#include "game_binary.h"

namespace {

// Runs the game binary headless on a small set of test scenes and judges it from outside, by exit
// status, error text and the dump printed at the end. Options, stored progress and scenario files
// go in on the command line. Status 0 means a good run, 2 input that cannot be used and 3 a
// scenario whose expectation failed.
std::string fixtureContent() { return std::string(CV_TEST_DIR) + "/runner/fixtures"; }

GameRun run(const std::string& args) { return runGame("--headless --content " + fixtureContent() + " " + args); }

std::string writeScenario(const std::string& text) {
    const std::string path = testTempPath("run.scenario");
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // game reads it.
    std::ofstream(path) << text;
    return path;
}

TEST(Runner, DumpShowsSceneSharedValuesAndSeededPrefs) {
    // A pref is given with its type, as in int:42, while a shared value is given as bare text. The
    // dump shows both without a type.
    const GameRun r =
        run("--frames 2 --dump --prefs :memory: --pref Score=int:42 --pref bike1data=text:true "
            "--set selectlevel.goodscount=3 --set JControlledCar.timeseconds=-25 "
            "--set SelectCar.selectedbike=truck1_CVNew2");
    ASSERT_EQ(r.status, 0) << r.err;
    // Looking up a missing key with [] gives an empty string, so a value absent from the dump
    // fails its own check and the others still run.
    auto d = dumpOf(r.out);
    EXPECT_EQ(d["scene"], "Loading");
    EXPECT_EQ(d["selectlevel.goodscount"], "3");
    // Not set on the command line, so this is the value the game starts with, as are the level
    // name, started and HelpPop.
    EXPECT_EQ(d["selectlevel.qvmaxtime"], "120");
    EXPECT_EQ(d["selectlevel.qvlevelname"], "none");
    EXPECT_EQ(d["JControlledCar.timeseconds"], "-25");
    EXPECT_EQ(d["JControlledCar.started"], "false");
    EXPECT_EQ(d["JControlledCar.HelpPop"], "none");
    EXPECT_EQ(d["SelectCar.selectedbike"], "truck1_CVNew2");
    EXPECT_EQ(d["pref.Score"], "42");
    EXPECT_EQ(d["pref.bike1data"], "true");
}

TEST(Runner, ProgressPersistsInTheGivenFile) {
    const std::string db = testTempPath("progress.db");
    // A file left by an earlier run could already hold the value and hide a failure to save it.
    std::remove(db.c_str());
    ASSERT_EQ(run("--frames 1 --prefs " + db + " --pref LevelsUnlocked=int:4").status, 0);
    // No --pref this time: the 4 can come from nowhere but the file.
    const GameRun r = run("--frames 1 --dump --prefs " + db);
    EXPECT_EQ(dumpOf(r.out)["pref.LevelsUnlocked"], "4");
}

TEST(Runner, ScenarioFollowsTheLoadingSceneToItsTarget) {
    const std::string scenario = writeScenario(
        "# the loading scene opens its target a second after it starts\n"
        "at 0.5 expect-scene Loading\n"
        "at 1.1 expect-scene target   # names match without regard to case\n"
        "at 1.1 quit\n");
    // No frame count is given, so the scenario's own quit line ends the run.
    const GameRun r = run("--prefs :memory: --set Loading.levelName=Target --dump --input " + scenario);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dumpOf(r.out)["scene"], "Target");
}

TEST(Runner, FailedExpectationExitsWithThreeAndNamesTheLine) {
    // At 0.2 s the loading scene is still open, as it needs a second to go on. There is no quit
    // line: the failed expectation has to end the run.
    const std::string scenario = writeScenario("at 0 expect-scene Loading\nat 0.2 expect-scene Target\n");
    const GameRun r = run("--prefs :memory: --input " + scenario);
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("run.scenario:2:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\"Loading\" is open"), std::string::npos) << r.err;
}

TEST(Runner, BadInputGivesOneClearMessageAndStatusTwo) {
    struct Case {
        std::string args;
        std::string message;
    };
    const std::string badScenario = writeScenario("at 0 tap 10 10\nat 1 jump\n");
    // The options are wrong in different ways: bad form, unknown name, value out of range, missing
    // value, two that exclude one another, and files or scenes that cannot be used.
    const Case cases[] = {
        {"--frames -3", "--frames"},
        {"--screen 12x", "WIDTHxHEIGHT"},
        {"--pref Score=5", "KEY=int:N"},
        {"--set nothing", "CLASS.MEMBER=VALUE"},
        {"--set selectlevel.unknown=1", "unknown shared value"},
        {"--set selectlevel.goodscount=lots", "not a valid value"},
        {"--scene Nowhere", "no scene named \"Nowhere\""},
        {"--scene Broken", "cannot be loaded"},
        {"--bogus", "unknown option"},
        {"--frames", "--frames needs a value"},
        {"--frames 2 --seconds 1", "not both"},
        {"--fps 1001", "frames per second from 1 to 1000"},
        {"--input /nonexistent/file", "cannot read scenario file"},
        {"--input " + badScenario, "run.scenario:2: unknown command \"jump\""},
    };
    for (const Case& c : cases) {
        const GameRun r = run("--prefs :memory: " + c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
    }
}

TEST(Runner, HelpDocumentsTheScenarioCommands) {
    const GameRun r = run("--help");
    EXPECT_EQ(r.status, 0);
    // A sample of words from different parts of the help; dropping or rewording one of them there
    // fails this test.
    for (const char* word : {"--dump", "--pref KEY=int:N", "tap-object", "expect-log", "Exit status", "resize WxH",
                             "pad down", "Return", "Shift+Tab", "straightens", "right trigger"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
}

}  // namespace
