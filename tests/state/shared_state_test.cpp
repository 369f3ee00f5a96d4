/*
 * Pins down the state that scenes share through static members and stored preferences: its
 * defaults, its stored key strings, the level table, and access by name through
 * sharedcontext::table(). Arming a level copies its goods and seconds into selectlevel, while the
 * table reads and writes the same statics as text. Values are changed through one route and
 * checked through the other.
 */
#include "game_fixture.h"
#include "menus/SelectCar.h"
#include "state/gameEnum.h"
#include "state/selectlevel.h"
#include "truck/JControlledCar.h"

namespace {

using SharedStateTest = GameTest;

TEST_F(SharedStateTest, FreshDeviceReadsDefaults) {
    cv::PrefStore& prefs = cv::PrefStore::current();
    EXPECT_EQ(prefs.getInt(gameEnum::LevelsUnlocked), 0);
    EXPECT_EQ(prefs.getInt(gameEnum::Score), 0);
    EXPECT_EQ(prefs.getString(gameEnum::Truck2UnLocked), "");
    // A missing key reads as 0 or an empty string, so only hasKey tells a missing value from a
    // stored default.
    EXPECT_FALSE(prefs.hasKey(gameEnum::NoAds));
    EXPECT_EQ(selectlevel::qvcurrentlevel, 1);
    EXPECT_EQ(selectlevel::qvmaxtime, 120);
    EXPECT_EQ(selectlevel::goodscount, 0);
    EXPECT_FALSE(selectlevel::qvlevelname.has_value());
    EXPECT_FALSE(SelectCar::selectedbike.has_value());
    EXPECT_EQ(JControlledCar::camview, 1);  // the chase view, before any truck is made
}

TEST_F(SharedStateTest, KeyStringsAreTheStoredOnes) {
    const std::pair<const std::string&, const char*> keys[] = {
        {gameEnum::Score, "Score"},
        {gameEnum::LevelsUnlocked, "LevelsUnlocked"},
        {gameEnum::Truck2UnLocked, "bike1data"},
        {gameEnum::Truck3UnLocked, "bike2data"},
        {gameEnum::Truck4UnLocked, "bike3data"},
        {gameEnum::Truck5UnLocked, "bike4data"},
        {gameEnum::NoAds, "NoAds"},
        {gameEnum::Truck6UnLocked, "bike5data"},
        {gameEnum::Truck7UnLocked, "bike6data"},
        {gameEnum::gplusclicked, "gplus"},
        {gameEnum::qvfbclicked, "false"},
    };
    for (const auto& [key, stored] : keys) EXPECT_EQ(key, stored);
}

TEST_F(SharedStateTest, ArmingTakesTheTableValuesOfTheLevel) {
    struct Case {
        int level, goods, seconds;
    };
    for (const Case c : {Case{1, 3, 120}, Case{4, 14, 200}, Case{10, 26, 200}, Case{12, 8, 90}, Case{15, 20, 360}}) {
        // No level has -7 goods, so a value left over from the previous case cannot pass.
        selectlevel::goodscount = -7;
        selectlevel::armLevel(c.level);
        EXPECT_EQ(selectlevel::goodscount, c.goods) << "level " << c.level;
        EXPECT_EQ(selectlevel::qvmaxtime, c.seconds) << "level " << c.level;
    }
    EXPECT_EQ(selectlevel::mingoods[14], 15);
    EXPECT_EQ(selectlevel::qvcurrentlevel, 1);  // arming writes nothing else
}

TEST_F(SharedStateTest, ArmingAnUnknownLevelChangesNothing) {
    selectlevel::armLevel(3);
    // These lie just outside levels 1 to 15, plus a negative one. Level 3's 8 goods and 180
    // seconds must survive each call.
    for (int bad : {0, 16, -1}) {
        selectlevel::armLevel(bad);
        EXPECT_EQ(selectlevel::goodscount, 8);
        EXPECT_EQ(selectlevel::qvmaxtime, 180);
    }
    EXPECT_TRUE(cv::Log::contains("cannot arm level 16"));
}

TEST_F(SharedStateTest, TableSetsAndResetsEveryMemberByName) {
    cv::NamedValues& t = sharedcontext::table();
    std::string error;
    EXPECT_TRUE(t.set("selectlevel.goodscount", "3", error));
    EXPECT_TRUE(t.set("JControlledCar.timeseconds", "-25", error));
    EXPECT_TRUE(t.set("SelectCar.selectedbike", "truck1_CVNew2", error));
    EXPECT_EQ(selectlevel::goodscount, 3);
    EXPECT_EQ(JControlledCar::timeseconds, -25.0f);
    EXPECT_EQ(SelectCar::selectedbike, "truck1_CVNew2");

    // Unknown names, text that is no number, "yes" for a flag and any text for an object pointer
    // are all refused.
    EXPECT_FALSE(t.set("selectlevel.nothing", "1", error));
    EXPECT_NE(error.find("unknown shared value"), std::string::npos);
    EXPECT_FALSE(t.set("selectlevel.goodscount", "three", error));
    EXPECT_FALSE(t.set("JControlledCar.started", "yes", error));
    EXPECT_FALSE(t.set("JControlledCar.HelpPop", "x", error));

    cv::GameObject& pop = engine.world().createObject("helpPop");
    JControlledCar::HelpPop = &pop;
    // An object pointer reads as the object's name, and as "none" once reset has cleared it.
    EXPECT_EQ(t.get("JControlledCar.HelpPop"), "helpPop");
    sharedcontext::reset();
    EXPECT_EQ(selectlevel::goodscount, 0);
    EXPECT_FALSE(SelectCar::selectedbike.has_value());
    EXPECT_EQ(t.get("JControlledCar.HelpPop"), "none");
}

}  // namespace
