/*
 * Loads scenes and templates from YAML, mostly texts held in the tests and once from files on
 * disk, and checks the world and the log afterwards. The fixture registers Settings, which takes
 * the field values, and Opener, which asks for scene changes from inside a frame; both must be
 * known before a scene names them. A load acts at once, while a request made with open waits until
 * a frame ends or the pending request is applied by hand. Failed loads and unknown names must
 * leave the current scene as it was.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine_fixture.h"
#include "engine/scene/component_registry.h"

namespace {

// A behaviour with one field of each kind the loader reads.
struct Settings : cv::Behaviour {
    // The defaults differ from the values the scene sets, so a field that was not read shows up in
    // the comparison.
    float speed = 3.5f;
    int count = 2;
    bool flag = false;
    std::string label = "none";
    cv::vec3 offset{0, 1, 0};
    std::vector<float> gears;
    cv::GameObject* target = nullptr;
    // The names given here are the YAML keys; any other key under the component is reported as an
    // unknown field.
    static void describe(cv::TypeBuilder<Settings>& t) {
        t.field("speed", &Settings::speed)
            .field("count", &Settings::count)
            .field("flag", &Settings::flag)
            .field("label", &Settings::label)
            .field("offset", &Settings::offset)
            .field("gears", &Settings::gears)
            .field("target", &Settings::target);
    }
};

// Requests a scene change from its update and writes after the request.
struct Opener : cv::Behaviour {
    // An empty name means that no request is made for it.
    std::string first, second;
    bool ranAfterRequest = false;
    static void describe(cv::TypeBuilder<Opener>& t) {
        t.field("first", &Opener::first).field("second", &Opener::second);
    }
    // Both requests go out in one update, the second after the first, so a test can see which one
    // counts. The flag is set only if the behaviour is still running after them.
    void onUpdate() override {
        if (!first.empty()) engine().scenes().open(first);
        if (!second.empty()) engine().scenes().open(second);
        ranAfterRequest = true;
    }
};

class SceneTest : public EngineTest {
protected:
    SceneTest() {
        cv::ComponentRegistry::instance().add<Settings>("Settings");
        cv::ComponentRegistry::instance().add<Opener>("Opener");
    }
    // Loads a broken scene and returns the first error line.
    std::string loadError(const std::string& yaml) {
        // The same name is used for each broken text, so a later call has to replace the text of
        // an earlier one.
        engine.scenes().addScene("broken", yaml);
        EXPECT_FALSE(engine.scenes().load("broken"));
        // Searches the whole log from its oldest line, so a caller that tries several texts must
        // clear the log before each, or it gets the error of an earlier one.
        for (const auto& line : cv::Log::lines())
            if (line.level == cv::LogLevel::Error) return line.text;
        return "";
    }
};

TEST_F(SceneTest, LoadsObjectsFieldsAndReferences) {
    loadScene("level", R"(
objects:
  - name: Truck
    tag: Player
    layer: Wheel
    position: [1, 2, 3]
    rotation: [0, 90, 0]
    components:
      - type: Settings
        speed: 7
        count: 4
        flag: true
        label: heavy
        offset: [1, 1, 1]
        gears: [3.2, 1.5]
        target: Destination
    children:
      - name: Wheel
        position: [0, 0, 1]
  - name: Destination
    active: false
)");
    cv::GameObject* truck = engine.world().find("Truck");
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(truck->tag(), "Player");
    // The scene gives the layer by name; Wheel has the number 8.
    EXPECT_EQ(truck->layer(), 8);
    auto* s = truck->getComponent<Settings>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->speed, 7.0f);
    EXPECT_EQ(s->count, 4);
    EXPECT_TRUE(s->flag);
    EXPECT_EQ(s->label, "heavy");
    EXPECT_EQ(s->gears, (std::vector<float>{3.2f, 1.5f}));
    // Destination stands after Truck in the text, so the name can be resolved only once all
    // objects exist. That it is inactive does not hide it.
    EXPECT_EQ(s->target, engine.world().find("Destination"));
    EXPECT_FALSE(s->target->activeSelf());
    // The truck's yaw of 90 degrees turns the wheel's local (0, 0, 1) into (1, 0, 0). Added to the
    // truck's position (1, 2, 3) this gives x = 2 and z = 3.
    const cv::vec3 wheel = engine.world().find("Wheel")->transform().position();
    EXPECT_NEAR(wheel.x, 2, 1e-5);
    EXPECT_NEAR(wheel.z, 3, 1e-5);
    EXPECT_EQ(engine.world().sceneName(), "level");
}

TEST_F(SceneTest, FieldDescriptionGivesNamesTypesAndDefaults) {
    const cv::ComponentType* type = cv::ComponentRegistry::instance().find("Settings");
    ASSERT_NE(type, nullptr);
    const cv::FieldInfo* speed = type->field("speed");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->type, "float");
    // Defaults are given as text, with "none" for a null reference.
    EXPECT_EQ(speed->defaultValue, "3.5");
    EXPECT_EQ(type->field("gears")->type, "list of float");
    EXPECT_EQ(type->field("target")->defaultValue, "none");
}

TEST_F(SceneTest, BrokenFilesNameFileLineAndColumnAndKeepTheCurrentScene) {
    // This scene has to outlast each failed load below, with its keeper in place and no object
    // left over from the broken text.
    loadScene("good", "objects: [{name: keeper}]");
    struct Case {
        const char* yaml;
        const char* expected;
    };
    // Lines and columns count from 1 and point at the key or value at fault. In "        speed:
    // fast" the key starts at column 9 and the value, seven characters on, at 16. The unclosed
    // bracket is noticed only where the text ends, after the line break, hence 2:1.
    const Case cases[] = {
        {"objects:\n  - name: a\n    components:\n      - type: Settings\n        sped: 3\n",
         "broken:5:9: component Settings has no field \"sped\""},
        {"objects:\n  - name: a\n    components:\n      - type: Settings\n        speed: fast\n",
         "broken:5:16: expected a number"},
        {"objects:\n  - name: a\n    components:\n      - type: Nope\n",
         "broken:4:15: unknown component type \"Nope\""},
        {"objects:\n  - name: a\n    components:\n      - type: Settings\n        target: ghost\n",
         "broken:5:17: no object named \"ghost\""},
        {"objects:\n  - name: a\n    positon: [1, 2, 3]\n", "broken:3:5: unknown object key \"positon\""},
        {"objects:\n  - name: a\n    position: [1, 2]\n", "broken:3:15: expected [x, y, z]"},
        {"objects: [{name: a\n", "broken:2:1:"},
        {"objects:\n  - tag: x\n", "broken:2:5: object without a name"},
    };
    for (const Case& c : cases) {
        cv::Log::clear();
        EXPECT_NE(loadError(c.yaml).find(c.expected), std::string::npos) << c.yaml;
        EXPECT_EQ(engine.world().sceneName(), "good");
        ASSERT_NE(engine.world().find("keeper"), nullptr);
        EXPECT_EQ(engine.world().find("a"), nullptr);
    }
}

TEST_F(SceneTest, SceneRequestsTakeEffectAtFrameEndAndTheLastWins) {
    engine.scenes().addScene("Menu", "objects: [{name: menuObject}]");
    engine.scenes().addScene("Level3", "objects: [{name: levelObject}]");
    // The requests are spelled differently from the names the scenes were added under, so they
    // also pass through the lookup that ignores case.
    loadScene(
        "start",
        "objects:\n  - name: o\n    components:\n      - type: Opener\n        first: menu\n        second: LEVEL3\n");
    frames(1);
    // The world carries the name as it was added, not as it was requested.
    EXPECT_EQ(engine.world().sceneName(), "Level3");
    EXPECT_NE(engine.world().find("levelObject"), nullptr);
    EXPECT_EQ(engine.world().find("menuObject"), nullptr);
}

TEST_F(SceneTest, RequestingHandlerRunsToItsEnd) {
    engine.scenes().addScene("next", "objects: []");
    loadScene("start", "objects:\n  - name: o\n    components:\n      - type: Opener\n        first: next\n");
    auto* opener = engine.world().find("o")->getComponent<Opener>();
    // The request is only noted, so the world is still "start" and opener still points to a living
    // object. No frame is run before the direct call, because applying the request would remove
    // that object.
    engine.scenes().open("next");
    EXPECT_EQ(engine.world().sceneName(), "start");
    opener->onUpdate();
    EXPECT_TRUE(opener->ranAfterRequest);
}

TEST_F(SceneTest, NamesMatchWithoutRegardToCaseAndBuildPositionsResolve) {
    engine.scenes().addScene("menu", "objects: []");
    engine.scenes().addScene("LEVEL3", "objects: []");
    // The result is the stored spelling, and it is empty when no scene matches.
    EXPECT_EQ(engine.scenes().resolve("Menu"), "menu");
    EXPECT_EQ(engine.scenes().resolve("Level3"), "LEVEL3");
    EXPECT_FALSE(engine.scenes().resolve("LEVEL4"));
    engine.scenes().setBuildOrder({"LEVEL3", "menu"});
    // Build positions count from 0, so 1 is the second name in the order, menu.
    engine.scenes().open(1);
    // Applies the request directly, without running a frame.
    engine.scenes().applyPendingRequest();
    EXPECT_EQ(engine.world().sceneName(), "menu");
    engine.scenes().open(7);
    EXPECT_TRUE(cv::Log::contains("no scene at build position 7"));
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndStreamsNothing) {
    loadScene("here", "objects: [{name: stay}]");
    engine.scenes().open("nowhere");
    frames(1);
    EXPECT_EQ(engine.world().sceneName(), "here");
    EXPECT_TRUE(cv::Log::contains("cannot open scene \"nowhere\""));
    // Progress is 0 for a name that no scene has and 1 for the scene already loaded, asked for
    // here in capitals.
    EXPECT_EQ(engine.scenes().streamingProgress("nowhere"), 0.0f);
    EXPECT_EQ(engine.scenes().streamingProgress("HERE"), 1.0f);
}

TEST_F(SceneTest, TemplatesAreCopiedAtAPose) {
    engine.scenes().addTemplate(
        "crate", "objects:\n  - name: crate\n    children:\n      - name: lid\n        position: [0, 1, 0]\n");
    loadScene("yard", "objects: []");
    cv::GameObject* a = engine.scenes().instantiate("crate", {5, 0, 0}, cv::eulerToQuat({0, 90, 0}));
    cv::GameObject* b = engine.scenes().instantiate("crate", {0, 0, 0}, cv::quat(1, 0, 0, 0));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // A turn about the y axis leaves the lid's offset (0, 1, 0) as it is, so its height stays 1.
    EXPECT_NEAR(a->transform().find("lid")->position().y, 1, 1e-5);
    EXPECT_NEAR(a->transform().position().x, 5, 1e-5);
    // An unknown template gives null and a log line, so callers have to check the result.
    EXPECT_EQ(engine.scenes().instantiate("missing", {}, cv::quat(1, 0, 0, 0)), nullptr);
    EXPECT_TRUE(cv::Log::contains("no template named \"missing\""));
}

// Engines of one process share parsed files; an edited file is read anew by the next load.
TEST_F(SceneTest, AFileEditedBetweenTwoLoadsIsReadAnew) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's directory.
    const fs::path content = fs::temp_directory_path() / ("cv_scene_edit_" + std::to_string(::getpid()));
    fs::create_directories(content / "scenes");
    fs::create_directories(content / "templates");
    // The stream is a temporary that closes at the end of the statement, so the text has been
    // written out before the next load reads the file.
    const auto write = [&](const fs::path& file, const std::string& text) { std::ofstream(file) << text; };
    write(content / "scenes" / "yard.yaml",
          "include: [{template: crate, with: {size: 2}}]\nobjects: [{name: first}]\n");
    write(content / "templates" / "crate.yaml", "objects: [{name: crate, scale: [$size, 1, 1]}]\n");
    ASSERT_TRUE(engine.scenes().setContentDir(content.string()));
    ASSERT_TRUE(engine.scenes().load("yard"));
    EXPECT_NE(engine.world().find("first"), nullptr);
    // The scene and the template it includes are both edited, since an old copy of either would
    // show: "first" in place of "second", or "crate" in place of "box".
    write(content / "scenes" / "yard.yaml",
          "include: [{template: crate, with: {size: 3}}]\nobjects: [{name: second}]\n");
    write(content / "templates" / "crate.yaml", "objects: [{name: box, scale: [$size, 1, 1]}]\n");
    {
        // The second engine gets a block of its own, so it is gone before the directory is
        // removed.
        cv::Engine fresh;
        ASSERT_TRUE(fresh.scenes().setContentDir(content.string()));
        ASSERT_TRUE(fresh.scenes().load("yard"));
        EXPECT_EQ(fresh.world().find("first"), nullptr);
        EXPECT_NE(fresh.world().find("second"), nullptr);
        ASSERT_NE(fresh.world().find("box"), nullptr);
        // The box comes from the new template and the 3 from the new scene, so this value needs
        // both edits.
        EXPECT_EQ(fresh.world().find("box")->transform().localScale().x, 3);
    }
    fs::remove_all(content);
}

}  // namespace
