// The event lines of level play and the driving controls, letter for letter: each
// event in the table writes its lines exactly (no extra spaces, the game's own case).
#include <functional>

#include "controls/changetexture.h"
#include "controls/swipe1.h"
#include "truck/level_fixture.h"
#include "engine/physics/collider.h"
#include "truck/Drag2.h"
#include "truck/GoodsTrigger.h"
#include "truck/Landmite.h"
#include "truck/Objhit.h"
#include "truck/moveCarNow.h"

namespace {

class LogLinesTest : public LevelTest {
protected:
    // Hands the two end points to a new gate and applies them at once, with no touch input in
    // between. The direction follows from the difference: x falling from 600 to 500 is left, y
    // rising from 300 to 400 is up.
    void swipe(cv::vec2 from, cv::vec2 to) {
        swipe1& gate = script<swipe1>("gate");
        gate.pos1 = from;
        gate.pos2 = to;
        gate.applySwipe();
    }
};

// Compares the whole text, so a short line such as "up" or "right" cannot be matched by a longer
// one that contains it.
bool hasLine(const std::string& text) {
    for (const cv::LogLine& line : cv::Log::lines())
        if (line.text == text) return true;
    return false;
}

TEST_F(LogLinesTest, EveryEventWritesItsLinesExactly) {
    openLevel("LEVEL1");
    seconds(0.5f);
    pressStart();
    struct Case {
        const char* event;
        // Only stored when the table is built and run later in the loop, after the log has been
        // cleared.
        std::function<void()> happen;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"goods gone",
         [&] {
             // The truck checks the count in its own frame, so this case needs one; the contact
             // cases call the handler directly.
             selectlevel::goodscount = 0;
             frames(1);
         },
         {"GameOverrrrrrrrrrrrrrrrrrrrrr0"}},
        {"ground", [&] { truck()->onContact(touching("Ground")); }, {"Level fail landmite"}},
        {"destination",
         [&] {
             // The first case left the count at 0, and the count ends the expected line: level 1
             // with 3 goods gives "1=lvl==goods3".
             selectlevel::goodscount = 3;
             truck()->onContact(touching("Destination"));
         },
         {"1=lvl==goods3"}},
        {"mine", [&] { truck()->onContact(touching("mine")); }, {"blast effect"}},
        {"goods item lost", [&] { script<Objhit>().onContact(touching("platform")); }, {"gonee"}},
        {"cargo contact", [&] { script<Drag2>().onContact(touching("kerb")); }, {"kerbcoll"}},
        {"goods on the ground",
         [&] { script<GoodsTrigger>().onContact(touching("field", "Ground")); },
         {"Goods At Ground", "Truck At Ground"}},
        {"mine touched", [&] { script<Landmite>("mine").onContact(touching("crate")); }, {"col gamecrate"}},
        {"release trigger",
         [&] {
             cv::GameObject& collider = engine.world().createObject("COLLIDER");
             script<moveCarNow>("trigger9").onTriggerEnter(collider.addComponent<cv::BoxCollider>());
         },
         {"truck nameCOLLIDER"}},
        {"swipe left",
         [&] {
             swipe({600, 300}, {500, 300});
         },
         {"left swipe", "parkFalse"}},
        {"swipe right",
         [&] {
             swipe({500, 300}, {600, 300});
         },
         {"right", "parkTrue"}},
        {"swipe down",
         [&] {
             swipe({500, 300}, {500, 200});
         },
         {"down swipe"}},
        {"swipe up",
         [&] {
             swipe({500, 300}, {500, 400});
         },
         {"up"}},
        {"in-game advert hook",
         [&] { truck()->Ad_InGame_RunAction(); },
         {"Ad_InGame_RunAction is Calling But You Dont Have Device!!!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // All cases share one level, so clearing keeps a line of an earlier case from passing for
        // this one. Lines beyond the listed ones are allowed.
        cv::Log::clear();
        c.happen();
        for (const std::string& line : c.lines) EXPECT_TRUE(hasLine(line)) << "no line \"" << line << "\"";
    }
}

}  // namespace
