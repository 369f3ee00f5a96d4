/*
 * Opens a loading scene whose component waits about a second and then opens the scene named in
 * Loading::levelName. The fixture registers a counting component and puts it in the target scene,
 * so a test sees both when the target opens and how often. The static levelName must be set before
 * the loading scene is opened.
 */
#include "game_fixture.h"
#include "engine/scene/component_registry.h"
#include "state/Loading.h"

namespace {

// Counts how often its scene has been opened.
struct Arrival : cv::Behaviour {
    static inline int count = 0;
    void onCreate() override { ++count; }
};

class LoadingTest : public GameTest {
protected:
    LoadingTest() {
        // The count is static and outlives each fixture, so it must start again from zero.
        Arrival::count = 0;
        cv::ComponentRegistry::instance().add<Arrival>("Arrival");
        engine.scenes().addScene("TruckSelection", "objects: [{name: showroom, components: [{type: Arrival}]}]");
        engine.scenes().addScene("Loading", "objects: [{name: loader, components: [{type: Loading}]}]");
    }
    // Frames until the open scene is not "Loading" any more (at most limit).
    int framesUntilTargetOpens(int limit) {
        for (int f = 1; f <= limit; ++f) {
            frames(1);
            if (engine.world().sceneName() != "Loading") return f;
        }
        return -1;
    }
};

TEST_F(LoadingTest, OpensAReadyTargetOnceOneSecondAfterItStarts) {
    Loading::levelName = "TruckSelection";
    ASSERT_TRUE(engine.scenes().load("Loading"));
    // One frame starts the wait and 60 frames make the second: 1 + 60 = 61.
    EXPECT_EQ(framesUntilTargetOpens(200), 61);  // the wait starts in the first frame
    frames(120);
    EXPECT_EQ(engine.world().sceneName(), "TruckSelection");
    EXPECT_EQ(Arrival::count, 1);
}

TEST_F(LoadingTest, StillOpensTheTargetWhenTheGameClockIsStopped) {
    // The lower-case name still finds "TruckSelection".
    Loading::levelName = "truckselection";
    engine.clock().setTimeScale(0);
    ASSERT_TRUE(engine.scenes().load("Loading"));
    EXPECT_EQ(framesUntilTargetOpens(200), 61);
    EXPECT_EQ(Arrival::count, 1);
}

TEST_F(LoadingTest, WaitsWhileTheTargetDoesNotExist) {
    Loading::levelName = "NoSuchScene";
    ASSERT_TRUE(engine.scenes().load("Loading"));
    EXPECT_EQ(framesUntilTargetOpens(120), -1);
    // The unfinished wait leaves no routine in the scheduler.
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

}  // namespace
