// The route recorder's ring buffer, ghost cars replaying it, and the lap spawner.
#include <vector>

#include "support/alloc_counter.h"
#include "racekit/racekit_fixture.h"

namespace {

// A recorder with maxSamples that has been given count samples, each carrying its stamp in
// accel so that the slot a stamp lands in can be read back.
JRecordRoute& filled(cv::World& world, int maxSamples, int count) {
    cv::GameObject& o = world.createObject("rec");
    JRecordRoute& r = o.addComponent<JRecordRoute>();
    r.maxSamples = maxSamples;
    r.onStart();
    for (int i = 0; i < count; ++i) r.Add(o, static_cast<float>(i), 0, 1);
    return r;
}

}  // namespace

TEST_F(RaceKitTest, TheRingKeepsTheNewestSamplesAtStampModuloCapacity) {
    struct Case {
        int maxSamples, added, len, firstValid;
    };
    for (const Case c : {Case{1000, 0, 0, 0}, Case{1000, 999, 999, 0}, Case{1000, 1000, 1000, 0},
                         Case{1000, 1500, 1000, 500}, Case{3, 8, 3, 5}, Case{1, 4, 1, 3}}) {
        JRecordRoute& r = filled(engine.world(), c.maxSamples, c.added);
        SCOPED_TRACE(testing::Message() << "max " << c.maxSamples << " added " << c.added);
        EXPECT_EQ(r.GetPos(), c.added);
        EXPECT_EQ(r.GetLen(), c.len);
        EXPECT_EQ(r.trail.size(), static_cast<size_t>(c.maxSamples));
        EXPECT_FALSE(r.IsValid(c.added));  // the boundary stamp is the next one to be written
        EXPECT_FALSE(r.IsValid(c.firstValid - 1));
        for (int s = c.firstValid; s < c.added; ++s) {
            ASSERT_TRUE(r.IsValid(s)) << s;
            EXPECT_EQ(r.trail[static_cast<size_t>(s % c.maxSamples)].accel, static_cast<float>(s));
            EXPECT_EQ(r.GetHistory(s)->accel, static_cast<float>(s));
        }
    }
}

TEST_F(RaceKitTest, ReadingAStampThatFellOutLogsAndGivesNothing) {
    const JRecordRoute& r = filled(engine.world(), 1000, 1500);
    EXPECT_FALSE(r.GetHistory(499).has_value());
    EXPECT_TRUE(cv::Log::contains("trying to read at offset 499 but have only 1000 elements, pos 1500"));
    EXPECT_FALSE(r.GetHistory(1500).has_value());
    EXPECT_TRUE(cv::Log::contains("trying to read at offset 1500 but have only 1000 elements, pos 1500"));
}

TEST_F(RaceKitTest, ASampleHoldsTheLocalPoseVelocityAndInputs) {
    loadTrack();
    car->accelInput = 1;
    car->steerInput = -0.25f;
    steps(30);
    const cv::vec3 pos = car->transform().localPosition();
    const cv::quat rot = car->transform().localRotation();
    const cv::vec3 vel = car->gameObject().getComponent<cv::RigidBody>()->velocity();
    car->feed = nullptr;  // hold the recorder still
    recorder->Add(car->gameObject(), 0.5f, 0.75f, 3);
    const JCarPoint p = *recorder->GetHistory(recorder->GetPos() - 1);
    EXPECT_EQ(p.pos, pos);
    EXPECT_EQ(p.rot, rot);
    EXPECT_EQ(p.vel, vel);
    EXPECT_EQ(p.accel, 0.5f);
    EXPECT_EQ(p.steer, 0.75f);
    EXPECT_EQ(p.gear, 3);
}

TEST_F(RaceKitTest, RecordingAllocatesNothingOnceTheRecorderHasStarted) {
    loadTrack("", 500);
    const long before = alloc_counter::count.load() + alloc_counter::bullet.load();
    for (int i = 0; i < 2000; ++i) recorder->Add(car->gameObject(), 1, 0.5f, 2);  // round the ring four times
    EXPECT_EQ(alloc_counter::count.load() + alloc_counter::bullet.load() - before, 0);
    EXPECT_EQ(recorder->GetLen(), 500);
}

TEST_F(RaceKitTest, RecorderWithoutCapacityKeepsOneSample) {
    const JRecordRoute& r = filled(engine.world(), 0, 5);
    EXPECT_EQ(r.maxSamples, 1);
    EXPECT_EQ(r.GetLen(), 1);
    EXPECT_TRUE(r.IsValid(4));
    EXPECT_TRUE(cv::Log::contains("maxSamples is 0"));
}

namespace {

// Sits on a ghost after it and checks, every physics step, that the ghost stands exactly on
// the sample it has just applied (the rotation as any transform given it keeps it).
class PoseCheck : public cv::Behaviour {
public:
    JGhostCar* ghost = nullptr;
    cv::Transform* reference = nullptr;
    int checked = 0;
    bool exact = true;
    void onFixedUpdate() override {
        const JCarPoint p = *ghost->playback->GetHistory(ghost->playbackPos - 1);
        const cv::Transform& t = ghost->transform();
        reference->setLocalRotation(p.rot);
        exact = exact && t.localPosition() == p.pos && t.localRotation() == reference->localRotation() &&
                ghost->gameObject().getComponent<cv::RigidBody>()->velocity() == p.vel;
        ++checked;
    }
};

}  // namespace

