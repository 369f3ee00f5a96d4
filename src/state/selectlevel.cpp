/*
 * Copies one level's row into the play state: level 4 arms 14 goods and 200 seconds.
 */
#include "state/selectlevel.h"

#include "engine/core/log.h"

void selectlevel::armLevel(int n) {
    if (!isLevel(n)) {
        cv::Log::error("cannot arm level " + std::to_string(n) + ": levels run from " + levelrules::range());
        return;
    }
    goodscount = levelrules::of(n).maxgoods;
    qvmaxtime = levelrules::of(n).maxtime;
}
