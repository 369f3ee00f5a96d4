#pragma once
// A headless engine with every subsystem, the fixture truck template, empty result scenes,
// and a scripted player that taps and touches as a scenario file would.
#include <fstream>
#include <sstream>

#include "app/scenario.h"
#include "game_fixture.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "state/selectlevel.h"
#include "truck/JControlledCar.h"

inline std::string fixtureText(const std::string& file) {
    std::ifstream in(std::string(CV_TEST_DIR) + "/truck/fixtures/" + file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class LevelTest : public GameTest {
protected:
    LevelTest() {
        addEngineSystems(engine, true);
        engine.scenes().addTemplate("truck1_CVNew", fixtureText("truck.yaml"));
        for (const char* scene : {"levelfail", "levelcomplete", "Gamewin", "menu", "Loading"})
            engine.scenes().addScene(scene, "objects: []\n");
        selectlevel::armLevel(1);
    }

    // Opens the fixture level under the given scene name (the name gives the level number).
    void openLevel(const std::string& name, const std::string& yaml = fixtureText("level.yaml")) {
        engine.scenes().addScene(name, yaml);
        ASSERT_TRUE(engine.scenes().load(name));
    }

    // A contact with a new object of that name and tag.
    cv::Collision touching(const std::string& name, const std::string& tag = "Untagged") {
        cv::GameObject& other = engine.world().createObject(name);
        other.setTag(tag);
        cv::Collision c;
        c.gameObject = &other;
        return c;
    }
    // A new object of that name carrying a T.
    template <class T>
    T& script(const std::string& name = "item") {
        return engine.world().createObject(name).addComponent<T>();
    }

    JControlledCar* truck() { return engine.world().findObjectOfType<JControlledCar>(); }
    cv::GameObject& object(const char* name) { return *engine.world().find(name); }
    const std::string& scene() { return engine.world().sceneName(); }
};
