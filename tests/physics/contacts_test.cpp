// Contact and trigger events: once per new touch, to both sides and to a child
// collider's body, with handlers that destroy objects and change scenes.
#include <vector>

#include "physics/physics_fixture.h"
#include "engine/physics/body_record.h"
#include "engine/scene/world.h"

using cv::vec3;

namespace {

struct Recorder : cv::Behaviour {
    std::vector<cv::Collision> contacts;
    std::vector<cv::Collider*> triggers;
    void onContact(const cv::Collision& c) override { contacts.push_back(c); }
    void onTriggerEnter(cv::Collider& c) override { triggers.push_back(&c); }
};

// Destroys what it touches and asks for another scene, as the level rules do.
struct Wrecker : cv::Behaviour {
    static inline int touches = 0;
    void onContact(const cv::Collision& c) override {
        ++touches;
        world().destroy(*c.gameObject);
        engine().scenes().open("after");
    }
};

}  // namespace

TEST_F(PhysicsTest, OneContactEventPerNewTouchReachesBothSides) {
    cv::GameObject& floor = ground();
    Recorder& floorLog = floor.addComponent<Recorder>();
    cv::GameObject& crate = box("Crate", {0, 3, 0}, {1, 1, 1}, 1);
    Recorder& crateLog = crate.addComponent<Recorder>();
    seconds(3);  // falls, lands and rests
    ASSERT_EQ(crateLog.contacts.size(), 1u);
    ASSERT_EQ(floorLog.contacts.size(), 1u);
    const cv::Collision& c = crateLog.contacts[0];
    EXPECT_EQ(c.gameObject, &floor);
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.collider, floor.getComponent<cv::BoxCollider>());
    ASSERT_FALSE(c.contacts.empty());
    for (const cv::ContactPoint& p : c.contacts) {
        EXPECT_NEAR(p.normal.y, 1, 1e-3f);  // from the floor towards the crate
        EXPECT_NEAR(p.point.y, 0, 0.1f);
        EXPECT_EQ(p.thisCollider, crate.getComponent<cv::BoxCollider>());
        EXPECT_EQ(p.otherCollider, floor.getComponent<cv::BoxCollider>());
    }
    // Falling 2.5 m: about 7 m/s on impact.
    EXPECT_NEAR(c.relativeVelocity.y, 7, 0.3f);
    EXPECT_EQ(floorLog.contacts[0].gameObject, &crate);
    EXPECT_EQ(floorLog.contacts[0].rigidbody, crate.getComponent<cv::RigidBody>());
    EXPECT_NEAR(floorLog.contacts[0].contacts[0].normal.y, -1, 1e-3f);

    // Lifted off and dropped again: a second touch.
    crate.transform().setPosition({0, 2, 0});
    seconds(2);
    EXPECT_EQ(crateLog.contacts.size(), 2u);
}

TEST_F(PhysicsTest, ChildColliderReportsToItselfAndToItsBody) {
    cv::GameObject& floor = ground();
    Recorder& floorLog = floor.addComponent<Recorder>();
    cv::GameObject& truck = engine.world().createPending("truck");
    truck.transform().setPosition({0, 2, 0});
    truck.addComponent<cv::RigidBody>();
    Recorder& truckLog = truck.addComponent<Recorder>();
    cv::GameObject& collider = engine.world().createPending("COLLIDER", &truck.transform());
    collider.addComponent<cv::BoxCollider>();
    Recorder& colliderLog = collider.addComponent<Recorder>();
    engine.world().activatePending({&truck, &collider});
    seconds(2);
    ASSERT_EQ(truckLog.contacts.size(), 1u);
    ASSERT_EQ(colliderLog.contacts.size(), 1u);
    EXPECT_EQ(truckLog.contacts[0].contacts[0].thisCollider, collider.getComponent<cv::BoxCollider>());
    ASSERT_EQ(floorLog.contacts.size(), 1u);
    EXPECT_EQ(floorLog.contacts[0].gameObject, &truck);  // the body's object, by its name
}

