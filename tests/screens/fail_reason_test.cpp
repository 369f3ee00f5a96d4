// Every way a run of a level fails names its reason in words, on the in-level fail page and
// on the level failed screen, and the goods readout agrees with the rule that ended the run;
// the level's goal shows at Start and its speed while driving.
#include <algorithm>

#include "engine/gui/gui_system.h"
#include "engine/physics/collision.h"
#include "screens/screen_fixture.h"
#include "truck/JControlledCar.h"
#include "truck/fail_reason.h"

namespace {

// The labels of the last GUI pass.
std::vector<std::string> labels() {
    std::vector<std::string> out;
    for (const cv::GuiDrawCommand& c : cv::GuiSystem::current()->drawList())
        if (c.kind == cv::GuiDrawKind::Label) out.push_back(c.text);
    return out;
}

bool hasLabel(const std::string& text) {
    const std::vector<std::string> all = labels();
    return std::find(all.begin(), all.end(), text) != all.end();
}

class FailReasonTest : public ScreenTest {
protected:
    // Level 1's road under the scene name LEVELn, armed with goods and a time limit.
    void openLevel(int n, int goods, int timeLimit = 120) {
        const std::string name = "LEVEL" + std::to_string(n);
        if (n != 1) engine.scenes().addScene(name, fileText(CV_CONTENT_DIR "/scenes/LEVEL1.yaml"));
        selectlevel::goodscount = goods;
        selectlevel::qvmaxtime = timeLimit;
        open(name);
    }
    void start() {
        seconds(0.5f);
        pressStart();
        seconds(0.5f);
    }
    // A contact of the truck with a new object of that name and tag.
    void truckTouches(const std::string& name, const std::string& tag = "Untagged") {
        cv::GameObject& other = engine.world().createObject(name);
        other.setTag(tag);
        cv::Collision c;
        c.gameObject = &other;
        engine.world().findObjectOfType<JControlledCar>()->onContact(c);
        frames(2);
    }
};

TEST_F(FailReasonTest, EachRuleNamesItsReasonWhereTheRunEnds) {
    const std::string carefulDrive = driveOf("level1_careful_drive.scenario");
    struct Case {
        const char* name;
        int level, goods, timeLimit;
        std::string drive;  // scenario lines from Start on
        const char* touch;  // an object the truck touches, with its tag
        const char* tag;
        int goodsLeft;       // set after Start (-1: left alone)
        float seconds;       // of play after that
        const char* screen;  // "LEVELn": the in-level fail page
        const char* reason;
        const char* readout;  // the goods readout on the fail page, or "" on a result screen
    };
    const Case cases[] = {
        {"full throttle off the road at the bend", 1, 3, 120, "at 0 tap-object GDrivee\n", nullptr, "", -1, 35,
         "LEVEL1", "THE TRUCK LEFT THE ROAD", "GOODS 3 / 1"},
        {"every crate lost", 1, 3, 120, "", nullptr, "", 0, 0.1f, "LEVEL1", "ALL 3 GOODS FELL OFF", "GOODS 0 / 1"},
        {"the one crate of level 2 lost", 2, 1, 120, "", nullptr, "", 0, 0.1f, "LEVEL2", "THE GOODS FELL OFF",
         "GOODS 0 / 1"},
        {"a car", 1, 3, 120, "", "AICar parked", "AICar", -1, 0.1f, "levelfail", "THE TRUCK HIT A CAR", ""},
        {"a runaway cart", 10, 26, 200, "", "obstacle", "AICar", -1, 0.1f, "levelfail", "THE TRUCK HIT A RUNAWAY CART",
         ""},
        {"the grass", 1, 3, 120, "", "Ground", "Ground", -1, 0.1f, "levelfail", "THE TRUCK DROVE ONTO THE GRASS", ""},
        {"too few goods at the gate", 3, 3, 180, carefulDrive, nullptr, "", -1, 40, "levelfail",
         "3 OF 3 GOODS ARRIVED, 4 NEEDED", ""},
        {"the clock", 1, 3, 6, "", nullptr, "", -1, 8, "levelfail", "THE CLOCK RAN OUT", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openLevel(c.level, c.goods, c.timeLimit);
        start();
        if (!c.drive.empty()) play(c.drive);
        if (c.touch) truckTouches(c.touch, c.tag);
        if (c.goodsLeft >= 0) selectlevel::goodscount = c.goodsLeft;
        seconds(c.seconds);
        ASSERT_EQ(scene(), c.screen);
        seconds(2.5f);  // the result screen's intro
        EXPECT_TRUE(hasLabel(c.reason)) << "labels: " << ::testing::PrintToString(labels());
        if (*c.readout) {
            EXPECT_TRUE(hasLabel(c.readout)) << "labels: " << ::testing::PrintToString(labels());
        }
    }
}

TEST_F(FailReasonTest, TheFirstReasonOfARunHoldsAndANewRunStartsWithoutOne) {
    openLevel(1, 3);
    start();
    truckTouches("road_DeadPoint");  // a contact, not the trigger: nothing fails
    EXPECT_TRUE(failreason::current().empty());
    failreason::name(failreason::leftTheRoad);
    failreason::name(failreason::timeUp);
    EXPECT_EQ(failreason::current(), failreason::leftTheRoad);
    openLevel(1, 3);
    frames(1);  // the truck is made as the level starts
    EXPECT_TRUE(failreason::current().empty());
}

TEST_F(FailReasonTest, TheGoalShowsAtStartAndTheSpeedWhileDriving) {
    openLevel(3, 8, 180);
    seconds(0.5f);
    EXPECT_TRUE(hasLabel("DELIVER AT LEAST 4 OF 8 GOODS TO THE GREEN GATE IN 3:00"));
    EXPECT_FALSE(hasLabel("0 KM/H")) << "no speed before Start";
    pressStart();
    play("at 0 tap-object GDrivee\n");
    seconds(4);
    EXPECT_FALSE(hasLabel("DELIVER AT LEAST 4 OF 8 GOODS TO THE GREEN GATE IN 3:00")) << "gone with the Start button";
    const std::vector<std::string> all = labels();
    const auto speed = std::find_if(all.begin(), all.end(), [](const std::string& l) { return l.ends_with(" KM/H"); });
    ASSERT_NE(speed, all.end()) << ::testing::PrintToString(all);
    EXPECT_GT(std::stoi(*speed), 5) << "four seconds on the accelerator";
}

}  // namespace
