#pragma once
// The play-area controller: shows and hides the level's on-screen controls together.
#include <array>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class PlayAreaGUIContr : public cv::Behaviour {
public:
    // "pause", "NewPlayareabtns" and "timerpatch", found at start.
    std::array<cv::Ref<cv::GameObject>, 3> PlayAreaObj;
    bool Is_Paused = false;

    void onStart() override;
    // Shows the three and clears the paused flag (the pause panel resumes through it).
    void On_GUI();
    // Hides the three and sets the paused flag.
    void Off_GUI();

    static cv::Ref<PlayAreaGUIContr> myScript;

private:
    void setShown(bool shown);
};
