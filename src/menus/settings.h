#pragma once
// The older settings screen: fades and drops its pictures in; while the finger is held,
// "reset" only writes a log line and "home" tints itself and opens the menu.
#include "base/tap_screen.h"
#include "engine/gui/gui_texture.h"
#include "engine/scene/component_registry.h"

class settings : public TapScreen {
public:
    cv::vec4 selectedOverColor{0.7f, 0.7f, 0.7f, 1};

    float _titlePos = 0.68f, _mGamesPos = 0.13f, _googlePos = 0.55f, _mutePos = 0.13f, _resetButtonPos = 0.13f,
          _fbPos = 0.63f, _homeBtnPos = 0.13f, _twitPos = 0.47f;

    static void describe(cv::TypeBuilder<settings>& t) { t.field("selectedOverColor", &settings::selectedOverColor); }

    settings() : TapScreen(TapMode::Held) {}
    void onCreate() override;

protected:
    void MovementControl(cv::vec2 position) override;
    void offerButtons() override;

private:
    cv::GuiTexture* reset = nullptr;
    cv::GuiTexture* home = nullptr;
};
