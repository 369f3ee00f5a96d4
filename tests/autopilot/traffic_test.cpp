// The autopilot waits for a car that would cross its way: level 1 with a car that wakes as the
// truck comes and crosses the road just in front of it (driving on would hit it and fail the run).
#include "autopilot/autopilot.h"
#include "game_binary.h"
#include "levels_fixture.h"

namespace {

class AutopilotTrafficTest : public ContentLevelTest {};

TEST_F(AutopilotTrafficTest, WaitsForACrossingCarAndThenReachesTheGate) {
    engine.scenes().addScene("LEVEL1",
                             readFile(std::string(CV_TEST_DIR) + "/autopilot/fixtures/crossing_car_level.yaml"));
    ASSERT_TRUE(engine.scenes().load("LEVEL1"));
    engine.addSystem(std::make_unique<autopilot::Autopilot>(engine, autopilot::Settings{true, 2}));
    for (int f = 0; f < 120 * 60 && !engine.quitRequested(); ++f) engine.runFrame(1.0f / 60.0f);
    EXPECT_TRUE(cv::Log::contains("autopilot: waits for \"AICar crossing\" to pass"));
    EXPECT_EQ(engine.world().sceneName(), "levelcomplete");
}

}  // namespace
