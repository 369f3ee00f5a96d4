#include "autopilot/autopilot.h"

#include <algorithm>
#include <cmath>

#include "autopilot/route_ahead.h"
#include "controls/changetexture.h"
#include "controls/multitouch.h"
#include "controls/steerworking.h"
#include "engine/core/log.h"
#include "engine/course/course_line.h"
#include "engine/gui/gui_system.h"
#include "racekit/JFinish.h"
#include "racekit/JRaceCar.h"
#include "state/level_rules.h"
#include "truck/JControlledCar.h"

namespace autopilot {

namespace {

// The truck turns by 0.3 degrees a second for each degree of the steering wheel.
constexpr float kTurnPerWheelDegree = 0.3f;
// Truck driving, tuned on the fifteen levels.
constexpr float kTopSpeed = 8;             // metres per second on a straight
constexpr float kSideAcceleration = 1.5f;  // at most, in a bend (the load slides beyond)
constexpr float kPushCap = 4;              // the push is stopped and started again beyond this
constexpr float kPreviewSeconds = 1;       // how far ahead the bend is read, in seconds of driving
constexpr float kHeadingGain = 1.5f;       // turn rate (per second) for each radian off the road's heading
constexpr float kLateralGain = 1;          // heading correction (per second) for each metre off the centre
constexpr float kAheadSeconds = 0.3f;      // the error is judged this far ahead at the turn rate held now
// The wheel winds up at 20 degrees a second and back to straight at once, so the truck's turn
// rate saws up and down around the bend's; its heading swings by the square of the bend's
// turn rate, so the tighter the bend, the slower the truck: at most this turn rate.
constexpr float kBendTurnRate = glm::radians(9.0f);
constexpr float kLeverDrag = 10;  // pixels each way from the middle of the lever's slot
// Traffic: a car that would come within the truck's box (from its centre: behind, ahead, to
// either side, metres, with room for the car) in the next seconds makes it wait.
constexpr float kTrafficLookSeconds = 4;
constexpr float kTruckBehind = -5;
constexpr float kTruckAhead = 8;
constexpr float kTruckHalfWidth = 2.8f;
constexpr float kStandingSpeed = 0.3f;  // metres per second
// The race car: metres per second heading for a checkpoint, and turning hard.
constexpr float kRaceSpeed = 22;
constexpr float kRaceTurnSpeed = 8;

bool isResultScene(const std::string& name) {
    return name == "levelcomplete" || name == "levelfail" || name == levelrules::afterLastLevel;
}

cv::vec2 centreOf(const cv::GuiTexture* element) { return element->screenRect().centre(); }

}  // namespace

Autopilot::Autopilot(cv::Engine& engine, Settings settings) : engine_(engine), settings_(settings) {}

void Autopilot::sceneLoaded() {
    truck_ = nullptr;
    course_ = nullptr;
    pads_ = nullptr;
    lever_ = nullptr;
    raceCar_ = nullptr;
    finish_ = nullptr;
    traffic_.clear();
    looked_ = false;
    along_ = 0;
    hasLast_ = false;
    speed_ = 0;
}

void Autopilot::end(const std::string& why) {
    ending_ = why;
    cv::Log::info("autopilot: " + why);
    if (settings_.quitAtEnd) engine_.requestQuit();
}

void Autopilot::beginFrame() {
    fingers_.beginFrame(engine_.input());  // a finger still down comes up, also after the end
    if (over()) return;
    cv::World& world = engine_.world();
    if (isResultScene(world.sceneName())) return end("reached the scene \"" + world.sceneName() + "\"");
    if (!looked_) {
        // The level's truck is made by its camera when the scene starts, so it may come a frame late.
        truck_ = world.findObjectOfType<JControlledCar>();
        course_ = cv::CourseLine::of(world);
        if (const cv::CourseLine* course = course_.get()) route_ = Route(course->points);
        pads_ = world.findObjectOfType<multitouch>();
        lever_ = world.findObjectOfType<changetexture>();
        raceCar_ = world.findObjectOfType<JRaceCar>();
        finish_ = world.findObjectOfType<JFinish>();
        looked_ = (truck_ && course_ && pads_) || (raceCar_ && finish_);
        traffic_.clear();
        for (cv::GameObject* car : world.findAllWithTag("AICar")) traffic_.push_back({car});
    }
    if (JControlledCar* truck = truck_.get(); truck && course_ && pads_) return driveTruck(*truck);
    if (JRaceCar* car = raceCar_.get(); car && finish_) return driveRaceCar(*car, *finish_);
}

float Autopilot::measureSpeed(const cv::vec3& position) {
    if (hasLast_ && lastDeltaTime_ > 0) {
        const cv::vec3 moved = position - lastPosition_;
        const float now = std::hypot(moved.x, moved.z) / lastDeltaTime_;
        speed_ += (now - speed_) * 0.05f;
    }
    lastPosition_ = position;
    hasLast_ = true;
    lastDeltaTime_ = engine_.clock().deltaTime();
    return speed_;
}

bool Autopilot::tapStart(const JControlledCar& truck) {
    const cv::GuiSystem* gui = cv::GuiSystem::current();
    if (!gui || !truck.startBtnTex) return false;
    for (const cv::GuiDrawCommand& c : gui->drawList())
        if (c.kind == cv::GuiDrawKind::Button && c.image == truck.startBtnTex) {
            const float height = static_cast<float>(engine_.screen().height);
            fingers_.click(engine_.input(), {c.rect.x + c.rect.width / 2, height - (c.rect.y + c.rect.height / 2)});
            return true;
        }
    return false;
}

void Autopilot::driveTruck(JControlledCar& truck) {
    if (const cv::GameObject* failPage = JControlledCar::levelfailpage.get(); failPage && failPage->activeInHierarchy())
        return end("the level failed on the road");
    if (truck.showStart) {
        tapStart(truck);
        return;
    }
    if (engine_.clock().timeScale() == 0) return;
    if (const changetexture* lever = lever_.get(); lever && lever->gearset && changetexture::swipegear) {
        // Reverse is selected: a drag up the lever's slot selects forward again.
        const cv::vec2 slot = centreOf(lever->gearset);
        fingers_.drag(engine_.input(), Fingers::Lever, slot - cv::vec2(0, kLeverDrag), slot + cv::vec2(0, kLeverDrag));
    }
    const cv::vec3 position = truck.transform().position();
    const cv::vec3 heading = -truck.transform().forward();
    const float v = measureSpeed(position);
    along_ = nearestAhead(route_, position, along_);

    const std::vector<cv::vec3>& line = route_.points();
    const cv::vec3 tangent = directionAt(route_, along_);
    const float lateral = glm::dot(line[along_] - position, cv::vec3(tangent.z, 0, -tangent.x));
    // The turn rate of the road under the truck a moment ahead (the wheel winds up slowly),
    // corrected towards the road's heading and back onto its centre line.
    const float moving = std::max(v, 1.0f);
    const float roadTurn = moving * bendAt(route_, along_, kPreviewSeconds * moving);
    const float correction = turnAngle(heading, tangent) + std::atan(kLateralGain * lateral / moving);
    // Turning faster than wanted, the wheel can only go back to straight and wind up again,
    // so the error is taken a moment ahead at the turn rate held now.
    const float turning = glm::radians(kTurnPerWheelDegree * steerworking::wheelAngle);
    const float rate = roadTurn + kHeadingGain * (correction + (roadTurn - turning) * kAheadSeconds);
    const multitouch& pads = *pads_;
    steerTruck(pads, glm::degrees(rate) / kTurnPerWheelDegree);

    const float bend = sharpestBendAhead(route_, along_, 10 + 3 * v);
    const float bendSpeed = bend > 0 ? std::min(std::sqrt(kSideAcceleration / bend), kBendTurnRate / bend) : kTopSpeed;
    const bool wait = trafficInTheWay(position, heading, v);
    keepSpeed(pads, truck, wait ? 0.0f : std::min(kTopSpeed, bendSpeed));
}

bool Autopilot::trafficInTheWay(const cv::vec3& position, const cv::vec3& heading, float speed) {
    const float dt = lastDeltaTime_;
    const cv::vec3 side(heading.z, 0, -heading.x);
    bool inTheWay = false;
    for (Mover& m : traffic_) {
        const cv::GameObject* car = m.object.get();
        if (!car || !car->activeInHierarchy()) continue;
        const cv::vec3 at = car->transform().position();
        const cv::vec3 velocity = m.seen && dt > 0 ? (at - m.last) / dt : cv::vec3(0.0f);
        m.last = at;
        m.seen = true;
        if (std::hypot(velocity.x, velocity.z) < kStandingSpeed) continue;  // the steering keeps clear of it
        const cv::vec3 closing = velocity - heading * speed;
        bool meets = false;
        for (float t = 0; t <= kTrafficLookSeconds && !meets; t += 0.25f) {
            const cv::vec3 rel = at - position + closing * t;
            const float ahead = glm::dot(rel, heading), across = std::abs(glm::dot(rel, side));
            meets = ahead > kTruckBehind && ahead < kTruckAhead && across < kTruckHalfWidth;
        }
        if (meets && !m.waitedFor) {
            m.waitedFor = true;
            cv::Log::info("autopilot: waits for \"" + car->name() + "\" to pass");
        }
        inTheWay = inTheWay || meets;
    }
    return inTheWay;
}

void Autopilot::steerTruck(const multitouch& pads, float wantedAngle) {
    if (!pads.Left || !pads.Right || !pads.Direct) return;
    constexpr float kStraight = 1;  // degrees of the wheel not worth a button
    cv::Input& input = engine_.input();
    const float angle = steerworking::wheelAngle;
    if (std::abs(wantedAngle) < kStraight) {
        if (!multitouch::direct) fingers_.tap(input, Fingers::Steering, centreOf(pads.Direct));
        return;
    }
    const bool right = wantedAngle > 0;
    const bool onThatSide = right ? multitouch::right : multitouch::left;
    if (!onThatSide) {
        fingers_.tap(input, Fingers::Steering, centreOf(right ? pads.Right : pads.Left));
        return;
    }
    // The wheel only winds on while a side is held: past the angle wanted it goes back to
    // straight, and winds up again from there.
    if (std::abs(angle) > std::abs(wantedAngle) + 3) fingers_.tap(input, Fingers::Steering, centreOf(pads.Direct));
}

void Autopilot::keepSpeed(const multitouch& pads, const JControlledCar& truck, float targetSpeed) {
    if (!pads.GDrivee || !pads.Gbrake) return;
    cv::Input& input = engine_.input();
    const bool accelerating = multitouch::accelG;
    if (accelerating && (speed_ > targetSpeed || truck.speed >= kPushCap)) {
        fingers_.tap(input, Fingers::Pedals, centreOf(pads.Gbrake));
        return;
    }
    if (!accelerating && speed_ < targetSpeed - 0.3f) fingers_.tap(input, Fingers::Pedals, centreOf(pads.GDrivee));
}

void Autopilot::driveRaceCar(JRaceCar& car, const JFinish& finish) {
    if (finish.round >= settings_.laps) {
        engine_.input().setAxis("Vertical", 0);
        engine_.input().setAxis("Horizontal", 0);
        return end("drove " + std::to_string(finish.round) + " laps");
    }
    const cv::vec3 position = car.transform().position();
    const float v = measureSpeed(position);
    const float alpha = turnAngle(car.transform().forward(), finish.Target() - position);
    cv::Input& input = engine_.input();
    input.setAxis("Horizontal", std::clamp(alpha * 2.0f, -1.0f, 1.0f));
    // Full speed on the way to a checkpoint; slower while turning towards the next one, so
    // the car does not roll over.
    const float turn = std::min(std::abs(alpha) / glm::radians(45.0f), 1.0f);
    const float wanted = glm::mix(kRaceSpeed, kRaceTurnSpeed, turn);
    input.setAxis("Vertical", v < wanted ? 1.0f : v > wanted + 2 ? -0.5f : 0.0f);
}

}  // namespace autopilot