// A crate in a tray whose floor and wall are boxes of one body: it lands on the floor, slides
// against the wall and stops there, whichever of the two Bullet takes first in their pair.
TEST_F(PhysicsTest, ACrateInATrayOfBoxesRestsOnItsFloorAgainstItsWall) {
    for (const bool trayFirst : {true, false}) {
        SCOPED_TRACE(trayFirst ? "tray made first" : "crate made first");
        ASSERT_TRUE(engine.scenes().load("empty"));
        ground();
        cv::GameObject* crate = trayFirst ? nullptr : &box("Crate", {0.3f, 0.8f, 0}, {0.5f, 0.5f, 0.5f}, 1);
        cv::GameObject& tray = engine.world().createPending("tray");
        tray.addComponent<cv::RigidBody>().setKinematic(true);
        cv::GameObject& wall = engine.world().createPending("tray wall", &tray.transform());
        wall.transform().setLocalPosition({0.95f, 0.5f, 0});
        wall.addComponent<cv::BoxCollider>().size = {0.1f, 0.6f, 2};
        cv::GameObject& floor = engine.world().createPending("tray floor", &tray.transform());
        floor.transform().setLocalPosition({0, 0.1f, 0});
        floor.addComponent<cv::BoxCollider>().size = {2, 0.2f, 2};
        engine.world().activatePending({&tray, &wall, &floor});
        if (trayFirst) crate = &box("Crate", {0.3f, 0.8f, 0}, {0.5f, 0.5f, 0.5f}, 1);
        Recorder& log = crate->addComponent<Recorder>();
        seconds(0.5f);
        body(*crate).setVelocity({4, 0, 0});
        seconds(3);
        EXPECT_NEAR(crate->transform().position().y, 0.45f, 0.02f);  // on the floor's top, 0.2 up
        EXPECT_NEAR(crate->transform().position().x, 0.65f, 0.02f);  // against the wall's inner face
        ASSERT_FALSE(log.contacts.empty());
        EXPECT_EQ(log.contacts[0].contacts[0].otherCollider, floor.getComponent<cv::BoxCollider>());
    }
}

TEST_F(PhysicsTest, TriggerReportsTheEnteringColliderOnceAndDoesNotStopIt) {
    cv::GameObject& gate = box("trigger1", {0, 0, 0}, {4, 1, 4});
    gate.getComponent<cv::BoxCollider>()->isTrigger = true;
    gate.getComponent<cv::BoxCollider>()->refresh();
    Recorder& gateLog = gate.addComponent<Recorder>();
    cv::GameObject& crate = box("COLLIDER", {0, 3, 0}, {1, 1, 1}, 1);
    Recorder& crateLog = crate.addComponent<Recorder>();
    seconds(1.5f);
    EXPECT_LT(crate.transform().position().y, -1);  // fell through
    ASSERT_EQ(gateLog.triggers.size(), 1u);
    EXPECT_EQ(gateLog.triggers[0], crate.getComponent<cv::BoxCollider>());
    ASSERT_EQ(crateLog.triggers.size(), 1u);
    EXPECT_EQ(crateLog.triggers[0], gate.getComponent<cv::BoxCollider>());
    EXPECT_TRUE(gateLog.contacts.empty());
    EXPECT_TRUE(crateLog.contacts.empty());
}

TEST_F(PhysicsTest, KinematicBodyEntersAFixedTrigger) {
    cv::GameObject& gate = box("gate", {0, 0, 5}, {2, 2, 2});
    gate.getComponent<cv::BoxCollider>()->isTrigger = true;
    gate.getComponent<cv::BoxCollider>()->refresh();
    Recorder& gateLog = gate.addComponent<Recorder>();
    cv::GameObject& car = box("AICar", {0, 0, 0}, {1, 1, 1}, 1);
    body(car).setKinematic(true);
    for (int i = 0; i < 100; ++i) {
        car.transform().translate({0, 0, 0.1f});
        steps(1);
    }
    EXPECT_EQ(gateLog.triggers.size(), 1u);
}

// A body that has come to rest (asleep in Bullet) still enters a trigger that is moved onto it
// or appears around it.
TEST_F(PhysicsTest, ARestingBodyEntersATriggerMovedOntoIt) {
    ground();
    cv::GameObject& crate = box("crate", {0, 0.5f, 0}, {1, 1, 1}, 1);
    Recorder& crateLog = crate.addComponent<Recorder>();
    cv::GameObject& gate = box("gate", {5, 0.5f, 0}, {2, 2, 2});
    gate.getComponent<cv::BoxCollider>()->isTrigger = true;
    gate.getComponent<cv::BoxCollider>()->refresh();
    seconds(4);
    ASSERT_FALSE(body(crate).record()->bt->isActive());  // asleep
    gate.transform().setPosition({0, 0.5f, 0});
    steps(2);
    ASSERT_EQ(crateLog.triggers.size(), 1u);
    EXPECT_EQ(crateLog.triggers[0], gate.getComponent<cv::BoxCollider>());
    gate.setActive(false);
    steps(1);
    gate.setActive(true);
    steps(2);
    EXPECT_EQ(crateLog.triggers.size(), 2u);  // it appeared around the crate again
}

TEST_F(PhysicsTest, HandlersMayDestroyWhatTheyTouchAndChangeScene) {
    engine.scenes().addScene("after", "objects: []\n");
    cv::GameObject& floor = ground();
    floor.addComponent<Wrecker>();
    cv::GameObject& crate = box("Crate", {0, 1, 0}, {1, 1, 1}, 1);
    crate.addComponent<Wrecker>();
    Wrecker::touches = 0;
    for (int i = 0; i < 60 && engine.world().sceneName() != "after"; ++i) steps(1);
    EXPECT_EQ(Wrecker::touches, 1);  // the other side was destroyed before its turn
    EXPECT_EQ(engine.world().sceneName(), "after");
    EXPECT_EQ(engine.world().find("Crate"), nullptr);
    steps(10);
}
