// The finish line and its checkpoints: laps only through the ports in order, lap times,
// the ghost of each lap, the panel, the direction arrow and the stored best lap.
#include <algorithm>

#include "engine/gui/gui_system.h"
#include "racekit/JBestLap.h"
#include "racekit/JFinish.h"
#include "racekit/JShowDirection.h"
#include "racekit/racekit_fixture.h"

namespace {

// A piece of scene text for loadTrack; its indentation matters because the entries join an
// existing list. References such as who and ports go by object name. Other is a body that is not
// the car, used to show that foreign bodies are ignored.
const char* kCourse = R"(  - {name: Spawner, components: [{type: JSpawnGhosts, original: Ghost, record: Recorder}]}
  - name: Finish
    position: [0, 1, 30]
    components:
      - {type: BoxCollider, isTrigger: true, size: [20, 2, 1]}
      - {type: JFinish, who: Player, ports: [P0, P1], spawnGhosts: Spawner}
  - {name: P0, position: [50, 1, 0], components: [{type: BoxCollider, isTrigger: true}, {type: JPort}]}
  - {name: P1, position: [-50, 1, 0], components: [{type: BoxCollider, isTrigger: true}, {type: JPort}]}
  - {name: Other, position: [0, 0.5, 80], components: [{type: Rigidbody}, {type: BoxCollider}]}
)";

// The tests call the trigger handlers directly, so laps are made without driving and their order
// and timing are exact.
class LapsTest : public RaceKitTest {
protected:
    void SetUp() override {
        loadTrack(kCourse);
        finish = engine.world().findObjectOfType<JFinish>();
        // The tests take ports[0] for P0 and ports[1] for P1, so this search has to yield them in
        // the order of kCourse.
        ports = engine.world().findObjectsOfType<JPort>();
        carCollider = car->gameObject().getComponent<cv::Collider>();
        other = engine.world().find("Other")->getComponent<cv::Collider>();
    }
    void cross(JPort* port, cv::Collider* who = nullptr) { port->onTriggerEnter(who ? *who : *carCollider); }
    void crossFinish(cv::Collider* who = nullptr) { finish->onTriggerEnter(who ? *who : *carCollider); }
    // Needs an earlier crossFinish, because ports count only after the start. The time passes
    // first and the three crossings share one clock reading, so the lap lasts secondsLong when the
    // previous crossing was just before the call.
    void lap(float secondsLong) {
        seconds(secondsLong);
        cross(ports[0]);
        cross(ports[1]);
        crossFinish();
    }
    float now() { return static_cast<float>(engine.clock().time()); }

    JFinish* finish = nullptr;
    std::vector<JPort*> ports;
    cv::Collider* carCollider = nullptr;
    cv::Collider* other = nullptr;
};

}  // namespace

TEST_F(LapsTest, StartingNumbersTheCheckpoints) {
    ASSERT_EQ(ports.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        // A port needs both values: its number to tell whether it is next, and the finish to
        // report to.
        EXPECT_EQ(finish->ports[static_cast<size_t>(i)]->nr, i);
        EXPECT_EQ(finish->ports[static_cast<size_t>(i)]->finish, finish);
    }
}

TEST_F(LapsTest, OnlyPortsPassedInOrderCompleteALap) {
    cross(ports[0]);  // before the start nothing is passed
    EXPECT_FALSE(ports[0]->passed);
    // The first crossing only starts the run; round counts completed laps and stays at 0.
    crossFinish();
    EXPECT_TRUE(finish->started);
    EXPECT_EQ(finish->round, 0);
    cross(ports[1]);  // out of order: nothing
    EXPECT_FALSE(ports[1]->passed);
    EXPECT_EQ(finish->targetPort, 0);
    crossFinish();  // the lap is not complete
    EXPECT_EQ(finish->round, 0);
    cross(ports[0]);
    cross(ports[0]);  // again: harmless
    EXPECT_TRUE(ports[0]->passed);
    EXPECT_EQ(finish->targetPort, 1);
    cross(ports[1], other);  // another body
    EXPECT_EQ(finish->targetPort, 1);
    cross(ports[1]);
    // The lap is complete here, so a foreign body must neither count it nor clear the ports. The
    // car's own crossing right after still gets it.
    crossFinish(other);
    EXPECT_EQ(finish->round, 0);
    crossFinish();
    EXPECT_EQ(finish->round, 1);
    EXPECT_EQ(finish->targetPort, 0);
    EXPECT_FALSE(ports[0]->passed);
    EXPECT_FALSE(ports[1]->passed);
}

TEST_F(LapsTest, LapTimesAndTheBestLap) {
    crossFinish();
    const float start = now();
    EXPECT_EQ(finish->startTime, start);
    // -1 means no lap has been completed yet.
    EXPECT_EQ(finish->bestTime, -1);
    struct Lap {
        float seconds, best;
    };
    // The first lap is always the best so far; a later one only when strictly shorter.
    for (const Lap l : {Lap{3, 3}, Lap{4, 3}, Lap{2, 2}, Lap{2, 2}, Lap{5, 2}}) {
        // The previous crossing happened at this same clock reading, so it is also where the new
        // lap begins.
        const float before = now();
        lap(l.seconds);
        EXPECT_NEAR(finish->roundTime, l.seconds, 1e-3f);
        EXPECT_NEAR(finish->roundTime, now() - before, 1e-5f);
        EXPECT_NEAR(finish->bestTime, l.best, 1e-3f);
        EXPECT_EQ(finish->passTime, now());
    }
    EXPECT_EQ(finish->round, 5);
    // startTime belongs to the first crossing and is not renewed by later laps; passTime is what
    // moves along.
    EXPECT_EQ(finish->startTime, start);
}

