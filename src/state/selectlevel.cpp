#include "state/selectlevel.h"

#include "engine/core/log.h"

const std::array<int, selectlevel::levelCount> selectlevel::maxgoods = {3, 1, 8, 14, 8, 8, 8, 8, 8, 26, 1, 8, 8, 8, 20};
const std::array<int, selectlevel::levelCount> selectlevel::mingoods = {1, 1, 4, 5, 4, 5, 5, 6, 7, 26, 1, 6, 8, 8, 15};
const std::array<int, selectlevel::levelCount> selectlevel::qvmaxtimearr = {120, 120, 180, 200, 180, 200, 200, 180,
                                                                            200, 200, 120, 90,  180, 120, 360};

void selectlevel::armLevel(int n) {
    if (!isLevel(n)) {
        cv::Log::error("cannot arm level " + std::to_string(n) + ": levels run from 1 to 15");
        return;
    }
    goodscount = maxgoods[static_cast<size_t>(n - 1)];
    qvmaxtime = qvmaxtimearr[static_cast<size_t>(n - 1)];
}
