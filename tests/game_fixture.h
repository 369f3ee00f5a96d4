#pragma once
// The engine fixture with every game component type and class-wide member registered, and
// the shared context at its process-start values, with a scripted player.
#include "app/game_setup.h"
#include "app/scenario.h"
#include "engine_fixture.h"
#include "state/shared_context.h"

class GameTest : public EngineTest {
protected:
    GameTest() {
        registerGame();
        sharedcontext::reset();
    }

    // Plays scenario lines from now on ("at" times count from this call).
    void play(const std::string& lines) {
        std::vector<ScenarioCommand> commands;
        std::string error;
        ASSERT_TRUE(parseScenario(lines, "test", commands, error)) << error;
        engine.addSystem(std::make_unique<ScenarioPlayer>(engine, std::move(commands), 60.0, "test"));
    }
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
    // A tap on the Start button (drawn at W / 2.7, H / 1.5, W div 4, H div 4 from the top left).
    void pressStart() {
        play("at 0 tap 634 167\n");
        frames(2);
    }
};
