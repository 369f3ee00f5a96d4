#pragma once
// The plain game won screen: a background and a home button, page-sized on the 1280 x 800
// design page.
#include "engine/gui/gui_texture.h"
#include "base/tap_screen.h"

class GameWin : public TapScreen {
public:
    cv::GuiTexture* Btn_Home = nullptr;  // assigned in the scene
    cv::GuiTexture* BG = nullptr;        // assigned in the scene
    float GUIPageWidth = 1280;
    float GUIPageHeight = 800;

    static void describe(cv::TypeBuilder<GameWin>& t) {
        t.field("Btn_Home", &GameWin::Btn_Home).field("BG", &GameWin::BG);
    }

    void onCreate() override;

protected:
    void MovementControl(cv::vec2 position) override;
    void offerButtons() override;
};
