#pragma once
// The autopilot: drives the open scene's vehicle to the end of its run as a player would.
// In a level it taps Start and then works the on-screen pedals, steering buttons and gear
// lever with its fingers, following the course's centre line: a point ahead on the line
// gives the heading to steer for, the bends ahead and the load on the bed give the speed.
// On "racetrack" it drives the race car through the finish line's checkpoints in order
// with the car's own axes, for a number of laps. It stops at a result screen, at the
// in-level fail page or after the last lap, and then asks the run to end if told to.
#include <cstddef>
#include <string>
#include <vector>

#include "autopilot/fingers.h"
#include "autopilot/route_ahead.h"
#include "engine/scene/engine.h"
#include "engine/scene/ref.h"

class JControlledCar;
class multitouch;
class changetexture;
class JRaceCar;
class JFinish;
namespace cv {
class CourseLine;
}

namespace autopilot {

struct Settings {
    bool quitAtEnd = false;  // request the end of the run once the drive is over
    int laps = 2;            // laps of a race scene
};

class Autopilot : public cv::EngineSystem {
public:
    Autopilot(cv::Engine& engine, Settings settings);

    void beginFrame() override;
    void sceneLoaded() override;

    // The drive is over (result screen, fail page or the last lap).
    bool over() const { return !ending_.empty(); }

private:
    void driveTruck(JControlledCar& truck);
    void steerTruck(const multitouch& pads, float wantedAngle);
    void keepSpeed(const multitouch& pads, const JControlledCar& truck, float targetSpeed);
    bool tapStart(const JControlledCar& truck);
    // Whether a moving car or obstacle ("AICar") would meet the truck within a few seconds if
    // both went on as they go now.
    bool trafficInTheWay(const cv::vec3& position, const cv::vec3& heading, float speed);
    void driveRaceCar(JRaceCar& car, const JFinish& finish);
    // Metres per second over the last frame, from the vehicle's position.
    float measureSpeed(const cv::vec3& position);
    void end(const std::string& why);

    cv::Engine& engine_;
    Settings settings_;
    Fingers fingers_;
    std::string ending_;
    // What the open scene holds, looked up once it is there.
    cv::Ref<JControlledCar> truck_;
    cv::Ref<const cv::CourseLine> course_;
    Route route_;  // the course's centre line
    cv::Ref<const multitouch> pads_;
    cv::Ref<const changetexture> lever_;
    cv::Ref<JRaceCar> raceCar_;
    cv::Ref<JFinish> finish_;
    struct Mover {
        cv::Ref<cv::GameObject> object;
        cv::vec3 last{0.0f};
        bool seen = false;
        bool waitedFor = false;  // logged once
    };
    std::vector<Mover> traffic_;  // every "AICar" of the level
    bool looked_ = false;
    // Where the drive is.
    size_t along_ = 0;  // index of the nearest course point
    cv::vec3 lastPosition_{0.0f};
    bool hasLast_ = false;
    float lastDeltaTime_ = 0;
    float speed_ = 0;  // smoothed, metres per second
};

}  // namespace autopilot
