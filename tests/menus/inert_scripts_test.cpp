// The accepted inert names: a scene naming them loads, and a copy of such an object keeps them.
#include "engine/scene/object_copy.h"
#include "game_fixture.h"
#include "menus/inert_scripts.h"

namespace {

class InertScriptsTest : public GameTest {};

TEST_F(InertScriptsTest, AFileNamingEveryInertScriptLoadsAndCopiesKeepThem) {
    loadScene("inert",
              "objects:\n"
              "  - name: quiet\n"
              "    components:\n"
              "      - {type: dummyscript}\n"
              "      - {type: NewBehaviourScript}\n"
              "      - {type: upgraderoate}\n"
              "      - {type: TruckSelection_MyScript}\n");
    cv::GameObject* quiet = engine.world().find("quiet");
    ASSERT_NE(quiet, nullptr);
    // The copy goes to the origin with the original's rotation and is checked by the same loop as
    // the original.
    cv::GameObject* copy = cv::copyObject(engine.world(), *quiet, {0, 0, 0}, quiet->transform().rotation());
    ASSERT_NE(copy, nullptr);
    // Both objects live through two frames, so an error that a script logs while running is caught
    // as well as one logged on loading.
    frames(2);
    for (const cv::GameObject* object : {quiet, copy}) {
        EXPECT_NE(object->getComponent<dummyscript>(), nullptr);
        EXPECT_NE(object->getComponent<NewBehaviourScript>(), nullptr);
        EXPECT_NE(object->getComponent<upgraderoate>(), nullptr);
        EXPECT_NE(object->getComponent<TruckSelection_MyScript>(), nullptr);
    }
    // Scans the whole log of the test, loading and copying included; the failing line's own text
    // is printed as the message.
    for (const auto& line : cv::Log::lines()) EXPECT_NE(line.level, cv::LogLevel::Error) << line.text;
}

}  // namespace
