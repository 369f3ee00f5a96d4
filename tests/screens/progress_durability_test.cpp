// The level complete screen's stored progress survives a kill -9 at any moment: only the
// screen's own writes may be lost, never what was stored before, and never half a write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"
#include "prefs/temp_dir.h"
#include "state/gameEnum.h"

namespace {

// The game on the level complete screen of level 4 (25 s, 3 goods: 1300 points) for seconds.
pid_t startLevelComplete(const std::string& prefs, const char* seconds, const std::string& log = "/dev/null") {
    const pid_t child = fork();
    if (child == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        execl(CV_GAME_BINARY, CV_GAME_BINARY, "--headless", "--scene", "levelcomplete", "--prefs", prefs.c_str(),
              "--set", "JControlledCar.currentlevel=4", "--set", "JControlledCar.timeseconds=25", "--set",
              "selectlevel.goodscount=3", "--seconds", seconds, "--log", log.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

// Seeds the progress file with what earlier screens stored.
void storeEarlierProgress(const std::string& path) {
    auto earlier = cv::PrefStore::open(path);
    earlier->setInt(gameEnum::Score, 700);
    earlier->setInt(gameEnum::LevelsUnlocked, 3);
    earlier->setString(gameEnum::Truck2UnLocked, "true");
}

// Waits (at most 20 s) until the game's log shows the screen's "Score Pushing", 0.2 s after
// its set-up stored the run.
bool waitForScorePushing(const std::string& log) {
    for (int i = 0; i < 2000; ++i) {
        std::ifstream in(log);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        if (text.find("Score Pushing") != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(ProgressDurability, AKillDuringTheLevelCompleteScreenLosesAtMostItsOwnWrites) {
    cv::Log::setEcho(false);
    // A whole run's length on this machine (sanitizer builds are slower), so that the kills
    // spread over start-up, the screen's writes and the frames after them.
    std::chrono::microseconds whole{};
    {
        TempDir dir;
        storeEarlierProgress(dir.file("progress.db"));
        const auto begin = std::chrono::steady_clock::now();
        const pid_t child = startLevelComplete(dir.file("progress.db"), "1");
        ASSERT_GT(child, 0);
        int status = 0;
        waitpid(child, &status, 0);
        whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begin);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Kills spread over a run, and a last one once the screen's writes are in the file.
    for (int step = 0; step <= 12; ++step) {
        const auto delay = whole * step / 12;
        SCOPED_TRACE(step == 12 ? "killed after the screen stored its run"
                                : "killed after " + std::to_string(delay.count()) + " us");
        TempDir dir;
        const std::string path = dir.file("progress.db");
        storeEarlierProgress(path);
        const pid_t child = startLevelComplete(path, "30", dir.file("game.log"));
        ASSERT_GT(child, 0);
        if (step < 12)
            std::this_thread::sleep_for(delay);
        else
            EXPECT_TRUE(waitForScorePushing(dir.file("game.log")));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        cv::Log::clear();
        auto store = cv::PrefStore::open(path);
        EXPECT_TRUE(cv::Log::lines().empty()) << cv::Log::lines().front().text;
        EXPECT_EQ(store->getString(gameEnum::Truck2UnLocked), "true");
        const int score = store->getInt(gameEnum::Score);
        const int unlocked = store->getInt(gameEnum::LevelsUnlocked);
        // The screen stores the score first, then the unlocked level: each write whole or not at all.
        if (score == 700) {
            EXPECT_EQ(unlocked, 3);
        } else {
            EXPECT_EQ(score, 2000);
            EXPECT_TRUE(unlocked == 3 || unlocked == 5) << unlocked;
        }
        EXPECT_TRUE(dir.entriesWith(".corrupt-").empty());
        EXPECT_EQ(sqliteRun(path, "PRAGMA integrity_check"), "ok");
    }
}

}  // namespace
