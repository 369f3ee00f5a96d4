#pragma once
// A headless engine on the game's own content with a scripted player.
#include <fstream>
#include <sstream>

#include "app/scenario.h"
#include "game_fixture.h"
#include "scenario_drive.h"
#include "engine/gui/gui_texture.h"
#include "state/selectlevel.h"

inline std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ScreenTest : public GameTest {
protected:
    ScreenTest() {
        addEngineSystems(engine, true);
        EXPECT_TRUE(engine.scenes().setContentDir(CV_CONTENT_DIR));
    }

    void open(const std::string& name) { ASSERT_TRUE(engine.scenes().load(name)) << name; }
    // A tap on the named element, then one frame for a requested scene change to happen.
    void tapOn(const std::string& name) {
        play("at 0 tap-object " + name + "\n");
        frames(2);
    }

    // In an open level scene: arms level 1 and taps Start, so the controls and the clock show
    // (then taps pause, when asked).
    void startDriving(bool thenPause = false) {
        selectlevel::armLevel(1);
        seconds(0.5f);
        // Start is drawn at W / 2.7, H / 1.5, W div 4, H div 4 from the top left.
        const cv::ScreenSize size = engine.screen();
        const int x = static_cast<int>(size.width / 2.7f + size.width / 8);
        const int y = static_cast<int>(size.height - size.height / 1.5f - size.height / 8);
        play("at 0 tap " + std::to_string(x) + " " + std::to_string(y) + "\n" +
             (thenPause ? "at 1 tap-object pause\n" : ""));
        seconds(1.2f);
    }

    cv::GameObject* object(const char* name) { return engine.world().find(name); }
    cv::GuiTexture& element(const char* name) { return *object(name)->getComponent<cv::GuiTexture>(); }
    const std::string& scene() { return engine.world().sceneName(); }
};
