#pragma once
// A headless engine on the game's own content with a scripted player.
#include <fstream>
#include <sstream>

#include "app/scenario.h"
#include "game_fixture.h"
#include "scenario_drive.h"
#include "platform/gui/gui_texture.h"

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
        engine.scenes().setContentDir(CV_CONTENT_DIR);
    }

    void open(const std::string& name) { ASSERT_TRUE(engine.scenes().load(name)) << name; }
    // A tap on the named element, then one frame for a requested scene change to happen.
    void tapOn(const std::string& name) {
        play("at 0 tap-object " + name + "\n");
        frames(2);
    }

    cv::GameObject* object(const char* name) { return engine.world().find(name); }
    cv::GuiTexture& element(const char* name) { return *object(name)->getComponent<cv::GuiTexture>(); }
    const std::string& scene() { return engine.world().sceneName(); }
};
