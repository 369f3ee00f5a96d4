#pragma once
// A car that replays a stretch of a recorded drive: each physics step it is put exactly on
// the recorded pose and velocity and its drivetrain runs with the recorded inputs, so its
// wheels turn and steer as the recorded car's did. Ghosts drive through everything but the
// track: they live on the layer "TransparentFX", which meets only the layer "Default".
#include <string>

#include "engine/scene/ref.h"
#include "racekit/JRecordRoute.h"
#include "drivetrain/JCar.h"

class JGhostCar : public JCar {
public:
    cv::Ref<JRecordRoute> playback;  // the recorder to replay
    int playbackPos = 0;             // stamp of the next sample to apply
    int endPos = 0;                  // last stamp to apply

    static void describe(cv::TypeBuilder<JGhostCar>& t) {
        JCar::describe(t);
        t.field("playback", &JGhostCar::playback);
    }

    // Starts replaying the stamps startStamp to endStamp; a ghost whose start is not
    // (or no longer) recorded destroys itself.
    void Activate(int startStamp, int endStamp);
    void onStart() override;
    void onFixedUpdate() override;

    // The layer ghosts drive on.
    static int layer();
    // Ghosts driving in the world (the inactive template ghost is not one).
    static int alive(const cv::World& world);

private:
    void leave(const std::string& why);
};
