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
    // A total beyond the integer range (only a hand-made store holds one) stays at its top.
    const long long sum = static_cast<long long>(store.getInt(gameEnum::Score)) + points;
    const int total = static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
    store.setInt(gameEnum::Score, total);
    if (store.getInt(gameEnum::LevelsUnlocked) < unlocklevel) store.setInt(gameEnum::LevelsUnlocked, unlocklevel);
    return total;
}
