// What a desktop player takes for granted, in a real window on a private X server: a level
// left for another window pauses, frames keep to the display's rate, the window opens where
// it was left, and the hub's Escape asks before the game quits.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "window/game_process.h"
#include "window/xvfb.h"

namespace fs = std::filesystem;

namespace {

const std::string kFixtures = std::string(CV_TEST_DIR) + "/window/fixtures";

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Xvfb::installed() || !Xvfb::installed("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
        xvfb_ = std::make_unique<Xvfb>();
        ASSERT_FALSE(xvfb_->display().empty()) << "Xvfb did not start";
        dir_ = fs::temp_directory_path() / ("cv_desktop_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The game's own files (its log, the window's place) stay in the test's folder.
        setenv("XDG_STATE_HOME", path("state").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_STATE_HOME");
        if (!HasFailure()) fs::remove_all(dir_);
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // Runs xdotool on the test's display; its search waits for the window, for 20 s at most.
    bool xdotool(const std::string& arguments) const {
        return std::system(("DISPLAY=" + xvfb_->display() + " timeout 20 xdotool " + arguments).c_str()) == 0;
    }
    // The game window's place and size as xdotool sees them: X, Y, WIDTH, HEIGHT.
    std::map<std::string, int> geometry() const {
        const std::string file = path("geometry.txt");
        std::map<std::string, int> values;
        if (!xdotool("search --sync --name 'Cargo Vane' getwindowgeometry --shell %1 >'" + file + "'")) return values;
        std::istringstream in(readFile(file));
        for (std::string line; std::getline(in, line);)
            if (const size_t eq = line.find('='); eq != std::string::npos)
                values[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
        return values;
    }

    std::unique_ptr<Xvfb> xvfb_;
    fs::path dir_;
};

TEST_F(DesktopTest, MinimisingARunningLevelPausesItAndRestoringItLeavesItPaused) {
    if (!Xvfb::installed("openbox")) GTEST_SKIP() << "openbox is not installed";
    WindowManager openbox(xvfb_->display(), path("openbox.ready"));
    ASSERT_TRUE(openbox.ready()) << "openbox did not start";
    // Start is at (317, 83) from the bottom-left corner of the 640 x 400 window.
    std::ofstream(path("start.scenario")) << "at 0.5 tap 317 83\n";
    GameProcess game(xvfb_->display(),
                     "--scene LEVEL1 --screen 640x400 --prefs :memory: --set selectlevel.goodscount=3"
                     " --set selectlevel.qvmaxtime=120 --dump --log '" +
                         path("game.log") + "' --input '" + path("start.scenario") + "' >'" + path("dump.txt") + "'");
    ASSERT_TRUE(waitForText(path("game.log"), "first frame drawn")) << readFile(path("game.log"));
    const auto firstFrame = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_TRUE(xdotool("search --sync --name 'Cargo Vane' windowminimize --sync %1"));
    ASSERT_TRUE(waitForText(path("game.log"), "the game went to the background")) << readFile(path("game.log"));
    const double leftAfter = std::chrono::duration<double>(std::chrono::steady_clock::now() - firstFrame).count();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ASSERT_TRUE(xdotool("search --sync --name 'Cargo Vane' windowactivate --sync %1"));
    ASSERT_TRUE(waitForText(path("game.log"), "the game came back to the foreground")) << readFile(path("game.log"));
    std::this_thread::sleep_for(std::chrono::seconds(2));
    game.signal(SIGTERM);
    ASSERT_EQ(game.wait(), 0) << readFile(path("game.log"));

    const std::map<std::string, std::string> dump = dumpOf(readFile(path("dump.txt")));
    EXPECT_EQ(dump.at("JControlledCar.started"), "true");
    EXPECT_EQ(dump.at("JControlledCar.ispaused"), "true") << "back in front, the level waits for the player";
    // The clock ran from Start to the minimising only; running on, it would show 4 s less.
    const int secondsLeft = std::stoi(dump.at("newsmoothfollow.qvtotalTime"));
    EXPECT_GE(secondsLeft, 120 - static_cast<int>(std::ceil(leftAfter)) - 1)
        << "left " << leftAfter << " s after the first frame";
}

TEST_F(DesktopTest, AWindowDrawsNoFasterThanTheDisplayShows) {
    // Xvfb has no vsync, so the clock holds the frames: 3 s at 60 Hz are 180 frames.
    GameProcess game(xvfb_->display(), "--content '" + kFixtures +
                                           "' --scene WindowTest --screen 320x200 --seconds 3"
                                           " --frame-stats --prefs :memory: --log '" +
                                           path("game.log") + "' >'" + path("stats.txt") + "'");
    ASSERT_EQ(game.wait(), 0) << readFile(path("game.log"));
    const std::map<std::string, std::string> stats = dumpOf(readFile(path("stats.txt")));
    ASSERT_TRUE(stats.contains("frame.count")) << readFile(path("stats.txt"));
    const int frames = std::stoi(stats.at("frame.count"));
    EXPECT_LE(frames, 190);
    EXPECT_GE(frames, 60) << "the window hardly drew";
}

TEST_F(DesktopTest, TheWindowOpensWhereThePlayerLeftItAndNeverOffEveryDisplay) {
    // Each start logs to a file of its own, so that a wait for one start's first frame never
    // reads the last one's.
    auto start = [this](const std::string& log) {
        return std::make_unique<GameProcess>(
            xvfb_->display(),
            "--content '" + kFixtures + "' --scene WindowTest --prefs :memory: --log '" + path(log) + "'");
    };
    {
        const auto first = start("first.log");
        ASSERT_TRUE(waitForText(path("first.log"), "first frame drawn")) << readFile(path("first.log"));
        ASSERT_TRUE(
            xdotool("search --sync --name 'Cargo Vane' windowsize --sync %1 500 300 windowmove --sync %1 40 30"));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        first->signal(SIGTERM);
        ASSERT_EQ(first->wait(), 0) << readFile(path("first.log"));
    }
    {
        const auto second = start("second.log");
        ASSERT_TRUE(waitForText(path("second.log"), "first frame drawn")) << readFile(path("second.log"));
        const std::map<std::string, int> g = geometry();
        EXPECT_EQ(g.at("X"), 40);
        EXPECT_EQ(g.at("Y"), 30);
        EXPECT_EQ(g.at("WIDTH"), 500);
        EXPECT_EQ(g.at("HEIGHT"), 300);
        EXPECT_NE(readFile(path("second.log")).find("the window opens as it was left, 500x300 at 40,30"),
                  std::string::npos)
            << readFile(path("second.log"));
        second->signal(SIGTERM);
        ASSERT_EQ(second->wait(), 0);
    }
    // Left on a display that is gone (the 1024 x 768 screen has nothing at 3000 across): centred.
    std::ofstream(path("state/cargovane/window.conf"))
        << "x=3000\ny=30\nwidth=500\nheight=300\nfullscreen=false\nmaximized=false\n";
    {
        const auto third = start("third.log");
        ASSERT_TRUE(waitForText(path("third.log"), "first frame drawn")) << readFile(path("third.log"));
        const std::map<std::string, int> g = geometry();
        EXPECT_EQ(g.at("X"), (1024 - 500) / 2);
        EXPECT_EQ(g.at("Y"), (768 - 300) / 2);
        third->signal(SIGTERM);
        ASSERT_EQ(third->wait(), 0);
    }
}

TEST_F(DesktopTest, EscapeOnTheHubAsksAndReturnQuits) {
    GameProcess game(xvfb_->display(),
                     "--scene hub --screen 640x400 --prefs :memory: --log '" + path("game.log") + "'");
    ASSERT_TRUE(waitForText(path("game.log"), "first frame drawn")) << readFile(path("game.log"));
    ASSERT_TRUE(xdotool("search --sync --name 'Cargo Vane' windowfocus --sync %1 key Escape"));
    ASSERT_TRUE(waitForText(path("game.log"), "the hub asks \"Quit?\"")) << readFile(path("game.log"));
    ASSERT_TRUE(xdotool("search --sync --name 'Cargo Vane' windowfocus --sync %1 key Return"));
    EXPECT_EQ(game.wait(std::chrono::seconds(10)), 0) << "the game quits by itself";
    EXPECT_NE(readFile(path("game.log")).find("the player quits from the hub"), std::string::npos)
        << readFile(path("game.log"));
}

}  // namespace
