// The rating of a finished run and what it stores.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"
#include "screens/run_rating.h"
#include "support/games_at_once.h"
#include "state/gameEnum.h"

namespace {

// Checks the rating of a run and how its result is stored. rateRun turns seconds and goods into a
// medal and points, and storeRunResult adds points to the stored score and raises the unlocked
// level. The cases cover the band edges, a full score, and two games writing to one file.
TEST(RunRating, MedalBandsAndPoints) {
    struct Case {
        float seconds;
        int goods;
        Medal medal;
        int points;
    };
    // Gold ends below 30 seconds and silver below 120. The level score and the equal time bonus
    // are 500 each for gold, 200 for silver and 100 for bronze, so 119 seconds with 4 goods give
    // 200 + 200 + 400 = 800. A negative time counts as gold; NaN fails every less-than comparison
    // and ends as bronze.
    const Case cases[] = {
        {25, 3, Medal::Gold, 1300},   {0, 0, Medal::Gold, 1000},
        {29, 1, Medal::Gold, 1100},   {30, 2, Medal::Silver, 600},
        {119, 4, Medal::Silver, 800}, {120, 4, Medal::Bronze, 600},
        {121, 4, Medal::Bronze, 600}, {100, 18, Medal::Silver, 2200},
        {-25, 3, Medal::Gold, 1300},  {std::nanf(""), 1, Medal::Bronze, 300},
    };
    for (const Case& c : cases) {
        const RunRating r = rateRun(c.seconds, c.goods);
        EXPECT_EQ(r.medal, c.medal) << c.seconds;
        EXPECT_EQ(r.levelscore, r.timebonus) << c.seconds;
        EXPECT_EQ(r.goodsscore, 100 * c.goods) << c.seconds;
        EXPECT_EQ(r.points(), c.points) << c.seconds;
    }
}

TEST(RunRating, StoringAddsTheScoreAndOnlyRaisesTheUnlockedLevel) {
    cv::PrefStore::setCurrent(cv::PrefStore::open(":memory:"));
    cv::PrefStore& store = cv::PrefStore::current();
    EXPECT_EQ(storeRunResult(1300, 5), 1300);
    EXPECT_EQ(store.getInt(gameEnum::LevelsUnlocked), 5);
    // Points add up to 1500, but level 3 is below the stored 5 and changes nothing.
    EXPECT_EQ(storeRunResult(200, 3), 1500);
    EXPECT_EQ(store.getInt(gameEnum::Score), 1500);
    EXPECT_EQ(store.getInt(gameEnum::LevelsUnlocked), 5);

    store.setInt(gameEnum::Score, std::numeric_limits<int>::max() - 10);
    // The sum would pass the largest int by 990, so it stops there instead of wrapping to a
    // negative score.
    EXPECT_EQ(storeRunResult(1000, 2), std::numeric_limits<int>::max());
    EXPECT_EQ(store.getInt(gameEnum::Score), std::numeric_limits<int>::max());
}

// Two games finishing levels on one progress file: every run's points count, and the unlocked
// level is the highest either reached.
TEST(RunRating, TwoGamesOnOneFileCountEveryRun) {
    constexpr int kRuns = 60;
    const std::string path = ::testing::TempDir() + "/run_rating_" + std::to_string(getpid()) + ".db";
    std::filesystem::remove(path);
    // Creates the file before the two games open it.
    cv::PrefStore::open(path);
    EXPECT_EQ(gamesAtOnce(2,
                          [&path](int g) {
                              cv::PrefStore::setCurrent(cv::PrefStore::open(path));
                              // Game 0 reports levels 2 to 61 and game 1 levels 62 to 121, so the
                              // highest is 1 + 2 * 60 = 121.
                              for (int run = 0; run < kRuns; ++run) storeRunResult(100, 2 + g * kRuns + run);
                              cv::PrefStore::setCurrent(nullptr);
                              return true;
                          }),
              0);
    auto store = cv::PrefStore::open(path);
    EXPECT_EQ(store->getInt(gameEnum::Score), 2 * kRuns * 100);
    EXPECT_EQ(store->getInt(gameEnum::LevelsUnlocked), 1 + 2 * kRuns);
    // Closes the store before its file and SQLite's side files are deleted.
    store.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
}

}  // namespace
