// Each truck released on the level ground of LEVEL1 with neither pedal touched stays
// where it stands (without rolling resistance it crept away faster and faster: 3 m in 40 s).
#include "levels_fixture.h"
#include "menus/SelectCar.h"

namespace {

class RestTest : public ContentLevelTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RestTest, ATruckAtRestOnLevelGroundStaysPut) {
    SelectCar::selectedbike = GetParam();
    ASSERT_TRUE(engine.scenes().load("LEVEL1"));
    seconds(0.5f);
    pressStart();
    seconds(2);  // settles on its springs
    const cv::vec3 settled = truck()->transform().position();
    const cv::vec3 forward = -truck()->transform().forward();
    seconds(20);
    const cv::vec3 half = truck()->transform().position() - settled;
    seconds(20);
    const cv::vec3 whole = truck()->transform().position() - settled;
    // Along the truck (where it rolls): still. Sideways the tyres let a few millimetres a second by.
    EXPECT_LT(std::fabs(glm::dot(whole, forward)), 0.25f);
    EXPECT_LT(glm::length(whole), 0.5f);
    EXPECT_LT(glm::length(whole) - glm::length(half), 0.25f);  // not gathering speed
}

INSTANTIATE_TEST_SUITE_P(EveryTruck, RestTest,
                         ::testing::Values("truck1_CVNew", "truck1_CVNew1", "truck1_CVNew2", "truck1_CVNew3",
                                           "truck1_CVNew5"));

}  // namespace
