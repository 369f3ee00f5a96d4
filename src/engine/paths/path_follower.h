#pragma once
// Moves its object along a path of points at a set speed, turning to face the way it
// drives: round and round (loop), back and forth (pingpong) or once to the end. It may
// wait at each point, start late, and wait for a start call. Traffic vehicles carry it
// with a kinematic body, so what they touch sees them move.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

namespace cv {

class PathFollower : public Behaviour {
public:
    std::vector<vec3> points;   // world positions, in driving order
    float speed = 8;            // metres per second
    std::vector<float> speeds;  // per point, from it to the next; empty: speed everywhere
    std::string mode = "loop";  // "loop", "pingpong" or "once"
    float wait = 0;             // seconds at each point
    std::vector<float> waits;   // per point; empty: wait everywhere
    float startDelay = 0;       // seconds before it first moves
    bool playing = true;        // false: stands until play()
    bool faceForward = true;
    float turnSpeed = 180;  // degrees per second; 0 turns at once
    float yawOffset = 0;    // degrees between the model's +z and the way it drives

    static void describe(TypeBuilder<PathFollower>& t);

    void onStart() override;
    void onUpdate() override;
    void play() { playing = true; }

    int target() const { return target_; }
    bool finished() const { return finished_; }

private:
    float speedFrom(int point) const;
    float waitAt(int point) const;
    void nextTarget();

    int target_ = 0;
    int direction_ = 1;
    float waitLeft_ = 0;
    bool finished_ = false;
};

}  // namespace cv
