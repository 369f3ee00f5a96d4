#pragma once
// The hub page: 3D boxes and plates fly in and the four big boxes turn to face the camera.
// Tapping Levels, Shop or Settings flips the box and, 0.6 s later, opens the level
// selection, the store or the settings through the loading scene; Home opens the menu.
#include <string>

#include "engine/gui/gui_texture.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

class controlspage : public cv::Behaviour {
public:
    const cv::Texture* GsignedIn = nullptr;  // set in the scene; this page does not use it

    // Start and end places (world units; "signingoogle" in viewport position). Levels and
    // Settings stand half a unit further left than the nearer Shop and More-games boxes need,
    // so that their turned sides are not hidden behind those at any aspect.
    cv::vec3 _initLevelpos{17, 23.89737f, 6.509314f}, _levelsPos{-3.417886f, 23.50919f, 6.509314f};
    cv::vec3 _initShoppos{17, 23.89737f, 3.636749f}, _shopPos{1.787484f, 23.31993f, 3.732102f};
    cv::vec3 _initsettingspos{15, 18.51173f, 5.69071f}, _settingsPos{-3.289938f, 18.62004f, 6.548606f};
    cv::vec3 _initMGpos{17, 18.51173f, 3.958778f}, _mgPos{1.978151f, 18.51173f, 3.995066f};
    cv::vec3 _initgpos{-7, 0, 5}, _gpos{-6.8f, 23, 5};
    cv::vec3 _initfbpos{-7, 0, 5}, _fbpos{-7, 21, 5};
    cv::vec3 _initleadpos{1, 0, 5};
    cv::vec3 _initachivpos{1, 0, 5};
    cv::vec3 _initHome{17, 23.5f, 5}, _homePos{8, 25.5f, 5};
    cv::vec3 _signinposqv{1.5f, 0.4f, 5};
    cv::vec3 _levelrot{0, 0, 0}, _shoprot{0, 0, 0}, _settingsrot{0, 0, 0}, _mgrot{0, 0, 0};

    // The page's own copy of the reference sizing values.
    float xval = 0, xdashval = 0, ydashval = 0, zval = 0;

    static void describe(cv::TypeBuilder<controlspage>& t) { t.field("GsignedIn", &controlspage::GsignedIn); }

    void onCreate() override;
    void onUpdate() override;
    void authenticationSucceededEvent(const std::string& param);
    void checklogin() {}

    void xfun(float buttonwidth, float buttonheight);
    void xdashfun(float buttonwidth, float pageres, float minscreen);
    void ydashfun(float minscreen, float xdash);
    void zfun();
    void buttoncalculations(float buttonwidth, float buttonheight, float pageres, float minscreen);

private:
    cv::Routine gotolevels();
    cv::Routine gotoshop();
    cv::Routine gotosettings();
    cv::Routine openThroughLoading(std::string scene);
    void flyIn(cv::GameObject* object, cv::vec3 from, cv::vec3 to, float time, float delay);
    void turn(cv::GameObject* object, cv::vec3 target, float delay);
    void flip(cv::GameObject& box);

    cv::GameObject* BoxLevels = nullptr;
    cv::GameObject* BoxShop = nullptr;
    cv::GameObject* BoxSettings = nullptr;
    cv::GameObject* BoxMG = nullptr;
    cv::GameObject* pgoogle = nullptr;
    cv::GameObject* pfb = nullptr;
    cv::GameObject* plead = nullptr;
    cv::GameObject* pachive = nullptr;
    cv::GameObject* BoxHome = nullptr;
    cv::GuiTexture* signingoogle = nullptr;
};
