#pragma once
// A headless engine on the game's own content, with level 1 armed and a scripted player.
#include "app/scenario.h"
#include "game_fixture.h"
#include "state/selectlevel.h"
#include "truck/JControlledCar.h"

class ContentLevelTest : public GameTest {
protected:
    ContentLevelTest() {
        addEngineSystems(engine, true);
        EXPECT_TRUE(engine.scenes().setContentDir(CV_CONTENT_DIR));
        selectlevel::armLevel(1);
    }
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
    // Plays scenario lines from now on ("at" times count from this call).
    void play(const std::string& lines) {
        std::vector<ScenarioCommand> commands;
        std::string error;
        ASSERT_TRUE(parseScenario(lines, "test", commands, error)) << error;
        engine.addSystem(std::make_unique<ScenarioPlayer>(engine, std::move(commands), 60.0, "test"));
    }
    // A tap on the Start button (drawn at W / 2.7, H / 1.5, W div 4, H div 4 from the top left).
    void pressStart() {
        play("at 0 tap 634 167\n");
        frames(2);
    }
    JControlledCar* truck() { return engine.world().findObjectOfType<JControlledCar>(); }
};
