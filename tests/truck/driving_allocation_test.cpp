// Steady-state driving frames of level 1 allocate nothing on the heap: truck, drivetrain,
// cargo on the bed, controls, camera, clock and GUI pass.
#include "support/alloc_counter.h"
#include "truck/level_fixture.h"

namespace {

TEST(DrivingFrames, AllocateNothingOnceTheRunIsUnderWay) {
    cv::Log::setEcho(false);
    registerGame();
    sharedcontext::reset();
    cv::PrefStore::setCurrent(cv::PrefStore::open(":memory:"));
    cv::Engine engine;
    addEngineSystems(engine, true);
    ASSERT_TRUE(engine.scenes().setContentDir(CV_CONTENT_DIR));
    selectlevel::armLevel(1);
    ASSERT_TRUE(engine.scenes().load("LEVEL1"));
    std::vector<ScenarioCommand> commands;
    std::string error;
    ASSERT_TRUE(
        parseScenario("at 0.5 tap 634 167\nat 1 tap-object GDrivee\nat 2 tap-object Right\n"
                      "at 2.5 tap-object Direct\n",
                      "drive", commands, error));
    engine.addSystem(std::make_unique<ScenarioPlayer>(engine, std::move(commands), 60.0, "drive"));
    for (int i = 0; i < 240; ++i) engine.runFrame(1.0f / 60.0f);
    ASSERT_TRUE(JControlledCar::started);
    ASSERT_GT(engine.world().findObjectOfType<JControlledCar>()->speed, 2);

    ASSERT_EQ(selectlevel::goodscount, 3);  // the crates still ride on the bed
    const long before = alloc_counter::count.load();
    const long bulletBefore = alloc_counter::bullet.load();
    for (int i = 0; i < 120; ++i) engine.runFrame(1.0f / 60.0f);
    EXPECT_EQ(alloc_counter::count.load() - before, 0);
    EXPECT_EQ(alloc_counter::bullet.load() - bulletBefore, 0);
    cv::Log::setEcho(true);
}

}  // namespace
