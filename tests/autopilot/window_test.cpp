// The autopilot and scenario files in a real window on a private X server.
#include <filesystem>
#include <gtest/gtest.h>

#include "game_binary.h"
#include "window/game_process.h"
#include "window/xvfb.h"

namespace {

class AutopilotWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Xvfb::installed()) GTEST_SKIP() << "Xvfb is not installed";
        xvfb_ = std::make_unique<Xvfb>();
        ASSERT_FALSE(xvfb_->display().empty()) << "Xvfb did not start";
    }
    // Runs the game in a window with the arguments; its dump, once it ended by itself with status.
    std::map<std::string, std::string> windowRun(const std::string& arguments, int status) {
        const std::string out = testTempPath("out.txt");
        const std::string log = testTempPath("game.log");
        GameProcess game(xvfb_->display(), arguments + " --prefs :memory: --log '" + log + "' --dump >'" + out + "'");
        EXPECT_EQ(game.wait(std::chrono::seconds(90)), status) << readFile(log);
        return dumpOf(readFile(out));
    }

    std::unique_ptr<Xvfb> xvfb_;
};

TEST_F(AutopilotWindowTest, ScenarioFilesPlayInAWindowAsTheyDoHeadless) {
    // Each frame is a fixed 1 / 60 s of game time in the window too, so the truck ends exactly
    // where it ends headless.
    const std::string run = "--screen 1024x768 --scene LEVEL1 --input " + std::string(CV_TEST_DIR) +
                            "/autopilot/fixtures/start_and_drive_1024.scenario";
    const auto windowed = windowRun(run, 0);
    const auto headless = dumpOf(runGame("--headless " + run + " --prefs :memory: --dump").out);
    EXPECT_EQ(windowed.at("JControlledCar.started"), "true");
    EXPECT_EQ(windowed.at("truck.position"), headless.at("truck.position"));
    EXPECT_EQ(windowed.at("truck.rotation"), headless.at("truck.rotation"));
}

TEST_F(AutopilotWindowTest, AFailedExpectationInAWindowEndsTheRunWithStatus3) {
    const std::string scenario = testTempPath("fails.scenario");
    std::ofstream(scenario) << "at 0.5 expect-scene levelcomplete\n";
    windowRun("--screen 1024x768 --scene LEVEL1 --input '" + scenario + "'", 3);
}

TEST_F(AutopilotWindowTest, TheAutopilotDrivesInAWindow) {
    const auto start = dumpOf(runGame("--headless --scene LEVEL1 --prefs :memory: --frames 1 --dump").out);
    const auto driven = windowRun("--screen 1024x768 --scene LEVEL1 --autopilot --frames 240", 0);
    EXPECT_EQ(driven.at("JControlledCar.started"), "true") << "the autopilot tapped Start";
    // LEVEL1's road runs along -z from the spawn point.
    const float startZ = std::stof(start.at("truck.position").substr(start.at("truck.position").rfind(',') + 1));
    const float drivenZ = std::stof(driven.at("truck.position").substr(driven.at("truck.position").rfind(',') + 1));
    EXPECT_LT(drivenZ, startZ - 3);
}

}  // namespace
