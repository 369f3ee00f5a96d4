#pragma once
// The level failed screen (scene "levelfail"): names the reason with one of three captions
// ("timeup", "levelfailed", "nogoods"), slides a cracked glass in and offers home, replay of
// the level that failed, and the publisher's more games.
#include <string_view>

#include "engine/gui/gui_texture.h"
#include "base/tap_screen.h"

class levelfail : public TapScreen {
public:
    int reloadlevel = 0;  // the level to replay

    cv::GuiTexture* background = nullptr;
    cv::GuiTexture* title = nullptr;
    cv::GuiTexture* failedtext = nullptr;  // the chosen caption
    cv::GuiTexture* glassbreak = nullptr;
    cv::GuiTexture* home = nullptr;
    cv::GuiTexture* retry = nullptr;
    cv::GuiTexture* mgames = nullptr;

    const cv::vec3 _homepos{0.34f, 0.4f, 2};
    const cv::vec3 _retrypos{0.6f, 0.4f, 2};
    const cv::vec3 _mgamespos{0.47f, 0.4f, 2};  // between home and replay
    const cv::vec3 _titlepos{0.315f, 0.58f, 2};
    const cv::vec3 failedpos{0.31f, 0.5f, 0};
    const cv::vec3 gbreakpos{0.24f, 0.25f, 1.5f};

    // The caption for a run that ended with timeLeft seconds on the clock and goods on the
    // truck; clears finshpointnogoods when it chooses "nogoods".
    static std::string_view chooseCaption(int timeLeft, int goods, bool& finshpointnogoods);

    void onCreate() override;
    void Ad_LeveFail_RunAction();

protected:
    void MovementControl(cv::vec2 position) override;
    void offerButtons() override;
};
