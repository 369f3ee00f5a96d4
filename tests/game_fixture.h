#pragma once
// The engine fixture with every game component type and class-wide member registered, and
// the shared context at its process-start values.
#include "app/game_setup.h"
#include "engine_fixture.h"
#include "state/shared_context.h"

class GameTest : public EngineTest {
protected:
    GameTest() {
        registerGame();
        sharedcontext::reset();
    }
};
