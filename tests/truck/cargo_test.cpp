// Goods, cargo that must not touch the road, end markers, landmines and release triggers.
#include "truck/level_fixture.h"
#include "engine/render/mesh_components.h"
#include "truck/Drag2.h"
#include "truck/GoodsTrigger.h"
#include "truck/JCollide.h"
#include "truck/Landmite.h"
#include "truck/Objhit.h"
#include "truck/OverEnd.h"
#include "truck/moveCarNow.h"

namespace {

// An empty scene is enough for most tests here, because contacts are handed to the scripts
// directly instead of arising from physics.
class CargoTest : public LevelTest {
protected:
    CargoTest() {
        engine.scenes().addScene("yard", "objects: []\n");
        EXPECT_TRUE(engine.scenes().load("yard"));
    }
};

// Each script remembers that it has counted, so three contacts of the first item take the count
// only from 3 to 2.
TEST_F(CargoTest, EachGoodsItemCountsOnceAndTheCountStopsAtZero) {
    selectlevel::goodscount = 3;
    Objhit& a = script<Objhit>();
    Objhit& b = script<Objhit>();
    a.onContact(touching("platform"));
    a.onContact(touching("platform"));
    a.onContact(touching("road_DeadPoint"));
    EXPECT_EQ(selectlevel::goodscount, 2);
    b.onContact(touching("Platform"));  // names match exactly
    b.onContact(touching("truck"));
    EXPECT_EQ(selectlevel::goodscount, 2);
    // The two contacts that did not match have not used up this item's single count.
    b.onContact(touching("road_DeadPoint"));
    EXPECT_EQ(selectlevel::goodscount, 1);
    selectlevel::goodscount = 0;
    // A fresh item is used, so it is the floor at zero that holds the count and not the item's own
    // memory.
    script<Objhit>().onContact(touching("platform"));
    EXPECT_EQ(selectlevel::goodscount, 0);
}

TEST_F(CargoTest, ThreeLostGoodsInLevelOneShowTheFailPageInTheNextFrame) {
    openLevel("LEVEL1");
    seconds(0.5f);
    pressStart();
    EXPECT_EQ(selectlevel::goodscount, 3);
    // Three separate scripts are needed, since one would count only once.
    for (int i = 0; i < 3; ++i) script<Objhit>().onContact(touching("platform"));
    // The contacts only lower the count; the page appears when the next frame finds it at zero.
    EXPECT_FALSE(object("levelfailpage").activeSelf());
    frames(1);
    EXPECT_TRUE(object("levelfailpage").activeSelf());
    EXPECT_EQ(engine.clock().timeScale(), 0);
}

TEST_F(CargoTest, CargoThatTouchesTheRoadFreezesTheLevelAndEveryContactIsLogged) {
    openLevel("LEVEL1");
    frames(1);
    Drag2& cargo = script<Drag2>();
    // Neither name matches: "Road" differs from "road" by its capital. Both are still logged.
    for (const char* name : {"Road", "kerb"}) cargo.onContact(touching(name));
    EXPECT_TRUE(cv::Log::contains("Roadcoll"));
    EXPECT_TRUE(cv::Log::contains("kerbcoll"));
    EXPECT_FALSE(object("levelfailpage").activeSelf());
    // Here the tag "road" is enough, whatever the name, and the page shows at once without waiting
    // for a frame.
    cargo.onContact(touching("verge", "road"));
    EXPECT_TRUE(object("levelfailpage").activeSelf());
    for (const char* name : {"ground", "road", "DummyfootPathCollider", "speedbraker"}) {
        // Hiding the page again makes each name prove that it shows the page by itself.
        object("levelfailpage").setActive(false);
        cargo.onContact(touching(name));
        EXPECT_TRUE(object("levelfailpage").activeSelf()) << name;
    }
}

// Both scripts go by the tag of what they touch. An object merely named "Ground" or "end" leaves
// the scene open, and the failed screen is seen one frame after the right tag is met.
TEST_F(CargoTest, GoodsOnGroundAndEndMarkersOpenTheFailedScreen) {
    script<GoodsTrigger>().onContact(touching("Ground"));  // the tag counts, not the name
    frames(1);
    EXPECT_EQ(scene(), "yard");
    script<GoodsTrigger>().onContact(touching("field", "Ground"));
    frames(1);
    EXPECT_TRUE(cv::Log::contains("Goods At Ground"));
    EXPECT_TRUE(cv::Log::contains("Truck At Ground"));
    EXPECT_EQ(scene(), "levelfail");

    // The failed screen has replaced the yard, so the yard must be opened again for the second
    // script.
    ASSERT_TRUE(engine.scenes().load("yard"));
    script<OverEnd>().onContact(touching("end"));
    frames(1);
    EXPECT_EQ(scene(), "yard");
    script<OverEnd>().onContact(touching("barrier", "end"));
    frames(1);
    EXPECT_EQ(scene(), "levelfail");
}

TEST_F(CargoTest, AnEndMarkerWithEffectFailsTwoRealSecondsLaterEvenWhileFrozen) {
    cv::GameObject& spark = engine.world().createObject("spark");
    // The effect serves as a hidden template, placed far from the contact so that a moved original
    // would be noticed.
    spark.setActive(false);
    spark.transform().setPosition({0, -50, 0});
    cv::GameObject& marker = engine.world().createObject("marker");
    cv::BoxCollider& own = marker.addComponent<cv::BoxCollider>();
    JCollide& collide = marker.addComponent<JCollide>();
    collide.handleMe = &own;
    collide.effect = &spark;
    cv::Collision c = touching("wall", "end");
    // Only this point belongs to handleMe. The next one has no collider of its own and must yield
    // no copy.
    c.contacts.push_back({{1, 2, 3}, {0, 1, 0}, &own, nullptr, 0});
    c.contacts.push_back({{4, 5, 6}, {0, 1, 0}, nullptr, nullptr, 0});
    collide.onContact(c);
    std::vector<cv::GameObject*> sparks;
    // The checks below rely on objects() listing the original before its later copy.
    for (const auto& o : engine.world().objects())
        if (o->name() == "spark") sparks.push_back(o.get());
    ASSERT_EQ(sparks.size(), 2u) << "the scene's effect object and one copy for the one point of handleMe";
    EXPECT_FALSE(sparks[0]->activeSelf()) << "the original stays hidden where it is";
    EXPECT_EQ(sparks[0]->transform().position(), cv::vec3(0, -50, 0));
    EXPECT_TRUE(sparks[1]->activeSelf());
    EXPECT_EQ(sparks[1]->transform().position(), cv::vec3(1, 2, 3));
    // With the game clock stopped, only real time can end the wait: nothing at 1.9 s, the failed
    // screen by 1.9 + 0.2 = 2.1 s.
    engine.clock().setTimeScale(0);
    seconds(1.9f);
    EXPECT_EQ(scene(), "yard");
    seconds(0.2f);
    EXPECT_EQ(scene(), "levelfail");
}

TEST_F(CargoTest, AMineGoesOffOnlyUnderTheTruck) {
    cv::GameObject& mine = engine.world().createObject("mine");
    mine.addComponent<cv::MeshRenderer>();
    // The child shows that the blast hides the renderers below the mine as well as its own.
    cv::GameObject& part = engine.world().createObject("cap", &mine.transform());
    part.addComponent<cv::MeshRenderer>();
    mine.transform().setPosition({5, 0, 9});
    cv::GameObject& blast = engine.world().createObject("blast");
    blast.setActive(false);
    Landmite& landmine = mine.addComponent<Landmite>();
    landmine.blastEffect = &blast;

    // Other objects are logged but leave the mine visible and the blast hidden.
    landmine.onContact(touching("goods"));
    EXPECT_TRUE(cv::Log::contains("col gamegoods"));
    EXPECT_TRUE(mine.getComponent<cv::MeshRenderer>()->enabled);
    EXPECT_FALSE(blast.activeSelf());

    landmine.onContact(touching("truck"));
    EXPECT_FALSE(mine.getComponent<cv::MeshRenderer>()->enabled);
    EXPECT_FALSE(part.getComponent<cv::MeshRenderer>()->enabled);
    EXPECT_TRUE(blast.activeSelf());
    // The blast started elsewhere and is moved to the mine when it goes off.
    EXPECT_EQ(blast.transform().position(), cv::vec3(5, 0, 9));
}

TEST_F(CargoTest, ReleaseTriggersFireOnceForTheTrucksColliderOnly) {
    // The flags are static and shared by all triggers, so they are set first to make the reset
    // visible.
    moveCarNow::startnow1 = moveCarNow::startnow2 = true;
    cv::GameObject& first = engine.world().createObject("trigger1");
    moveCarNow& trigger1 = first.addComponent<moveCarNow>();
    cv::GameObject& second = engine.world().createObject("trigger2");
    moveCarNow& trigger2 = second.addComponent<moveCarNow>();
    frames(1);  // starting resets the flags
    EXPECT_FALSE(moveCarNow::startnow1);
    EXPECT_FALSE(moveCarNow::startnow2);

    cv::BoxCollider& stranger = engine.world().createObject("goods").addComponent<cv::BoxCollider>();
    // The trigger looks for the name "COLLIDER" on the object that enters.
    cv::BoxCollider& truckFront = engine.world().createObject("COLLIDER").addComponent<cv::BoxCollider>();
    trigger1.onTriggerEnter(stranger);
    EXPECT_TRUE(cv::Log::contains("truck namegoods"));
    EXPECT_FALSE(moveCarNow::startnow1);
    // A refused collider leaves the trigger active, ready for the truck.
    EXPECT_TRUE(first.activeSelf());
    trigger2.onTriggerEnter(truckFront);
    EXPECT_TRUE(moveCarNow::startnow2);
    EXPECT_FALSE(moveCarNow::startnow1 || moveCarNow::startnow3 || moveCarNow::startnow4);
    // The trigger switches its own object off after firing, which is what keeps it to one release.
    EXPECT_FALSE(second.activeSelf());
}

}  // namespace
