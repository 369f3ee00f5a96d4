#pragma once
// The world selection: three worlds of levels (world 2 opens when more than 5 levels are
// unlocked, world 3 when more than 10), a home button and a more-games link. Taps are read
// in every frame the finger is held down.
#include <string>

#include "base/tap_screen.h"
#include "menus/links.h"
#include "engine/gui/gui_texture.h"
#include "engine/scene/component_registry.h"

class worldselection : public TapScreen {
public:
    std::string MoreGamesUrl = links::moreGamesWeb;  // the maker's games on the web
    bool mgamesclicked = false;

    float _titlePos = 0.79f, _lvlconboxpos = 0.079f, _homepos = 0.06f, _mgamespos = 0.06f, _fbpos = 0.06f,
          _lvlcomtxtpos = 0.67f, _lvltxtpos = 0.83f, _lboardpos = 0, _googlepos = 0.09f, _achpos = 0, _brshpos = 0.2f,
          _world1pos = 0.38f, _world2pos = 0.24f, _world3pos = 0.38f, _lock2pos = 0.25f, _lock3pos = 0.5f;

    static void describe(cv::TypeBuilder<worldselection>& t) { t.field("MoreGamesUrl", &worldselection::MoreGamesUrl); }

    worldselection() : TapScreen(TapMode::Held) {}
    void onCreate() override;
    void checkLocks();

protected:
    void MovementControl(cv::vec2 position) override;
    void offerButtons() override;

private:
    cv::GuiTexture* background = nullptr;
    cv::GuiTexture* brsh = nullptr;
    cv::GuiTexture* title = nullptr;
    cv::GuiTexture* home = nullptr;
    cv::GuiTexture* mgames = nullptr;
    cv::GuiTexture* fb = nullptr;
    cv::GuiTexture* lvlcombox = nullptr;
    cv::GuiTexture* lvlcomtext = nullptr;
    cv::GuiTexture* lvltext = nullptr;
    cv::GuiTexture* lboard = nullptr;
    cv::GuiTexture* google = nullptr;
    cv::GuiTexture* achiev = nullptr;
    cv::GuiTexture* world1 = nullptr;
    cv::GuiTexture* world2 = nullptr;
    cv::GuiTexture* world3 = nullptr;
    cv::GuiTexture* lock2 = nullptr;
    cv::GuiTexture* lock3 = nullptr;
};
