// The box a window draws in keeps its aspect between 4:3 and 21:9, centred.
#include "engine/core/letterbox.h"

#include <gtest/gtest.h>

namespace {

TEST(Letterbox, KeepsTheAspectBetween4To3And21To9AndCentresTheBox) {
    struct Case {
        int w, h;
        cv::Box box;
    };
    const Case table[] = {
        {800, 600, {0, 0, 800, 600}},  // 4:3 itself
        {1280, 800, {0, 0, 1280, 800}},    {1920, 1080, {0, 0, 1920, 1080}},
        {2560, 1080, {20, 0, 2520, 1080}},                                  // a little wider than 21:9
        {3440, 1440, {40, 0, 3360, 1440}}, {600, 800, {0, 175, 600, 450}},  // portrait: bars above and below
        {1024, 1000, {0, 116, 1024, 768}}, {1, 1, {0, 0, 1, 1}},
        {0, 600, {0, 0, 0, 600}},          {800, 0, {0, 0, 800, 0}},
        {-5, 600, {0, 0, 0, 600}},
    };
    for (const Case& c : table) {
        const cv::Box box = cv::letterbox(c.w, c.h);
        EXPECT_EQ(box, c.box) << c.w << " x " << c.h << " gave " << box.left << "," << box.bottom << " " << box.width
                              << " x " << box.height;
    }
}

TEST(Letterbox, CountsTheRowsAboveTheBox) {
    const cv::Box box = cv::letterbox(600, 801);
    EXPECT_EQ(box.bottom, 175);
    EXPECT_EQ(box.top(801), 176);
}

}  // namespace
