// The traffic of the later levels: every car that a trigger wakes, every car driving to and
// fro in its lane and every runaway cart fails the run when it meets the truck (tag "AICar"),
// each sent through the standing truck.
#include "levels_fixture.h"
#include "engine/paths/path_follower.h"
#include "traffic/WayPointsScript_R.h"
#include "traffic/wpobstacle.h"
#include "truck/moveCarNow.h"

namespace {

std::vector<cv::vec3>& pathOf(WaypointPath& f) { return f.waypoints; }
std::vector<cv::vec3>& pathOf(cv::PathFollower& f) { return f.points; }

class TrafficInLevelsTest : public ContentLevelTest, public ::testing::WithParamInterface<int> {
protected:
    // The level open, Start pressed and the truck settled where it stands.
    void openLevel() {
        selectlevel::armLevel(GetParam());
        ASSERT_TRUE(engine.scenes().load("LEVEL" + std::to_string(GetParam())));
        seconds(0.5f);
        pressStart();
        seconds(1);
        ASSERT_EQ(engine.world().sceneName(), "LEVEL" + std::to_string(GetParam()));
    }
    // A path from beside the truck, straight through it and on.
    std::vector<cv::vec3> throughTheTruck() {
        const cv::vec3 at = truck()->transform().position();
        const cv::vec3 side = truck()->transform().right();
        return {at + side * 8.0f, at - side * 8.0f};
    }
    // The traffic that moves along a path (parked cars carry a follower with none).
    template <class Follower>
    std::vector<cv::GameObject*> movers() {
        std::vector<cv::GameObject*> out;
        for (cv::GameObject* o : engine.world().findAllWithTag("AICar"))
            if (Follower* f = o->getComponent<Follower>(); f && !pathOf(*f).empty()) out.push_back(o);
        return out;
    }
};

TEST_P(TrafficInLevelsTest, EveryWakingCarFailsTheRunWhenItMeetsTheTruck) {
    openLevel();
    const size_t cars = movers<WayPointsScript_R>().size();
    ASSERT_GT(cars, 0u);
    for (size_t i = 0; i < cars; ++i) {
        if (i > 0) openLevel();
        cv::GameObject* car = movers<WayPointsScript_R>()[i];
        const std::string name = car->name();
        auto& follower = *car->getComponent<WayPointsScript_R>();
        follower.waypoints = throughTheTruck();
        car->transform().setPosition(follower.waypoints.front());
        follower.speed = 5;
        follower.OnTriggerS();
        seconds(4);
        EXPECT_EQ(engine.world().sceneName(), "levelfail") << name;
    }
}

TEST_P(TrafficInLevelsTest, EveryRunawayCartFailsTheRunWhenItMeetsTheTruck) {
    openLevel();
    const size_t carts = movers<wpobstacle>().size();
    if (carts == 0) GTEST_SKIP() << "no carts in this level";
    for (size_t i = 0; i < carts; ++i) {
        if (i > 0) openLevel();
        auto& cart = *movers<wpobstacle>()[i]->getComponent<wpobstacle>();
        cart.waypoints = throughTheTruck();
        cart.transform().setPosition(cart.waypoints.front());
        cart.loop = false;
        moveCarNow::startnow1 = true;
        seconds(6);
        EXPECT_EQ(engine.world().sceneName(), "levelfail") << "cart " << i;
    }
}

TEST_P(TrafficInLevelsTest, EveryCarInItsLaneFailsTheRunWhenItMeetsTheTruck) {
    openLevel();
    const size_t cars = movers<cv::PathFollower>().size();
    if (cars == 0) GTEST_SKIP() << "no cars driving to and fro in this level";
    for (size_t i = 0; i < cars; ++i) {
        if (i > 0) openLevel();
        auto& car = *movers<cv::PathFollower>()[i]->getComponent<cv::PathFollower>();
        car.points = throughTheTruck();
        car.transform().setPosition(car.points.front());
        seconds(4);
        EXPECT_EQ(engine.world().sceneName(), "levelfail") << car.gameObject().name();
    }
}

INSTANTIATE_TEST_SUITE_P(LaterLevels, TrafficInLevelsTest, ::testing::Range(10, 16));

}  // namespace
