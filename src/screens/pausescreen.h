#pragma once
// The pause overlay of a level scene, on the element "pausescreen". The truck shows it and
// stops the clock and the sound; its buttons resume ("close"), restart the level ("retry"),
// leave for the main menu ("home") or open the publisher's more games ("mgames").
#include <string>

#include "engine/gui/gui_texture.h"
#include "base/tap_screen.h"

class pausescreen : public TapScreen {
public:
    std::string levelName;  // the level scene being played
    cv::GuiTexture* resetBtn = nullptr;
    cv::GuiTexture* mGamesBtn = nullptr;
    cv::GuiTexture* homeBtn = nullptr;
    cv::GuiTexture* closeBtn = nullptr;
    cv::GameObject* PlayAreaObj = nullptr;  // "PlayAreaGUI", with the play-area controller

    // The first time the overlay is shown (it is hidden before the level's first frame).
    void onStart() override;

protected:
    void MovementControl(cv::vec2 position) override;
    void offerButtons() override;

private:
    void leavePause();
};
