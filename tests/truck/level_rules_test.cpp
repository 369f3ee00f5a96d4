// The truck's level rules and the level clock as plain functions.
#include <gtest/gtest.h>

#include <optional>

#include "truck/JControlledCar.h"
#include "truck/newsmoothfollow.h"

namespace {

// The text after the fifth letter must be a number with nothing else in it: "LEVEL7b" and "LEVEL
// 3" give nothing, and so does "levelfail", whose first five letters match but whose rest is
// "fail".
TEST(LevelOfScene, ReadsTheNumberAfterTheFirstFiveLetters) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"LEVEL1", 1},
        {"LEVEL12", 12},
        {"Level15", 15},
        {"LEVEL", std::nullopt},
        {"menu", std::nullopt},
        {"levelfail", std::nullopt},
        {"LEVEL7b", std::nullopt},
        {"LEVEL 3", std::nullopt},
    };
    for (const auto& [name, level] : cases) EXPECT_EQ(JControlledCar::levelOfScene(name), level) << name;
}

TEST(LightPerLevel, OnlyLevelsFourSixAndEight) {
    for (int level = 0; level <= 16; ++level)
        EXPECT_EQ(JControlledCar::lightOn(level), level == 4 || level == 6 || level == 8) << level;
}

TEST(DestinationRule, ComparesGoodsWithTheLevelsMinimum) {
    struct Case {
        int level, goods;
        const char* scene;
    };
    // The pairs sit on both sides of a minimum: at level 3, 4 goods pass and 3 fail. Passing level
    // 15 opens Gamewin instead of levelcomplete.
    const Case cases[] = {
        {3, 4, "levelcomplete"},  {3, 3, "levelfail"}, {1, 1, "levelcomplete"}, {1, 0, "levelfail"},
        {14, 8, "levelcomplete"}, {15, 15, "Gamewin"}, {15, 14, "levelfail"},   {10, 26, "levelcomplete"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(JControlledCar::destinationScene(c.level, c.goods), c.scene) << c.level << " " << c.goods;
}

TEST(DestinationRule, LevelsOutsideTheTablesOpenNothing) {
    for (int level : {-1, 0, 16, 99}) EXPECT_EQ(JControlledCar::destinationScene(level, 30), nullptr) << level;
}

TEST(CameraButton, SwitchesBetweenChaseAndTopView) {
    EXPECT_EQ(JControlledCar::nextCamView(1), 3);
    EXPECT_EQ(JControlledCar::nextCamView(3), 1);
    // Values that are neither view, such as 7 and 0, fall back to the chase view.
    EXPECT_EQ(JControlledCar::nextCamView(7), 1);
    EXPECT_EQ(JControlledCar::nextCamView(0), 1);
}

TEST(Pedals, TheLatchedAcceleratorKeepsThePushGrowingUntilTheBrake) {
    // pedals takes speed by reference and adds the frame time while the accelerator is held: 600
    // frames of 1/60 s make 10. The sum of rounded floats is why the check allows 1e-3.
    float speed = 0;
    for (int i = 0; i < 600; ++i) {
        const auto r = JControlledCar::pedals(true, false, false, 1.0f / 60, speed);
        EXPECT_EQ(r.accel, -4.3f);
        EXPECT_EQ(r.drag, 0.5f);
    }
    EXPECT_NEAR(speed, 10, 1e-3);
    const auto coasting = JControlledCar::pedals(false, false, false, 1.0f / 60, speed);
    EXPECT_EQ(coasting.accel, 0);
    EXPECT_FALSE(coasting.drag);
    EXPECT_NEAR(speed, 10, 1e-3);
    // The brake wipes the built-up push in a single call, while coasting leaves it as it was.
    const auto braking = JControlledCar::pedals(false, true, false, 1.0f / 60, speed);
    EXPECT_EQ(speed, 0);
    EXPECT_EQ(braking.accel, 0);
    EXPECT_EQ(braking.drag, 1.5f);
}

TEST(Pedals, TheLeverDownGivesPositiveAccelAndTheAcceleratorWinsOverTheBrake) {
    float speed = 2;
    // Both pedals are held for 0.5 s, so speed goes from 2 to 2.5; had the brake won, it would be
    // 0.
    const auto r = JControlledCar::pedals(true, true, true, 0.5f, speed);
    EXPECT_EQ(r.accel, 2.8f);
    EXPECT_EQ(speed, 2.5f);
}

TEST(AutomaticGearbox, ChoosesByAccelGearAndEngineSpeed) {
    using Shift = JControlledCar::Shift;
    struct Case {
        float accel;
        int gear;
        float rpm;
        Shift shift;
    };
    // The limits passed below are 2700 and 1500 rpm: 2800 shifts up and exactly 2700 does not.
    // Gear 0 is left at just 500 rpm once accel is positive, and gear 1 stays put when coasting at
    // 1400.
    const Case cases[] = {
        {-4.3f, 1, 500, Shift::Down},   // lever up: first frame drops into reverse
        {-4.3f, 0, 3000, Shift::None},  // reverse is where forward driving happens: no up-shift
        {2.8f, 0, 500, Shift::Up},     {2.8f, 2, 2800, Shift::Up}, {2.8f, 2, 2700, Shift::None},
        {0, 3, 1400, Shift::Down},     {0, 1, 1400, Shift::None},  {-4.3f, 3, 1400, Shift::Down},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JControlledCar::automaticShift(c.accel, c.gear, c.rpm, 2700, 1500), c.shift)
            << c.accel << " " << c.gear << " " << c.rpm;
}

TEST(LevelClock, TimeConvertingWritesMinutesAndSeconds) {
    // The sign is dropped, so -65 reads as 65, and minutes do not carry into hours: 6000 s is 100
    // minutes.
    const std::pair<int, const char*> cases[] = {{65, "01:05"},  {0, "00:00"},    {120, "02:00"},
                                                 {-65, "01:05"}, {3599, "59:59"}, {6000, "100:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(newsmoothfollow::timeconverting(seconds), text) << seconds;
}

TEST(LevelClock, RoundsHalvesToEvenSoTimeRunsOutAtHalfASecondLeft) {
    EXPECT_EQ(newsmoothfollow::secondsLeft(120, 0), 120);
    EXPECT_EQ(newsmoothfollow::secondsLeft(120, 119.4f), 1);
    EXPECT_EQ(newsmoothfollow::secondsLeft(120, 119.5f), 0);
    EXPECT_EQ(newsmoothfollow::secondsLeft(120, 0.5f), 120);  // 119.5 goes to the even 120
    EXPECT_EQ(newsmoothfollow::secondsLeft(120, 1.5f), 118);  // 118.5 goes to the even 118
}

}  // namespace
