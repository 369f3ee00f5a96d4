// The scene "racetrack" from the game's content, driven headless with scripted input.
#include "game_fixture.h"
#include "engine/gui/texture.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/mesh_components.h"
#include "racekit/JBestLap.h"
#include "racekit/JDisplayGear.h"
#include "racekit/JFinish.h"
#include "racekit/JGhostCar.h"
#include "racekit/JRaceCar.h"
#include "racekit/racekit_fixture.h"

namespace {

// Loads the real racetrack scene into an engine in this process and steps it frame by frame. The
// fixture's constructor adds the engine systems, loads the scene and keeps pointers to the finish
// and the car, which the lap test checks before use. That test feeds scripted input, notes the
// ghosts and the time whenever the round count changes, then walks the ghosts' transforms with
// this helper, parent before children.
template <class Fn>
void forEachBelow(const cv::Transform& t, Fn&& fn) {
    fn(t);
    for (const cv::Transform* child : t.children()) forEachBelow(*child, fn);
}

class RacetrackTest : public GameTest {
protected:
    RacetrackTest() {
        addEngineSystems(engine, true);
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
        // used in a constructor. After a failed load the test body still runs.
        EXPECT_TRUE(engine.scenes().setContentDir(CV_CONTENT_DIR));
        EXPECT_TRUE(engine.scenes().load("racetrack"));
        finish = engine.world().findObjectOfType<JFinish>();
        car = engine.world().findObjectOfType<JRaceCar>();
    }
    int ghosts() { return JGhostCar::alive(engine.world()); }

    JFinish* finish = nullptr;
    JRaceCar* car = nullptr;
};

}  // namespace

// The odometer wheels and the gear drum are printed with their labels, and the drum turns a
// label (36 degrees) a gear.
TEST_F(RacetrackTest, TheOdometerWheelsAndTheGearDrumCarryTheirPrintedBands) {
    for (const auto& [wheel, band] : {std::pair{"Odometer 1 wheel", "odometerBand"},
                                      {"Odometer 3 wheel", "odometerBand"},
                                      {"Gear wheel", "gearBand"}}) {
        const cv::GameObject* object = engine.world().find(wheel);
        ASSERT_NE(object, nullptr) << wheel;
        const cv::MeshRenderer* look = object->getComponent<cv::MeshRenderer>();
        ASSERT_NE(look, nullptr) << wheel;
        EXPECT_EQ(look->texture, band);
        const cv::Texture* picture = cv::Textures::find(band);
        ASSERT_NE(picture, nullptr) << band;
        EXPECT_EQ(picture->width, 320);
    }
    const cv::GameObject* drum = engine.world().find("Gear");
    ASSERT_NE(drum, nullptr);
    ASSERT_NE(drum->getComponent<JDisplayGear>(), nullptr);
    EXPECT_FLOAT_EQ(drum->getComponent<JDisplayGear>()->factor, -36);
}

// Full throttle and a steady right turn: the car circles the infield.
constexpr const char* kCircling = "at 0.2 axis Vertical 1\nat 0.2 axis Horizontal 0.12\n";

TEST_F(RacetrackTest, TwoLapsLeaveOneGhostAfterTheFirstAndTwoAfterTheSecond) {
    ASSERT_NE(finish, nullptr);
    ASSERT_NE(car, nullptr);
    playScenario(engine, kCircling);
    std::vector<int> ghostsAtLap;  // ghosts alive in the frame each lap ended
    std::vector<float> lapTimes;
    // At most 3600 frames, a minute of game time, so a car that never finishes its laps ends in a
    // failed check below and not in an endless loop.
    for (int frame = 0; frame < 60 * 60 && finish->round < 2; ++frame) {
        const int before = finish->round;
        engine.runFrame(1.0f / 60);
        // The round changes within a single frame, so the ghosts and the time are read right then,
        // before the next lap alters them.
        if (finish->round != before) {
            ghostsAtLap.push_back(ghosts());
            lapTimes.push_back(finish->roundTime);
        }
    }
    // Fatal, because the lines below index lapTimes[0] and lapTimes[1], which exist only if two
    // laps were seen.
    ASSERT_EQ(ghostsAtLap, (std::vector<int>{1, 2}));
    EXPECT_GT(lapTimes[0], lapTimes[1]);  // the first lap started slowly
    EXPECT_EQ(finish->bestTime, lapTimes[1]);
    // Compared without a tolerance: the stored text must parse back to the very same float. An
    // empty result from parseTime is unequal too.
    EXPECT_EQ(JBestLap::parseTime(cv::PrefStore::current().getString("RacetrackBestLap")), finish->bestTime);
    // The ghosts drive visibly, see-through.
    for (JGhostCar* ghost : engine.world().findObjectsOfType<JGhostCar>()) {
        // Counts the renderers found, as a ghost without any would otherwise pass the colour check
        // unseen.
        int looks = 0;
        forEachBelow(ghost->transform(), [&](const cv::Transform& t) {
            if (const auto* look = t.gameObject().getComponent<cv::MeshRenderer>()) {
                EXPECT_LT(look->color.w, 1.0f) << t.gameObject().name();
                ++looks;
            }
        });
        EXPECT_GT(looks, 0);
    }
}
