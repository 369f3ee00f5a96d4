// The heaviest level (level 10: twenty-six crates on the bed, waking traffic, moving obstacles)
// driven by the autopilot: once the run is under way no frame allocates on the heap, save at
// events that write a log line (a car waking) and Bullet when two bodies meet for the first
// time (a new road piece under the wheels, crates shifting against each other); long stretches
// of driving allocate nothing at all.
#include "support/alloc_counter.h"
#include "app/game_setup.h"
#include "autopilot/autopilot.h"
#include "game_fixture.h"
#include "state/selectlevel.h"
#include "truck/JControlledCar.h"

namespace {

TEST(AutopilotDrivingFrames, AllocateNothingButBulletsNewPairsInTheHeaviestLevel) {
    registerGame();
    sharedcontext::reset();
    cv::Log::setEcho(false);
    cv::PrefStore::setCurrent(cv::PrefStore::open(":memory:"));
    cv::Engine engine;
    addEngineSystems(engine, true);
    ASSERT_TRUE(engine.scenes().setContentDir(CV_CONTENT_DIR));
    selectlevel::armLevel(10);
    ASSERT_TRUE(engine.scenes().load("LEVEL10"));
    engine.addSystem(std::make_unique<autopilot::Autopilot>(engine, autopilot::Settings{true, 2}));
    for (int i = 0; i < 5 * 60; ++i) engine.runFrame(1.0f / 60.0f);
    ASSERT_TRUE(JControlledCar::started);

    long ours = 0;
    int quietStretches = 0;  // half seconds without any allocation
    int frames = 0;
    const long bulletAtStart = alloc_counter::bullet.load();
    for (int half = 0; half < 60 && !engine.quitRequested(); ++half, frames += 30) {
        const size_t logged = cv::Log::lines().size();
        const long before = alloc_counter::count.load();
        const long bulletBefore = alloc_counter::bullet.load();
        for (int i = 0; i < 30; ++i) engine.runFrame(1.0f / 60.0f);
        const long all = alloc_counter::count.load() - before;
        if (cv::Log::lines().size() == logged) ours += all - (alloc_counter::bullet.load() - bulletBefore);
        quietStretches += all == 0;
    }
    EXPECT_EQ(ours, 0);
    EXPECT_GE(quietStretches, 20);
    // Bullet allocates when two bodies first meet, seldom: not as a matter of course each frame.
    EXPECT_LT(static_cast<double>(alloc_counter::bullet.load() - bulletAtStart) / frames, 0.1);
    EXPECT_EQ(selectlevel::goodscount, 26) << "the crates still ride on the bed";
    cv::Log::setEcho(true);
}

}  // namespace
