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
    JControlledCar* truck() { return engine.world().findObjectOfType<JControlledCar>(); }
};
