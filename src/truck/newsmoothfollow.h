#pragma once
// The follow camera with the level clock. At start it creates the chosen truck at the spawn
// point; each frame it glides towards the chase or the top-view stand and looks at the
// truck; its GUI pass counts the time limit down from the Start press and fails the level
// when it runs out. It also times the help pop-up of level 1.
#include <string>

#include "engine/gui/gui_style.h"
#include "engine/gui/gui_texture.h"
#include "engine/scene/component.h"

class newsmoothfollow : public cv::Behaviour {
public:
    float initTime = 120;  // time limit of the run, seconds
    int totalTime = 0;     // seconds left, as last computed
    std::string timstring;
    bool gamestarted = true;  // the clock has not yet been restarted at the Start press
    cv::GuiTexture* timepatch = nullptr;
    cv::GameObject* playerpos = nullptr;
    cv::GameObject* truck = nullptr;
    cv::Transform* Player1 = nullptr;
    const cv::Font* myFont = nullptr;
    cv::GuiStyle myStyle;

    static constexpr const char* defaultTruck = "truck1_CVNew";

    // Seconds left, rounded halves to even: 0.5 left already counts as none.
    static int secondsLeft(float limit, float elapsed);
    // "MM:SS" of the whole minutes and seconds of tottim, without signs.
    static std::string timeconverting(int tottim);
    static void ResetTimer();

    void onStart() override;
    void onUpdate() override;
    void onGui() override;

    static int qvtotalTime;  // seconds left on the level clock, rounded; 0 once time ran out
    static float startTime;
    static float restSeconds;
    static int roundedRestSeconds;
    static std::string selectedtruck;

private:
    cv::Routine helpRoutine();
    bool paused() const;
    int formattedTime_ = -1;  // the totalTime timstring shows; the text is made again only when it changes
};
