// Data files include templates, with values for the templates' "$keys".
#include "engine_fixture.h"

namespace {

class IncludeTest : public EngineTest {
protected:
    IncludeTest() {
        engine.scenes().addTemplate("crate", "objects:\n  - name: $name\n    position: $at\n");
        engine.scenes().addTemplate("pair",
                                    "include:\n  - {template: crate, with: {name: left, at: [-1, 0, 0]}}\n"
                                    "  - {template: crate, with: {name: right, at: [1, 0, 0]}}\n");
        engine.scenes().addTemplate("plain", "objects: [{name: lamp}]\n");
        engine.scenes().addTemplate("circle", "include: [circle]\n");
        engine.scenes().addTemplate("broken", "objects:\n  - name: $name\n    positon: [0, 0, 0]\n");
    }
};

TEST_F(IncludeTest, IncludedObjectsAreBuiltInPlaceWithTheirValues) {
    loadScene("level",
              "objects: [{name: first}]\ninclude:\n  - plain\n  - pair\n"
              "  - {template: crate, with: {name: big, at: [0, 5, 0]}}\n");
    std::vector<std::string> names;
    for (const auto& o : engine.world().objects()) names.push_back(o->name());
    EXPECT_EQ(names, (std::vector<std::string>{"first", "lamp", "left", "right", "big"}));
    EXPECT_EQ(engine.world().find("right")->transform().position(), cv::vec3(1, 0, 0));
    EXPECT_EQ(engine.world().find("big")->transform().position(), cv::vec3(0, 5, 0));
}

TEST_F(IncludeTest, BadIncludesNameTheirPlaceAndTheCurrentSceneStays) {
    loadScene("good", "objects: [{name: keeper}]");
    struct Case {
        const char* yaml;
        const char* expected;
    };
    // A fault inside a template is placed in that template: "crate:3:15" is where "$at" stands in
    // its text, not the line of the level that includes it.
    const Case cases[] = {
        {"include: [nothing]\n", "level:1:11: no template named \"nothing\""},
        {"include:\n  - {template: crate, with: {name: a}}\n",
         "crate:3:15: the template needs a value for \"at\" (give it under \"with\")"},
        {"include:\n  - {template: plain, with: {colour: red}}\n", "template \"plain\" has no \"$colour\" to set"},
        {"include:\n  - {template: crate, with: [a]}\n", "level:2:29: expected the template's values as a map"},
        {"include: [circle]\n", "templates include each other in a circle (\"circle\")"},
        {"include:\n  - {template: broken, with: {name: a}}\n", "broken:3:5: unknown object key \"positon\""},
        {"include:\n  - {templat: crate}\n", "an include needs \"template\""},
    };
    for (const Case& c : cases) {
        cv::Log::clear();
        EXPECT_NE(loadError(c.yaml).find(c.expected), std::string::npos) << c.yaml << "\n" << loadError(c.yaml);
        EXPECT_EQ(engine.world().sceneName(), "good");
        EXPECT_NE(engine.world().find("keeper"), nullptr);
    }
}

}  // namespace
