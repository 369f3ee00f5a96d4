#pragma once
// The finish line of a lap race: counts laps of one car through its checkpoints in
// driving order, times them, spawns a ghost of every lap and shows a panel with the round
// and its times (the driving keys before the first crossing).
#include <string>
#include <vector>

#include "engine/physics/rigid_body.h"
#include "engine/scene/ref.h"
#include "racekit/JPort.h"
#include "racekit/JSpawnGhosts.h"
#include "racekit/optional_skin.h"

class JFinish : public cv::Behaviour {
public:
    OptionalSkin guiskin;
    cv::Ref<JSpawnGhosts> spawnGhosts;
    cv::Ref<cv::RigidBody> who;  // the one car whose crossings count
    std::vector<JPort*> ports;   // in driving order
    int round = 0;               // completed laps
    bool started = false;
    float startTime = 0;
    float bestTime = -1;   // not positive: none yet
    float roundTime = -1;  // not positive: none yet
    float passTime = 0;
    int targetPort = 0;

    static void describe(cv::TypeBuilder<JFinish>& t) {
        optionalSkinField(t, "guiskin", &JFinish::guiskin);
        t.field("spawnGhosts", &JFinish::spawnGhosts)
            .field("who", &JFinish::who)
            .field("ports", &JFinish::ports)
            .field("round", &JFinish::round);
    }

    void onStart() override;
    void onTriggerEnter(cv::Collider& other) override;
    void onGui() override;

    void ClearPorts();
    bool PassPort(int nr);
    cv::vec3 Target() const;
    static std::string FmtTime(float t);

    // Whether other belongs to the car whose crossings count (logs once when there is none).
    bool counts(const cv::Collider& other);

private:
    float now() const;
    bool noCarLogged_ = false;
};
