// The in-level signals hold their reset values from process start, so a script that reads one
// before its owner is created sees the same value as in a level.
#include <map>

#include "game_fixture.h"

namespace {

using StartValuesTest = GameTest;

TEST_F(StartValuesTest, InLevelSignalsStartAtTheirResetValues) {
    const std::map<std::string, std::string> expected = {
        {"multitouch.accelG", "false"},       {"multitouch.deAccelG", "false"},
        {"multitouch.left", "false"},         {"multitouch.right", "false"},
        {"multitouch.direct", "true"},        {"multitouch.gearG", "false"},
        {"steerworking.wheelAngle", "0"},     {"changetexture.swipegear", "false"},
        {"JControlledCar.camview", "1"},      {"JControlledCar.started", "false"},
        {"JControlledCar.ispaused", "false"}, {"JControlledCar.disableLoadDrag", "false"},
    };
    std::map<std::string, std::string> actual;
    for (const auto& [name, value] : sharedcontext::table().dump())
        if (expected.contains(name)) actual[name] = value;
    EXPECT_EQ(actual, expected);
}

}  // namespace
