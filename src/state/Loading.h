#pragma once
// The loading scene's script: once the target scene is available it waits one second
// and opens it. The wait runs on real time, so it also ends when a run left its level
// with the game clock stopped. A target that does not exist is logged once and the
// menu opens after the same wait.
#include <string>

#include "engine/scene/component.h"

class Loading : public cv::Behaviour {
public:
    static std::string levelName;  // the scene to stream and then open

    void onUpdate() override;

private:
    cv::Routine openAfterWait(std::string scene);
    bool redirected_ = false;
};
