// The test-drive scenes played by the game binary itself, headless, from scenario files.
#include <fstream>

#include "game_binary.h"

namespace {

// Runs the game binary on the test-drive scenes and judges it from outside, by its exit status,
// the values it dumps at the end and its log. Most tests go through drive(), which plays a
// scenario file and gathers these three into a Drive. The tests check the status first, since the
// dump and the log mean little after a failed run, and print the log when it is wrong.
struct Drive {
    int status = -1;
    std::map<std::string, std::string> dump;
    std::string log;
};

// The scenario is a file name in the test folder's scenarios; extra is put last on the command
// line. Preferences are kept in memory, so one run leaves none behind for the next.
Drive drive(const std::string& scene, const std::string& scenario, const std::string& extra = "") {
    const std::string logFile = testTempPath("game.log");
    const GameRun run = runGame("--headless --scene " + scene + " --prefs :memory: --dump --log " + logFile +
                                " --input " + CV_TEST_DIR + "/scenarios/" + scenario + " " + extra);
    return {run.status, dumpOf(run.out), readFile(logFile)};
}

// Throws when the dump lacks the name or its value is no number, such as "none", which fails the
// test instead of comparing a made-up value.
float number(const std::map<std::string, std::string>& dump, const std::string& name) {
    return std::stof(dump.at(name));
}

}  // namespace

TEST(TestDriveCar, BrakingBeforeFiftyStopsTheCarWithoutABlast) {
    const Drive d = drive("testdrive_car", "testdrive_car_brake.scenario");
    ASSERT_EQ(d.status, 0) << d.log;
    EXPECT_LT(number(d.dump, "CarControllerV2.Speed"), 0.5f);
    EXPECT_EQ(d.dump.at("CarControllerV2.motorInput"), "0");
    EXPECT_EQ(d.dump.at("CarControllerV2.count"), "0");
    EXPECT_EQ(d.dump.at("CarControllerV2.Iscrashed"), "false");
    EXPECT_LE(std::stoi(d.dump.at("CarControllerV2.CurrentGear")), 1);
    EXPECT_NEAR(number(d.dump, "CarControllerV2.EngineRPM"), 1000, 50);
    // Eight cuts of a tenth from a full 100: 100 * 0.9^8 is about 43.05.
    EXPECT_NEAR(number(d.dump, "CarControllerV2.FuelLeft"), 100 * 0.9f * 0.9f * 0.9f * 0.9f * 0.9f * 0.9f * 0.9f * 0.9f,
                0.01f);
}

TEST(TestDriveCar, ACrashAfterFiftyBlowsTheCarUp) {
    const Drive d = drive("testdrive_car", "testdrive_car_crash.scenario");
    ASSERT_EQ(d.status, 0) << d.log;
    EXPECT_EQ(d.dump.at("CarControllerV2.Iscrashed"), "true");
    // Counted once, though a crashed car may go on touching things.
    EXPECT_EQ(d.dump.at("CarControllerV2.count"), "1");
    EXPECT_LT(number(d.dump, "CarControllerV2.Speed"), 40);
}

TEST(TestDriveCar, TiltSteersAndTiltingBackBrakes) {
    const Drive d = drive("testdrive_car", "testdrive_car_tilt.scenario");
    ASSERT_EQ(d.status, 0) << d.log;
    EXPECT_EQ(d.dump.at("CarControllerV2.mobileController"), "true");
    EXPECT_FLOAT_EQ(number(d.dump, "CarControllerV2.steerInput"), 0.6f);
    EXPECT_LT(number(d.dump, "CarControllerV2.Speed"), 1);
    EXPECT_NE(d.log.find("TestDrive: touch controls"), std::string::npos);
}

// Needs no scenario, so it calls runGame itself. The values are compared as text because number()
// would throw on "none".
TEST(TestDriveCar, WithoutTheSceneItsValuesReadNone) {
    const GameRun run = runGame("--headless --scene Loading --frames 1 --prefs :memory: --dump");
    const auto dump = dumpOf(run.out);
    EXPECT_EQ(dump.at("CarControllerV2.Speed"), "none");
    EXPECT_EQ(dump.at("CarControllerV2.Iscrashed"), "false");
}

TEST(TestDriveTruck, TheAcceleratorTakesThePedalTruckToTheGate) {
    const Drive d = drive("testdrive_truck", "testdrive_truck_complete.scenario");
    ASSERT_EQ(d.status, 0) << d.log;
    EXPECT_EQ(d.dump.at("scene"), "levelcomplete");
    EXPECT_EQ(d.log.find("Level fail"), std::string::npos);
    // The position is dumped as numbers parted by spaces; the text from the last space on is its
    // last coordinate, and stof skips that space. "0 1 95" would give 95.
    EXPECT_GT(std::stof(d.dump.at("player.drivepos").substr(d.dump.at("player.drivepos").rfind(' '))), 90);
}

TEST(TestDriveTruck, SteeringIntoTheRoadBlockFailsTheLevel) {
    const Drive d = drive("testdrive_truck", "testdrive_truck_fail.scenario");
    ASSERT_EQ(d.status, 0) << d.log;
    EXPECT_EQ(d.dump.at("scene"), "levelfail");
    EXPECT_NE(d.log.find("collieobstacle"), std::string::npos);
    // The failing run must not have reached the gate as well, since touching both also ends in
    // levelfail.
    EXPECT_EQ(d.log.find("Level clear"), std::string::npos);
}

TEST(TestDriveMoto, TheKeyboardRidesTheBikeWithANarrowLockAtSpeed) {
    const Drive d = drive("testdrive_moto", "testdrive_moto_ride.scenario");
    ASSERT_EQ(d.status, 0) << d.log;
    const float speed = number(d.dump, "moto.CurSpeed");
    EXPECT_GT(speed, 100);
    // The lock depends on the speed reached: at 120 it is 2, at 160 it is 1, and at exactly 150
    // still 2. The expected value is therefore chosen from the dumped speed.
    EXPECT_EQ(number(d.dump, "moto.SteerAngle"), speed > 150 ? 1 : 2);
    EXPECT_EQ(d.dump.at("moto.parked"), "false");
}

// Space is the car's handbrake (the button "Jump"), so there it presses no focused button;
// Return does, and the demo panel's toggle switches to the touch controls.
TEST(TestDriveCar, ReturnPressesTheFocusedDemoButtonAndSpaceStaysTheHandbrake) {
    auto run = [](const std::string& scenario) {
        const std::string file = testTempPath("keys.scenario"), logFile = testTempPath("game.log");
        // The unnamed stream closes at the end of this statement, so the scenario is completely
        // written before the game opens it.
        std::ofstream(file) << scenario;
        runGame("--headless --scene testdrive_car --prefs :memory: --log " + logFile + " --input " + file);
        return readFile(logFile);
    };
    // The two runs differ in the key, so the message missing here and present below shows that
    // Return works the toggle and Space does not.
    EXPECT_EQ(run("at 1 key down Space\nat 1.5 key up Space\nat 2.5 quit\n").find("TestDrive: touch controls"),
              std::string::npos);
    EXPECT_NE(run("at 1 key down Return\nat 1 key up Return\nat 2.5 quit\n").find("TestDrive: touch controls"),
              std::string::npos);
}
