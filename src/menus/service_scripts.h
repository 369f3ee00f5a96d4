#pragma once
// Small scripts a scene binds to its controls: show a loaded advert, open the privacy
// policy, stretch a picture over the screen.
#include <string>

#include "menus/links.h"
#include "engine/gui/gui_texture.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

class AdsShow : public cv::Behaviour {
public:
    void ShowAd();
};

class PrivacyOpen : public cv::Behaviour {
public:
    std::string PPUrl = links::privacyPolicy;

    static void describe(cv::TypeBuilder<PrivacyOpen>& t) { t.field("PPUrl", &PrivacyOpen::PPUrl); }

    void OpenPP() { links::open(PPUrl); }
};

class FullScreen : public cv::Behaviour {
public:
    cv::GuiTexture* Image = nullptr;

    static void describe(cv::TypeBuilder<FullScreen>& t) { t.field("Image", &FullScreen::Image); }

    void onCreate() override;
};
