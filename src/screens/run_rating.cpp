#include "screens/run_rating.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/prefs/pref_store.h"
#include "state/gameEnum.h"

RunRating rateRun(float seconds, int goods) {
    const float t = std::fabs(seconds);
    RunRating r;
    r.medal = t < 30 ? Medal::Gold : t < 120 ? Medal::Silver : Medal::Bronze;
    r.levelscore = r.medal == Medal::Gold ? 500 : r.medal == Medal::Silver ? 200 : 100;
    r.timebonus = r.levelscore;
    r.goodsscore = 100 * goods;
    return r;
}

int storeRunResult(int points, int unlocklevel) {
    cv::PrefStore& store = cv::PrefStore::current();
    // Each is read and written in one step, so two games on one file both count. A total beyond
    // the integer range stays at its top.
    const int total = store.updateInt(gameEnum::Score, 0, [points](int score) {
        return static_cast<int>(std::clamp<long long>(static_cast<long long>(score) + points, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
    });
    store.updateInt(gameEnum::LevelsUnlocked, 0, [unlocklevel](int unlocked) { return std::max(unlocked, unlocklevel); });
    return total;
}
