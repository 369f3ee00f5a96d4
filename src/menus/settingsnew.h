#pragma once
// The settings screen: background, panel, logo, title, mute, home and two social buttons fly
// in; home returns to the menu. The scene's sound toggle on the mute button does the muting.
#include "base/tap_screen.h"
#include "engine/gui/gui_texture.h"

class settingsnew : public TapScreen {
public:
    cv::vec3 _boxpos{0.218f, 0.22f, 1};
    cv::vec3 _titlePos{0.358f, 0.76f, 1};
    cv::vec3 _mutepos{0.49f, 0.14f, 1};
    cv::vec3 _homepos{0.146f, 0.14f, 1};
    cv::vec3 _fbpos{0.1f, 0.45f, 1};
    cv::vec3 _gpluspos{0.06f, 0.3f, 1};

    void onCreate() override;

protected:
    void MovementControl(cv::vec2 position) override;
    void offerButtons() override;

private:
    cv::GuiTexture* background = nullptr;
    cv::GuiTexture* box = nullptr;
    cv::GuiTexture* brelixlogo = nullptr;
    cv::GuiTexture* title = nullptr;
    cv::GuiTexture* mute = nullptr;
    cv::GuiTexture* home = nullptr;
    cv::GuiTexture* facebook = nullptr;
    cv::GuiTexture* gplus = nullptr;
};