TEST_F(RaceKitTest, AGhostFollowsTheRecordedPosesToTheFloat) {
    loadTrack("  - {name: Spawner, components: [{type: JSpawnGhosts, original: Ghost, record: Recorder}]}\n");
    JSpawnGhosts* spawner = engine.world().findObjectOfType<JSpawnGhosts>();
    car->accelInput = 1;
    steps(20);
    spawner->DoSpawn();  // first boundary: nothing to replay yet
    EXPECT_EQ(spawner->lastSaved, recorder->GetPos());
    EXPECT_EQ(ghostsAlive(), 0);
    const int start = spawner->lastSaved;
    car->steerInput = 0.6f;  // a curving lap
    steps(150);
    const int end = recorder->GetPos();
    spawner->DoSpawn();
    ASSERT_EQ(ghostsAlive(), 1);
    JGhostCar* ghost = newestGhost();
    EXPECT_EQ(ghost->playbackPos, start);
    EXPECT_EQ(ghost->endPos, end);
    EXPECT_TRUE(ghost->gameObject().activeSelf());
    EXPECT_EQ(ghost->transform().localPosition(), recorder->GetHistory(start)->pos);
    PoseCheck& check = ghost->gameObject().addComponent<PoseCheck>();
    check.ghost = ghost;
    check.reference = &engine.world().createObject("reference").transform();
    const int replayed = end - start + 1;
    steps(replayed);  // the ghost starts in the frame of its first step
    EXPECT_EQ(check.checked, replayed);
    EXPECT_TRUE(check.exact);
    EXPECT_EQ(ghost->wheels.size(), 6u);
    steps(1);
    EXPECT_EQ(ghostsAlive(), 0);  // gone in the step after its last stamp
}

TEST_F(RaceKitTest, AGhostWhoseStartIsNotRecordedDestroysItself) {
    loadTrack("  - {name: Spawner, components: [{type: JSpawnGhosts, original: Ghost, record: Recorder}]}\n", 50);
    JSpawnGhosts* spawner = engine.world().findObjectOfType<JSpawnGhosts>();
    steps(10);
    spawner->Spawn(0, 200);
    spawner->Spawn(recorder->GetPos() + 5, recorder->GetPos() + 10);  // not yet recorded
    steps(100);                                                       // stamp 0 falls out of the ring
    spawner->Spawn(0, 200);
    steps(1);
    EXPECT_EQ(ghostsAlive(), 1);  // the first one, still replaying
    EXPECT_TRUE(cv::Log::contains("stamp 0 is not recorded; the ghost is removed"));
}

TEST_F(RaceKitTest, AGhostOvertakingTheRecorderStopsAndLeaves) {
    loadTrack("  - {name: Spawner, components: [{type: JSpawnGhosts, original: Ghost, record: Recorder}]}\n");
    JSpawnGhosts* spawner = engine.world().findObjectOfType<JSpawnGhosts>();
    steps(10);
    car->feed = nullptr;  // the recorder stops
    spawner->Spawn(recorder->GetPos() - 5, recorder->GetPos() + 20);
    steps(10);
    EXPECT_EQ(ghostsAlive(), 0);
    EXPECT_TRUE(cv::Log::contains("but have only"));
    EXPECT_TRUE(cv::Log::contains("is not recorded; the ghost is removed"));
}

TEST_F(RaceKitTest, AGhostShiftsTowardsTheRecordedGearWithTheShiftDelays) {
    loadTrack("  - {name: Spawner, components: [{type: JSpawnGhosts, original: Ghost, record: Recorder}]}\n");
    car->gears = {-10, 9, 6, 4.5f, 3, 2.5f};
    car->currentGear = 3;  // recorded in gear 3 from now on
    steps(100);
    engine.world().findObjectOfType<JSpawnGhosts>()->Spawn(recorder->GetPos() - 90, recorder->GetPos() - 1);
    JGhostCar* ghost = newestGhost();
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->CurrentGear(), 1);
    steps(1);  // the ghost starts and takes its first sample
    EXPECT_EQ(ghost->CurrentGear(), 2);
    steps(45);  // 0.9 s
    EXPECT_EQ(ghost->CurrentGear(), 2);
    steps(10);
    EXPECT_EQ(ghost->CurrentGear(), 3);
}

TEST_F(RaceKitTest, GhostsDriveThroughTheOtherCars) {
    loadTrack(
        "  - {name: Spawner, components: [{type: JSpawnGhosts, original: Ghost, record: Recorder}]}\n"
        "  - name: Parked\n    layer: Player\n    position: [0, 0.5, 12]\n    components:\n"
        "      - {type: Rigidbody, mass: 500}\n      - {type: BoxCollider, size: [2, 1, 3]}\n");
    car->gameObject().setLayer(cv::layerIndex("Cargo"));  // the recorded car passes the parked one
    engine.world().find("Parked")->setLayer(cv::layerIndex("Player"));
    cv::Physics::ignoreLayerCollision(cv::layerIndex("Cargo"), cv::layerIndex("Player"));
    const int start = recorder->GetPos();
    car->accelInput = 1;
    steps(200);
    ASSERT_GT(car->transform().position().z, 20.0f);
    const cv::vec3 parked = engine.world().find("Parked")->transform().position();
    engine.world().findObjectOfType<JSpawnGhosts>()->Spawn(start, recorder->GetPos() - 1);
    steps(201);
    EXPECT_EQ(ghostsAlive(), 0);
    EXPECT_LT(glm::length(engine.world().find("Parked")->transform().position() - parked), 1e-3f);
}
