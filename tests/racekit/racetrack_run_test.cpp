// "racetrack" played by the game binary itself, headless, with the scenario beside this file.
#include "game_binary.h"
#include "racekit/JBestLap.h"

// Runs the game as a process of its own and judges it from its exit status, the keys and values it
// dumps, and its log file. One test plays two scripted laps and reads the dump; the other starts
// with a stored best lap and reads the log. Times arrive as text, so they go through parseTime
// before being compared.
TEST(RacetrackRun, TwoScriptedLapsShowInTheDump) {
    const std::string logFile = testTempPath("game.log");
    const GameRun run = runGame("--headless --scene racetrack --prefs :memory: --dump --log " + logFile + " --input " +
                                CV_TEST_DIR + "/racekit/racetrack_two_laps.scenario");
    ASSERT_EQ(run.status, 0) << readFile(logFile);
    const std::map<std::string, std::string> dump = dumpOf(run.out);
    EXPECT_EQ(dump.at("scene"), "racetrack");
    EXPECT_EQ(dump.at("JFinish.round"), "2");
    EXPECT_EQ(dump.at("ghosts"), "2");
    const std::optional<float> best = JBestLap::parseTime(dump.at("JFinish.bestTime"));
    const std::optional<float> last = JBestLap::parseTime(dump.at("JFinish.roundTime"));
    ASSERT_TRUE(best && last);
    // Equal when the second lap was the faster one, since it is then both the last and the best.
    EXPECT_LE(*best, *last);
    EXPECT_GT(*best, 5.0f);
    const std::optional<float> stored = JBestLap::parseTime(dump.at("pref.RacetrackBestLap"));
    ASSERT_TRUE(stored);
    EXPECT_NEAR(*stored, *best, 1e-3f);
}

TEST(RacetrackRun, AStoredBestLapThatIsNoTimeCountsAsNone) {
    for (const char* stored : {"text:fast", "text:-3", "text:0", "text:inf", "text:nan", "int:12"}) {
        const std::string logFile = testTempPath("game.log");
        const GameRun run = runGame(std::string("--headless --scene racetrack --prefs :memory: --frames 3 --log ") +
                                    logFile + " --pref RacetrackBestLap=" + stored);
        EXPECT_EQ(run.status, 0) << stored;
        const std::string log = readFile(logFile);
        // The whole number must not bring the complaint. Of the five texts, -3, 0, inf and nan can
        // be read as numbers and still have to be refused.
        if (std::string(stored) == "int:12")
            EXPECT_EQ(log.find("is not a time"), std::string::npos);
        else
            EXPECT_NE(log.find("is not a time; none kept"), std::string::npos) << stored;
    }
}
