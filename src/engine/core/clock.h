#pragma once
// Game and real time as the frame loop sees it.

namespace cv {

class Clock {
public:
    // Seconds of game time since start; stands still at time scale 0.
    double time() const { return time_; }
    // Game time elapsed this frame; the physics step length while a physics step runs.
    float deltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return realDeltaTime_; }
    double realTime() const { return realTime_; }
    // Game seconds since the open scene was loaded.
    double timeSinceSceneLoad() const { return time_ - sceneLoadTime_; }
    long frameCount() const { return frameCount_; }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale);
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float seconds);

    // Called by the frame loop.
    void beginFrame(float realSeconds);
    void markSceneLoaded() { sceneLoadTime_ = time_; }
    void setInPhysicsStep(bool on) { inPhysicsStep_ = on; }

private:
    double time_ = 0;
    double realTime_ = 0;
    double sceneLoadTime_ = 0;
    float deltaTime_ = 0;
    float realDeltaTime_ = 0;
    float timeScale_ = 1;
    float fixedDeltaTime_ = 0.02f;
    long frameCount_ = 0;
    bool inPhysicsStep_ = false;
};

}  // namespace cv
