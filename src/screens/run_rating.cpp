#include "screens/run_rating.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/prefs/pref_store.h"
#include "state/gameEnum.h"

int saturatedSum(std::initializer_list<long long> parts) {
    long long sum = 0;
    for (const long long part : parts) sum += part;  // a few ints: no long long overflows
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

RunRating rateRun(float seconds, int goods) {
    const float t = std::fabs(seconds);
    RunRating r;
    r.medal = t < 30 ? Medal::Gold : t < 120 ? Medal::Silver : Medal::Bronze;
    r.levelscore = r.medal == Medal::Gold ? 500 : r.medal == Medal::Silver ? 200 : 100;
    r.timebonus = r.levelscore;
    r.goodsscore = saturatedSum({100LL * goods});
    return r;
}

int storeRunResult(int points, int unlocklevel) {
    cv::PrefStore& store = cv::PrefStore::current();
    // Each is read and written in one step, so two games on one file both count. A total beyond
    // the integer range stays at its top.
    const int total = store.updateInt(gameEnum::Score, 0, [points](int score) {
        return saturatedSum({score, points});
    });
    store.updateInt(gameEnum::LevelsUnlocked, 0,
                    [unlocklevel](int unlocked) { return std::max(unlocked, unlocklevel); });
    return total;
}