TEST_F(LapsTest, EveryCountedCrossingMarksALapForTheGhosts) {
    car->accelInput = 1;
    crossFinish();  // the first crossing only records the boundary
    JSpawnGhosts* spawner = finish->spawnGhosts.get();
    EXPECT_EQ(spawner->lastSaved, recorder->GetPos());
    EXPECT_EQ(ghostsAlive(), 0);
    const int first = spawner->lastSaved;
    seconds(1);
    // If this crossing moved the boundary, the ghost below would replay only the last second
    // instead of the full two seconds since the start.
    crossFinish();  // lap not complete: no ghost, no boundary
    EXPECT_EQ(spawner->lastSaved, first);
    lap(1);
    EXPECT_EQ(ghostsAlive(), 1);
    JGhostCar* ghost = newestGhost();
    EXPECT_EQ(ghost->playbackPos, first);
    EXPECT_EQ(ghost->endPos, recorder->GetPos());
    // The first ghost has about 2 s to replay and only 0.5 s have gone by, so it is still alive
    // when the second appears.
    lap(0.5f);
    EXPECT_EQ(ghostsAlive(), 2);  // the first one is still replaying its longer lap
}

TEST_F(LapsTest, WithoutCheckpointsEveryCrossingAfterTheFirstIsALap) {
    // With no ports there is nothing left to pass, so a lap is complete at once. Three crossings
    // give 2 laps, even though the last two happen at the same instant.
    finish->ports.clear();
    crossFinish();
    seconds(1);
    crossFinish();
    crossFinish();
    EXPECT_EQ(finish->round, 2);
}

TEST_F(LapsTest, WithoutACarNothingCountsAndItSaysSoOnce) {
    finish->who = nullptr;
    crossFinish();
    cross(ports[0]);
    crossFinish();
    EXPECT_FALSE(finish->started);
    int lines = 0;
    // The comparison adds 1 for each line with the message and 0 for others. Three triggers ran
    // without a car, yet only one line may appear.
    for (const cv::LogLine& l : cv::Log::lines()) lines += l.text.find("no car (who) is set") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(LapsTest, TheTargetIsTheNextCheckpointThenTheLine) {
    const cv::vec3 line = finish->transform().position();
    EXPECT_EQ(finish->Target(), line);  // not started
    crossFinish();
    EXPECT_EQ(finish->Target(), ports[0]->transform().position());
    cross(ports[0]);
    EXPECT_EQ(finish->Target(), ports[1]->transform().position());
    cross(ports[1]);
    EXPECT_EQ(finish->Target(), line);
}

TEST_F(LapsTest, TheArrowOnTheCarPointsAtTheTarget) {
    // Created pending so that finish and car are set before the component becomes active.
    cv::GameObject& arrow = engine.world().createPending("arrow", &car->transform());
    JShowDirection& show = arrow.addComponent<JShowDirection>();
    show.finish = finish;
    show.car = car;
    engine.world().activatePending({&arrow});
    crossFinish();  // target: P0 at (50, 1, 0)
    // The arrow is a child of the car. Turning the car shows that the arrow cancels its parent's
    // rotation, since forward() is compared in world space.
    car->transform().setRotation(cv::angleAxis(70, {0, 1, 0}));
    for (cv::vec3 at : {cv::vec3(0, 0.8f, 0), cv::vec3(20, 0.8f, -30), cv::vec3(60, 0.8f, 10)}) {
        car->transform().setPosition(at);
        show.onUpdate();
        cv::vec3 d = ports[0]->transform().position() - at;
        // The arrow stays level, so the small height difference between car and port is left out.
        d.y = 0;
        EXPECT_LT(glm::length(arrow.transform().forward() - glm::normalize(d)), 1e-4f) << at.x << " " << at.z;
    }
    const cv::quat kept = arrow.transform().localRotation();
    // Only the distance on the ground counts: it is 0.2 here, although the car is 2 above the
    // port.
    car->transform().setPosition({50, 3, 0.2f});  // too close to tell: the arrow keeps its turn
    show.onUpdate();
    EXPECT_EQ(arrow.transform().localRotation(), kept);
}

TEST(FmtTime, MinutesSecondsAndHundredths) {
    struct Case {
        float t;
        const char* text;
    };
    // Minutes are split off before the seconds are rounded, so 59.999 stays in minute 0 and prints
    // 60.00. Seconds are padded to two digits, as in 0:05.25.
    for (const Case c : {Case{75.5f, "1:15.50"}, Case{5.25f, "0:05.25"}, Case{59.999f, "0:60.00"}, Case{0, "0:00.00"},
                         Case{600.13f, "10:00.13"}, Case{119.994f, "1:59.99"}})
        EXPECT_EQ(JFinish::FmtTime(c.t), c.text) << c.t;
}

TEST_F(LapsTest, ThePanelShowsTheKeysThenTheRoundAndItsTimes) {
    engine.addSystem(std::make_unique<cv::GuiSystem>(engine));
    // The draw list is filled by a frame, so one must run before each reading of the labels.
    frames(1);
    auto labels = [&] {
        std::vector<std::string> out;
        for (const cv::GuiDrawCommand& c : cv::GuiSystem::current()->drawList()) out.push_back(c.text);
        return out;
    };
    std::vector<std::string> shown = labels();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Controls:"), shown.end());
    crossFinish();
    lap(2);
    frames(1);
    shown = labels();
    // The panel numbers the round being driven: one completed lap shows as Round 2. After a single
    // lap the last and the best time are equal.
    for (const char* text : {"Round 2", "Last round: 0:02.00", "Best round: 0:02.00"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end()) << text;
}
