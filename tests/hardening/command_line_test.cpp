// The game binary given values past every sane bound, inputs that are not scenario files,
// a progress file it cannot write, and the same run many times at once.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "game_binary.h"

namespace {

std::string scenario(const std::string& text) {
    const std::string path = testTempPath("run.scenario");
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // path is handed to the game.
    std::ofstream(path) << text;
    return path;
}

TEST(CommandLine, ValuesPastEveryBoundAreRefusedWithExitTwo) {
    struct Case {
        std::string args;
        const char* message;  // in the one error line
    };
    // The space in the folder's name is why the case that uses it puts quotes around it for the
    // shell.
    const std::string dir = testTempPath("a folder");
    std::filesystem::create_directories(dir);
    const Case cases[] = {
        {"--seconds 1.5e17", "--seconds"},
        {"--seconds 1.6e17", "--seconds"},
        {"--seconds 1000001", "--seconds"},
        {"--frames 99999999999", "--frames"},
        {"--input /dev/zero", "/dev/zero: not a file"},
        {"--input '" + dir + "'", "not a file"},
        {"--input " + scenario("at 0 touch 1e10 begin 10 10\n"), "run.scenario:1:"},
        {"--input " + scenario("at 0 touch -1 begin 10 10\n"), "run.scenario:1:"},
        {"--screenshot shot.png", "--screenshot needs a window"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const GameRun r = runGame("--headless --prefs :memory: " + c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // One line break means one error line, with no usage text or second message after it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // The largest values are still accepted: 1000000 seconds, one below the refused 1000001, and
    // touch 65535 in the run after it.
    EXPECT_EQ(runGame("--headless --prefs :memory: --seconds 1000000 --help").status, 0);
    EXPECT_EQ(
        runGame("--headless --prefs :memory: --frames 2 --input " + scenario("at 0 touch 65535 begin 9 9\n")).status,
        0);
}

TEST(CommandLine, APrefTheStoreCannotTakeExitsWithThreeAndSaysSo) {
    const std::string db = testTempPath("progress.db");
    std::filesystem::remove(db);
    // Creates the file with a Score of 7, the value that must survive the refused write.
    ASSERT_EQ(runGame("--headless --frames 1 --prefs " + db + " --pref Score=int:7").status, 0);
    sqlite3* holder = nullptr;
    sqlite3_open(db.c_str(), &holder);
    // Holds the database's exclusive lock from this process, so the game cannot write until the
    // connection closes.
    sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
    const GameRun r = runGame("--headless --frames 1 --prefs " + db + " --pref Score=int:9");
    // Closing rolls back the open transaction and frees the lock. It has to come before the last
    // run, which reads the same file.
    sqlite3_close(holder);
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("--pref Score could not be stored in " + db), std::string::npos) << r.err;
    EXPECT_EQ(dumpOf(runGame("--headless --frames 1 --dump --prefs " + db).out)["pref.Score"], "7");
}

// Shared values set to the ends of the integer range: the arithmetic on them saturates.
TEST(CommandLine, SharedValuesAtTheEndsOfTheIntegerRangeSaturate) {
    struct Case {
        std::string args, key, value;
    };
    // Adding to 2147483647 would overflow an int, so the score must stay there. The opposite of
    // -2147483648 does not fit an int either; the time is printed with six digits, as about 2^31.
    const Case cases[] = {
        {"--scene levelcomplete --set selectlevel.goodscount=2147483647 --set JControlledCar.currentlevel=1",
         "pref.Score", "2147483647"},
        {"--scene LEVEL1 --set newsmoothfollow.roundedRestSeconds=-2147483648", "JControlledCar.timeseconds",
         "2.14748e+09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const GameRun r = runGame("--headless --seconds 1 --prefs :memory: --dump " + c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(dumpOf(r.out)[c.key], c.value);
    }
}

// Past a file size limit the progress file cannot grow: the run goes on with its progress in
// memory instead of ending on the signal.
TEST(CommandLine, AFileSizeLimitIsAFullDiskNotTheEnd) {
    const std::string db = testTempPath("limited.db");
    std::filesystem::remove(db);
    // The limit is 2 or 4 KiB, as shells count ulimit -f in blocks of 512 or 1024 bytes. A SQLite
    // database with one table needs two pages, 8 KiB at the default page size.
    const GameRun r =
        runGame("--headless --frames 2 --dump --prefs " + db + " --pref Score=int:9", "", "ulimit -f 4; ");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("kept in memory only"), std::string::npos) << r.err;
    // The dump comes from the same run, so it shows the value kept in memory.
    EXPECT_EQ(dumpOf(r.out)["pref.Score"], "9");
}

TEST(CommandLine, ADumpThatCannotBeWrittenExitsWithOne) {
    // On Linux, writes to /dev/full fail as on a full disk. With buffered output that may only
    // show when the buffer is flushed, so the flush has to be checked too.
    const GameRun r = runGame("--headless --frames 2 --prefs :memory: --dump >/dev/full");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write the standard output"), std::string::npos) << r.err;
}

// Two players finishing level 1 again and again on one progress file: every run's points count.
TEST(CommandLine, TwoGamesLoopingLevelOneOnOneFileCountEveryPoint) {
    constexpr int kRuns = 8;
    const std::string run = std::string(CV_GAME_BINARY) + " --headless --scene LEVEL1 --autopilot --prefs ";
    const std::string alone = testTempPath("alone.db"), shared = testTempPath("shared.db");
    // Scores add up in the file, so both must start without one left by an earlier run.
    for (const std::string& db : {alone, shared}) std::filesystem::remove(db);
    ASSERT_EQ(runGame("--headless --scene LEVEL1 --autopilot --prefs " + alone).status, 0);
    const int points = std::stoi(dumpOf(runGame("--headless --frames 1 --dump --prefs " + alone).out)["pref.Score"]);
    // With no points per run, the final comparison would be 0 with 0 and prove nothing.
    ASSERT_GT(points, 0);
    // A failing game ends its loop with status 1, which pclose reports below.
    const std::string loop =
        "for i in $(seq " + std::to_string(kRuns) + "); do " + run + shared + " >/dev/null 2>&1 || exit 1; done";
    // popen returns without waiting, so the two loops overlap on the shared file.
    FILE* first = popen(loop.c_str(), "r");
    FILE* second = popen(loop.c_str(), "r");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // pclose waits for its loop to end; the total may only be read once both are done.
    EXPECT_EQ(pclose(first), 0);
    EXPECT_EQ(pclose(second), 0);
    // Two loops of 8 runs give 16 times the points of one run. An update overwritten by the other
    // game would leave less.
    EXPECT_EQ(dumpOf(runGame("--headless --frames 1 --dump --prefs " + shared).out)["pref.Score"],
              std::to_string(2 * kRuns * points));
}

TEST(Determinism, FifteenRunsAtOnceDumpTheSameToTheLastFloat) {
    constexpr int kRuns = 15;
    const std::string args = std::string(CV_GAME_BINARY) +
                             " --headless --scene LEVEL1 --prefs :memory: --dump --set selectlevel.goodscount=3"
                             " --input " +
                             CV_TEST_DIR + "/scenarios/level1_careful_drive.scenario";
    std::vector<FILE*> runs;
    // Starts all the games before reading from any, so that they run side by side.
    for (int i = 0; i < kRuns; ++i) runs.push_back(popen((args + " 2>/dev/null").c_str(), "r"));
    std::vector<std::string> dumps;
    for (FILE* run : runs) {
        ASSERT_NE(run, nullptr);
        std::string out;
        char buf[4096];
        // Reads to the end of the output before pclose. A game whose pipe is full waits until its
        // turn to be read comes.
        for (size_t n; (n = fread(buf, 1, sizeof buf, run)) > 0;) out.append(buf, n);
        EXPECT_EQ(pclose(run), 0);
        dumps.push_back(out);
    }
    const auto first = dumpOf(dumps[0]);
    EXPECT_EQ(first.at("scene"), "levelcomplete");
    // Without the truck's position in the dump, equal dumps would say nothing about its floats.
    ASSERT_TRUE(first.count("truck.position")) << dumps[0];
    EXPECT_TRUE(first.count("truck.rotation"));
    // Compares the whole text, so a difference in the last printed digit fails.
    for (const std::string& dump : dumps) EXPECT_EQ(dump, dumps[0]);
}

}  // namespace
