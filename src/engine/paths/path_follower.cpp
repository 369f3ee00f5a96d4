/*
 * Drives an object through its points a frame at a time. onStart settles the mode and the start
 * delay; after that onUpdate uses up any wait, moves towards points[target_] with the rest of the
 * frame and turns towards the movement it made. Once the object stands exactly on the point,
 * nextTarget sets the wait there and picks the next point or ends the drive.
 */
#include "engine/paths/path_follower.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"

namespace cv {

void PathFollower::describe(TypeBuilder<PathFollower>& t) {
    t.field("points", &PathFollower::points)
        .field("speed", &PathFollower::speed)
        .field("speeds", &PathFollower::speeds)
        .field("mode", &PathFollower::mode)
        .field("wait", &PathFollower::wait)
        .field("waits", &PathFollower::waits)
        .field("startDelay", &PathFollower::startDelay)
        .field("playing", &PathFollower::playing)
        .field("faceForward", &PathFollower::faceForward)
        .field("turnSpeed", &PathFollower::turnSpeed)
        .field("yawOffset", &PathFollower::yawOffset);
}

void PathFollower::onStart() {
    if (mode != "loop" && mode != "pingpong" && mode != "once") {
        Log::error("PathFollower on \"" + gameObject().name() + "\": unknown mode \"" + mode +
                   "\" (loop, pingpong or once); it drives once");
        mode = "once";
    }
    waitLeft_ = startDelay;
    // An empty path counts as finished, which keeps onUpdate from indexing points.
    finished_ = points.empty();
}

float PathFollower::speedFrom(int point) const {
    return point >= 0 && point < static_cast<int>(speeds.size()) ? speeds[static_cast<size_t>(point)] : speed;
}

float PathFollower::waitAt(int point) const {
    return point >= 0 && point < static_cast<int>(waits.size()) ? waits[static_cast<size_t>(point)] : wait;
}

void PathFollower::nextTarget() {
    const int n = static_cast<int>(points.size());
    waitLeft_ = waitAt(target_);
    if (n == 1) {
        finished_ = mode == "once";
        return;
    }
    // With 3 points, target 2 and direction 1, the next would be 3, so the direction flips and the
    // target becomes 1.
    if (mode == "pingpong" && (target_ + direction_ < 0 || target_ + direction_ >= n)) direction_ = -direction_;
    if (mode == "once" && target_ + 1 >= n) {
        finished_ = true;
        return;
    }
    // Adding n keeps the remainder from going negative; in a loop of 4, target 3 gives (3 + 1 + 4)
    // % 4 = 0.
    target_ = (target_ + direction_ + n) % n;
}

void PathFollower::onUpdate() {
    if (!playing || finished_) return;
    float dt = engine().clock().deltaTime();
    if (waitLeft_ > 0) {
        // A wait of 0.01 s in a frame of 0.016 s leaves 0.006 s to move.
        const float used = std::min(waitLeft_, dt);
        waitLeft_ -= used;
        dt -= used;
        if (dt <= 0) return;
    }
    Transform& self = transform();
    const vec3 goal = points[static_cast<size_t>(target_)];
    const int from = direction_ > 0 ? target_ - 1 : target_ + 1;
    const vec3 before = self.position();
    self.setPosition(moveTowards(before, goal, std::max(speedFrom(from), 0.0f) * dt));
    const vec3 moved = self.position() - before;
    if (faceForward && glm::length(vec2(moved.x, moved.z)) > 1e-5f) {
        const float want = std::atan2(moved.x, moved.z) * kRadToDeg + yawOffset;
        const float have = self.eulerAngles().y;
        // Takes the short way round: want 170 and have -170 differ by 340, which becomes -20.
        float delta = std::remainder(want - have, 360.0f);
        if (turnSpeed > 0) delta = std::clamp(delta, -turnSpeed * dt, turnSpeed * dt);
        self.rotate(vec3(0, 1, 0), delta, Space::World);
    }
    if (self.position() == goal) nextTarget();
}

}  // namespace cv
