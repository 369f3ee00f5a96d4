/*
 * Opens the levels one after another in engines of their own and collects what is wrong with each
 * as lines of text. For each level the named objects are looked up first, then rays cast down
 * along the course line test the road, and after a few seconds of frames more rays test the goods
 * on the truck. The checks only append to a shared list of problems, so one finding does not hide
 * the next, and the total decides the exit status.
 */
#include "app/level_check.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <set>

#include "app/game_setup.h"
#include "engine/core/log.h"
#include "engine/course/course_line.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/layers.h"
#include "state/level_rules.h"
#include "state/selectlevel.h"
#include "state/shared_context.h"
#include "truck/JControlledCar.h"

namespace {

// The objects the truck, the camera, the controls and the level rules find by name.
constexpr const char* kNamed[] = {"CubeCamara",  "topviewcamera", "levelfailpage", "levelfailbg",     "replay",
                                  "homebtn",     "mgamesbtn",     "pause",         "pausescreen",     "Light",
                                  "Destination", "Ground",        "Playerpos",     "NewPlayareabtns", "timerpatch"};
constexpr float kStation = 2;        // metres between the road's sample points
constexpr float kSettleSeconds = 3;  // the load settles on the bed meanwhile
constexpr float kGateReach = 3;      // how far past the road's edge the gate may stand

std::string metres(float m) { return std::to_string(static_cast<int>(std::lround(m))) + " m"; }

// Walks up the parents to the root; a transform counts as below itself, so the course object
// passes as part of the course.
bool isBelow(const cv::Transform& t, const cv::Transform& ancestor) {
    for (const cv::Transform* p = &t; p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

// Whether what a ray from above met on the road belongs there: the road itself (the course's
// pieces, not its scenery), the gate, and whatever moves or is meant to be met on the road
// (traffic, mines, obstacles with bodies, the truck and its load).
bool belongsOnTheRoad(const cv::RaycastHit& hit, const cv::Transform& course, const cv::Transform* scenery) {
    const cv::GameObject& o = *hit.gameObject;
    if (hit.rigidbody) return true;
    if (o.tag() == "AICar" || o.name() == "mine" || o.name() == "Destination") return true;
    // The scenery group hangs below the course too, so it has to be taken out again. Without such
    // a group everything below the course counts as road.
    return isBelow(o.transform(), course) && !(scenery && isBelow(o.transform(), *scenery));
}

// Walks the centre line, adding up its length, and at each station casts five rays down across the
// road. The centre ray alone decides whether there is road; all five look for objects that do not
// belong there. The gate's distance from the last point is checked at the end.
void checkRoad(cv::World& world, const cv::CourseLine& line, std::vector<std::string>& problems) {
    cv::PhysicsWorld* physics = cv::PhysicsWorld::current();
    const cv::GameObject* courseObject = &line.gameObject();
    const cv::GameObject* sceneryGroup = nullptr;
    for (const cv::Transform* child : courseObject->transform().children())
        if (child->gameObject().name() == "scenery") sceneryGroup = &child->gameObject();
    const cv::Transform* scenery = sceneryGroup ? &sceneryGroup->transform() : nullptr;

    std::set<const cv::GameObject*> reported;
    float along = 0, nextStation = kStation / 2;  // the road's very ends are edges, not road
    float gapFrom = -1;                           // where the stretch without road began, while in one
    for (size_t i = 0; i < line.points.size(); ++i) {
        if (i > 0) {
            const cv::vec3 d = line.points[i] - line.points[i - 1];
            // Only the horizontal distance counts, so slopes do not lengthen the stations.
            along += std::hypot(d.x, d.z);
        }
        // Stations fall on existing points, at least 2 m apart. With points every 1.5 m the one at
        // 1.5 is tested, the next station becomes 3.5, the point at 3 is skipped and the one at
        // 4.5 is tested.
        if (along < nextStation) continue;
        nextStation = along + kStation;
        const cv::vec3 p = line.points[i];
        // The direction comes from the neighbours on both sides; at the first and last point the
        // index is clamped and the point itself stands in for the missing one.
        const size_t next = std::min(i + 1, line.points.size() - 1), prev = i > 0 ? i - 1 : 0;
        cv::vec3 across = glm::cross(line.points[next] - line.points[prev], cv::vec3(0, 1, 0));
        across.y = 0;
        // Coinciding neighbours give a zero vector, which cannot be normalized; it stays zero and
        // all five rays then fall on the centre line.
        if (glm::length(across) > 0) across = glm::normalize(across);
        const float half = (i < line.widths.size() ? line.widths[i] : 0) / 2;
        // Fractions of the half width: on a road 10 m wide the rays fall at 0, 2.25 and 4.5 m to
        // either side, just inside the edges. The centre comes first.
        for (const float side : {0.0f, -0.45f, 0.45f, -0.9f, 0.9f}) {
            cv::RayQuery down;
            // Starts 8 m above the line and reaches 8 m below it, so the road may lie somewhat off
            // the line's height.
            down.origin = p + across * (side * half) + cv::vec3(0, 8, 0);
            down.direction = {0, -1, 0};
            down.maxDistance = 16;
            down.hitTriggers = false;
            cv::RaycastHit hit;
            // The "Ground" object under the course does not count as road; meeting it is the same
            // as meeting nothing.
            const bool surface = physics && physics->raycast(down, hit) && hit.gameObject->name() != "Ground";
            // A gap opens at the first centre miss and closes at the next centre hit: misses at
            // 20, 22 and 24 m and a hit at 26 m give one problem, from 20 m to 26 m.
            if (side == 0 && !surface && gapFrom < 0) gapFrom = along;
            if (side == 0 && surface && gapFrom >= 0) {
                problems.push_back("no road under the centre line from " + metres(gapFrom) + " to " + metres(along));
                gapFrom = -1;
            }
            // The set lets each object be reported once, at the first station where a ray meets
            // it, however long it is.
            if (surface && !belongsOnTheRoad(hit, courseObject->transform(), scenery) &&
                reported.insert(hit.gameObject).second)
                problems.push_back("\"" + hit.gameObject->name() + "\" stands on the road " + metres(along) +
                                   " from the start");
        }
    }
    // A gap still open after the last station has no closing hit, so it is reported here.
    if (gapFrom >= 0) problems.push_back("no road under the centre line from " + metres(gapFrom) + " to the end");

    const cv::GameObject* gate = world.find("Destination");
    if (gate && !line.points.empty()) {
        const cv::vec3 d = gate->transform().position() - line.points.back();
        const float off = std::hypot(d.x, d.z);
        // Half the last width plus the allowance: a road ending 10 m wide lets the gate stand up
        // to 8 m from its last point.
        const float reach = (line.widths.empty() ? 0 : line.widths.back() / 2) + kGateReach;
        if (off > reach)
            problems.push_back("the \"Destination\" gate stands " + metres(off) + " from the end of the road");
    }
}

// Call this after the load has settled. It casts a short ray down from each active body on the
// "Cargo" layer, which must meet the truck's own body first, then compares the number of goods and
// the game's own counter with the level table.
void checkGoods(cv::World& world, const JControlledCar& truck, int level, std::vector<std::string>& problems) {
    const int loaded = levelrules::of(level).maxgoods;
    const cv::RigidBody* bed = truck.gameObject().getComponent<cv::RigidBody>();
    cv::PhysicsWorld* physics = cv::PhysicsWorld::current();
    const int cargoLayer = cv::layerIndex("Cargo");
    int goods = 0;
    for (const auto& object : world.objects()) {
        const cv::RigidBody* body = object->layer() == cargoLayer ? object->getComponent<cv::RigidBody>() : nullptr;
        if (!body || !object->activeInHierarchy()) continue;
        ++goods;
        cv::RayQuery down;
        down.origin = object->transform().position();
        down.direction = {0, -1, 0};
        down.maxDistance = 1.5f;
        down.hitTriggers = false;
        // The ray starts at the goods' own position, so their own body must not be what it meets.
        down.ignoreBody = body;
        cv::RaycastHit hit;
        if (!(physics && physics->raycast(down, hit) && hit.rigidbody == bed))
            problems.push_back("the goods \"" + object->name() + "\" do not rest on the truck's bed");
    }
    if (goods != loaded)
        problems.push_back(std::to_string(goods) + " goods in the scene, but the level tables load " +
                           std::to_string(loaded));
    if (selectlevel::goodscount != loaded)
        problems.push_back(std::to_string(loaded - selectlevel::goodscount) + " goods counted lost before Start");
}

}  // namespace

std::vector<std::string> levelProblems(cv::Engine& engine, int level) {
    std::vector<std::string> problems;
    cv::World& world = engine.world();
    engine.runFrame(1 / 60.0f);  // the camera makes the truck when the scene starts
    for (const char* name : kNamed)
        if (!world.find(name)) problems.push_back(std::string("no object named \"") + name + "\"");
    if (level == 1 && !world.find("helpPop")) problems.push_back("no object named \"helpPop\"");

    const cv::CourseLine* line = cv::CourseLine::of(world);
    if (!line)
        problems.push_back("no course: the road is not described by a \"course\" section");
    else
        checkRoad(world, *line, problems);

    // 180 frames at 60 a second, so the goods have dropped onto the bed before they are judged.
    for (int f = 0; f < static_cast<int>(kSettleSeconds * 60); ++f) engine.runFrame(1 / 60.0f);
    const JControlledCar* truck = world.findObjectOfType<JControlledCar>();
    if (!truck)
        problems.push_back("no truck was made at the spawn point");
    else
        checkGoods(world, *truck, level, problems);
    return problems;
}

int runLevelCheck(const Options& options) {
    // One log for all the levels (each level's set-up would start the file again).
    if (options.logFile && !cv::Log::openFile(*options.logFile, true))
        return badInput("cannot write the log file " + *options.logFile);
    int count = 0;
    for (int level = 1; level <= levelrules::count; ++level) {
        const std::string name = levelrules::sceneName(level);
        Options run = options;
        run.headless = true;
        run.scene = name;
        // Progress stays in memory, so the check neither reads nor changes the player's progress
        // file; shared values from the command line are dropped so that they cannot alter a level.
        run.prefsPath = ":memory:";
        run.sets.clear();
        run.logFile.reset();
        // The shared values outlive an engine, so what one level left in them must go before the
        // next is set up.
        sharedcontext::reset();
        // Marks where this level's log lines start; if the set-up fails, the errors logged from
        // here on are joined to "does not open".
        const size_t logged = cv::Log::lines().size();
        std::vector<std::string> problems;
        {
            cv::Engine engine;
            if (setUpGame(engine, run) == 0) {
                problems = levelProblems(engine, level);
            } else {
                problems.push_back("does not open");
                const auto& lines = cv::Log::lines();
                for (size_t i = std::min(logged, lines.size()); i < lines.size(); ++i)
                    if (lines[i].level == cv::LogLevel::Error) problems.back() += ": " + lines[i].text;
            }
        }
        for (const std::string& p : problems) std::cout << name << ": " << p << '\n';
        count += static_cast<int>(problems.size());
    }
    std::cout << "level check: " << levelrules::count << " levels, " << count << (count == 1 ? " problem" : " problems")
              << '\n';
    return count == 0 ? 0 : 1;
}
