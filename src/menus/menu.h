#pragma once
// The main menu: background, title, Play, Settings and the sign-in button fly in; Play
// (PlayG) opens the world selection, Settings (SettBtn) the settings. The scene binds the
// two actions to its controls; the screen itself handles no taps.
#include "engine/gui/gui_texture.h"
#include "engine/scene/component.h"

class menu : public cv::Behaviour {
public:
    cv::GuiTexture* title = nullptr;         // the title element, set in the scene
    const cv::Texture* GsignedIn = nullptr;  // the sign-in button once signed in

    cv::vec3 _startpos{0.02f, 0.47f, 0};
    cv::vec3 _settingsPos{0.02f, 0.35f, 0};
    cv::vec3 _googlePos{0.7f, 0.02f, 0};
    cv::vec3 _hillpos{0.56f, 0.62f, 0};

    static void describe(cv::TypeBuilder<menu>& t) {
        t.field("title", &menu::title).field("GsignedIn", &menu::GsignedIn);
    }

    void onCreate() override;

    void PlayG();
    void SettBtn();
    void Ad_Menu_RunAction();
    void authenticationSucceededEvent(const std::string& param);
    // Empty: no sign-in service and no chart adverts on this platform.
    void checklogin() {}
    void callingadd() {}
    void showChartBoost() {}

private:
    cv::GuiTexture* menu_bg = nullptr;
    cv::GuiTexture* newstart = nullptr;
    cv::GuiTexture* settingsBtn = nullptr;
    cv::GuiTexture* google = nullptr;
};
