// Traffic: triggers that wake parked vehicles, their straight-line follower, the moving
// obstacles with their wheel spinners, and the path follower of the other traffic.
#include "game_fixture.h"
#include "engine/paths/path_follower.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "traffic/TriggerAI.h"
#include "traffic/WayPointsScript_R.h"
#include "traffic/wpobstacle.h"
#include "truck/moveCarNow.h"

namespace {

class TrafficTest : public GameTest {
protected:
    TrafficTest() { engine.addSystem(std::make_unique<cv::PhysicsWorld>()); }
    cv::vec3 at(const char* name) { return engine.world().find(name)->transform().position(); }
    template <class T>
    T& script(const char* name) {
        return *engine.world().find(name)->getComponent<T>();
    }
};

const char* kTriggered = R"(objects:
  - name: wake
    components:
      - {type: BoxCollider, isTrigger: true, size: [4, 4, 4]}
      - {type: TriggerAI, AI_List: [car, plain]}
  - name: car
    position: [10, 0, 0]
    components: [{type: WayPointsScript_R, waypoints: [[10, 0, -4], [10, 0, -8]], speed: 6}]
  - name: plain
  - name: nose
    tag: $tag
    position: [0, 0, 20]
    components: [{type: Rigidbody, isKinematic: true}, {type: BoxCollider}]
)";

std::string triggered(const std::string& tag) {
    std::string s = kTriggered;
    return s.replace(s.find("$tag"), 4, tag);
}

TEST_F(TrafficTest, AFrontTriggerWakesTheListedCarsWhichDriveTheirPathOnceWithoutTurning) {
    loadScene("road", triggered("Front_Trigger"));
    frames(30);
    EXPECT_EQ(at("car"), cv::vec3(10, 0, 0));  // parked until woken
    EXPECT_TRUE(script<WayPointsScript_R>("car").isstart);
    engine.world().find("nose")->transform().setPosition({0, 0, 0});
    frames(5);
    EXPECT_TRUE(cv::Log::contains("Triggerd:Front_Trigger"));
    EXPECT_TRUE(cv::Log::contains("OnTriggerS:car"));
    EXPECT_TRUE(cv::Log::contains("\"plain\" has no WayPointsScript_R"));  // skipped, the rest still wakes
    frames(120);
    // Within a waypoint's radius (1) of the last one it wrapped to 0, took one more step
    // towards it, then stopped.
    const WayPointsScript_R& car = script<WayPointsScript_R>("car");
    EXPECT_FALSE(car.enabled);
    EXPECT_EQ(car.targetwaypoint, 0);
    EXPECT_NEAR(at("car").z, -8 + 1, 6.0f / 60 + 1e-4f);
    EXPECT_EQ(engine.world().find("car")->transform().rotation(), cv::quat(1, 0, 0, 0));
}

TEST_F(TrafficTest, AnyOtherTagWakesNothing) {
    loadScene("road", triggered("Player"));
    frames(2);
    engine.world().find("nose")->transform().setPosition({0, 0, 0});
    frames(30);
    EXPECT_FALSE(cv::Log::contains("Triggerd:"));
    EXPECT_EQ(at("car"), cv::vec3(10, 0, 0));
}

TEST_F(TrafficTest, ObstaclesHoldAtTheirFirstWaypointUntilTriggerOneThenShuttleAndSpinTheWheels) {
    loadScene("road", R"(objects:
  - name: obstacle
    position: [0, 0, 0.5]
    components: [{type: wpobstacle, waypoints: [[0, 0, 0], [0, 0, -6]], loop: true, speed: 3}]
    children:
      - {name: wheel, components: [{type: tyrerotate}]}
  - name: stranger
    position: [5, 0, 0]
    components: [{type: wpobstacle, waypoints: [[5, 0, 0], [5, 0, -6]], speed: 3}]
)");
    frames(60);
    EXPECT_EQ(at("obstacle"), cv::vec3(0, 0, 0));
    EXPECT_FALSE(wpobstacle::tyrestop);
    moveCarNow::startnow1 = true;
    frames(30);
    EXPECT_EQ(script<wpobstacle>("obstacle").targetwaypoint, 1);
    EXPECT_LT(at("obstacle").z, -1);
    EXPECT_EQ(at("stranger"), cv::vec3(5, 0, 0));  // only objects named "obstacle" ever leave waypoint 0
    frames(120);
    EXPECT_EQ(script<wpobstacle>("obstacle").targetwaypoint, 0);  // back again: it loops
}

TEST_F(TrafficTest, ThePathFollowerLoopsPingPongsOrStopsWaitsAndFacesTheWayItDrives) {
    loadScene("road", R"(objects:
  - name: looper
    components: [{type: PathFollower, points: [[0, 0, 0], [10, 0, 0]], speed: 10, mode: loop}]
  - name: shuttle
    components: [{type: PathFollower, points: [[0, 0, 0], [10, 0, 0], [20, 0, 0]], speed: 10, mode: pingpong, turnSpeed: 0}]
  - name: once
    components: [{type: PathFollower, points: [[0, 0, 0], [0, 0, 10]], speed: 10, mode: once, wait: 1}]
)");
    frames(90);                            // 1.5 s
    EXPECT_NEAR(at("looper").x, 5, 0.5f);  // to 10, back to the first point, half way on again
    EXPECT_NEAR(at("shuttle").x, 15, 0.5f);
    EXPECT_NEAR(engine.world().find("shuttle")->transform().eulerAngles().y, 90, 0.5f);  // faces +x
    EXPECT_NEAR(at("once").z, 5, 0.5f);  // a second's wait at its first point, then half way
    frames(60);
    EXPECT_NEAR(at("shuttle").x, 15, 0.5f);  // turned back at the end
    EXPECT_NEAR(engine.world().find("shuttle")->transform().eulerAngles().y, 270, 0.5f);
    frames(120);
    EXPECT_EQ(at("once"), cv::vec3(0, 0, 10));
    EXPECT_TRUE(script<cv::PathFollower>("once").finished());
}

}  // namespace
