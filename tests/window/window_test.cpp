// The real game in a real window on a private X server: what it draws, and how it quits.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <gtest/gtest.h>
#include <stb_image.h>

#include "engine/prefs/pref_store.h"
#include "window/game_process.h"
#include "window/xvfb.h"

namespace fs = std::filesystem;

namespace {

const std::string kFixtures = std::string(CV_TEST_DIR) + "/window/fixtures";

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Xvfb::installed()) GTEST_SKIP() << "Xvfb is not installed";
        xvfb_ = std::make_unique<Xvfb>();
        ASSERT_FALSE(xvfb_->display().empty()) << "Xvfb did not start";
        dir_ = fs::temp_directory_path() / ("cv_window_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::string gameArguments(const std::string& extra) const {
        return "--content '" + kFixtures + "' --scene WindowTest --log '" + path("game.log") + "' " + extra;
    }

    std::unique_ptr<Xvfb> xvfb_;
    fs::path dir_;
};

struct Rgb {
    int r, g, b;
};

// The picture's pixel at x, y counted from its top-left corner.
Rgb pixelAt(const unsigned char* pixels, int width, int x, int y) {
    const unsigned char* p =
        pixels + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return {p[0], p[1], p[2]};
}

// A colour range at a place of the picture, x and y counted from its top-left corner.
struct Expected {
    const char* what;
    int x, y;
    Rgb low, high;
};

void expectScreenshot(const std::string& file, int width, int height, std::initializer_list<Expected> table) {
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr) << "no screenshot";
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    for (const Expected& e : table) {
        if (e.x >= w || e.y >= h) continue;
        const Rgb p = pixelAt(pixels, w, e.x, e.y);
        EXPECT_TRUE(p.r >= e.low.r && p.r <= e.high.r && p.g >= e.low.g && p.g <= e.high.g && p.b >= e.low.b &&
                    p.b <= e.high.b)
            << e.what << " at " << e.x << "," << e.y << " is " << p.r << " " << p.g << " " << p.b;
    }
    stbi_image_free(pixels);
}

TEST_F(WindowTest, ScreenshotShowsTheSceneWithTheGuiOverIt) {
    GameProcess game(xvfb_->display(), gameArguments("--screen 320x200 --frames 3 --prefs :memory: --screenshot '" +
                                                     path("shot.png") + "'"));
    ASSERT_EQ(game.wait(), 0) << readFile(path("game.log"));
    // Where the fixture puts things: a red crate in the middle, green ground below a blue
    // sky, a white panel at the top left and a half-transparent yellow element in front of
    // its right half that reaches out over the sky.
    expectScreenshot(path("shot.png"), 320, 200,
                     {
                         {"crate", 160, 100, {150, 0, 0}, {255, 80, 80}},
                         {"sky", 300, 15, {30, 50, 190}, {75, 100, 255}},
                         {"ground", 20, 185, {0, 100, 0}, {80, 220, 80}},
                         {"panel", 30, 40, {250, 250, 250}, {255, 255, 255}},
                         {"yellow over the panel", 64, 40, {250, 250, 115}, {255, 255, 140}},
                         {"yellow over the sky", 100, 40, {140, 155, 105}, {165, 180, 125}},
                     });
}

TEST_F(WindowTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    GameProcess game(xvfb_->display(),
                     gameArguments("--screen 320x200 --frames 2 --prefs :memory: --screenshot /dev/full"));
    EXPECT_EQ(game.wait(), 1);
    EXPECT_NE(readFile(path("game.log")).find("cannot write the screenshot /dev/full: No space left on device"),
              std::string::npos)
        << readFile(path("game.log"));
}

TEST_F(WindowTest, ARealClickReachesTheGame) {
    if (!Xvfb::installed("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    GameProcess game(xvfb_->display(), gameArguments("--screen 320x200 --prefs :memory:"));
    ASSERT_TRUE(waitForText(path("game.log"), "first frame drawn")) << readFile(path("game.log"));
    EXPECT_EQ(readFile(path("game.log")).find("change gear"), std::string::npos);

    // The gear lever's slot spans 265..305 across and 20..73 up from the bottom of the
    // 320 x 200 window; xdotool counts from the window's top-left corner. Its search waits for
    // the window without end, so a window that never shows fails the test instead of hanging it.
    const std::string click =
        "DISPLAY=" + xvfb_->display() +
        " timeout 20 xdotool search --sync --name 'Cargo Vane' mousemove --window %1 285 150 click 1";
    ASSERT_EQ(std::system(click.c_str()), 0);
    EXPECT_TRUE(waitForText(path("game.log"), "change gear....", std::chrono::seconds(10)))
        << readFile(path("game.log"));
    game.signal(SIGTERM);
    EXPECT_EQ(game.wait(), 0);
}

// A portrait window of 320 x 480 shows a 320 x 240 box with black bars of 120 rows above and
// below it; the fixture's places are those of a 320 x 240 screen, 120 rows further down.
TEST_F(WindowTest, ATallWindowShowsTheGameInA4To3BoxBetweenBlackBars) {
    GameProcess game(xvfb_->display(), gameArguments("--screen 320x480 --frames 3 --prefs :memory: --screenshot '" +
                                                     path("shot.png") + "'"));
    ASSERT_EQ(game.wait(), 0) << readFile(path("game.log"));
    expectScreenshot(path("shot.png"), 320, 480,
                     {
                         {"bar above", 160, 60, {0, 0, 0}, {0, 0, 0}},
                         {"bar below", 160, 420, {0, 0, 0}, {0, 0, 0}},
                         {"last bar row above", 5, 119, {0, 0, 0}, {0, 0, 0}},
                         {"first bar row below", 5, 360, {0, 0, 0}, {0, 0, 0}},
                         {"sky", 300, 135, {30, 50, 190}, {75, 100, 255}},
                         {"crate", 160, 240, {150, 0, 0}, {255, 80, 80}},
                         {"panel", 30, 168, {250, 250, 250}, {255, 255, 255}},
                     });
}

TEST_F(WindowTest, AClickWhereATallWindowDrawsAControlReachesIt) {
    if (!Xvfb::installed("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    GameProcess game(xvfb_->display(), gameArguments("--screen 320x480 --prefs :memory:"));
    ASSERT_TRUE(waitForText(path("game.log"), "first frame drawn")) << readFile(path("game.log"));
    // In the 320 x 240 box the gear lever's slot spans 260..300 across and 24..77 up from the
    // box's bottom, which is 120 rows above the window's.
    const std::string xdotool =
        "DISPLAY=" + xvfb_->display() + " timeout 20 xdotool search --sync --name 'Cargo Vane' ";
    ASSERT_EQ(std::system((xdotool + "mousemove --window %1 285 309 click 1").c_str()), 0);
    EXPECT_TRUE(waitForText(path("game.log"), "change gear....", std::chrono::seconds(10)))
        << readFile(path("game.log"));
    game.signal(SIGTERM);
    EXPECT_EQ(game.wait(), 0);
}

TEST_F(WindowTest, InAWindowTheLogGoesToTheStateFolderAndTheTerminalShowsWarningsAndErrors) {
    setenv("XDG_STATE_HOME", path("state").c_str(), 1);
    // A folder as the progress file: an error line, and the run goes on in memory.
    GameProcess game(xvfb_->display(), "--content '" + kFixtures +
                                           "' --scene WindowTest --screen 320x200 --frames 3"
                                           " --prefs '" +
                                           path("") + "' 2>'" + path("terminal.txt") + "'");
    EXPECT_EQ(game.wait(), 0);
    unsetenv("XDG_STATE_HOME");
    const std::string log = readFile(path("state/cargovane/cargovane.log"));
    const std::string terminal = readFile(path("terminal.txt"));
    EXPECT_NE(log.find("first frame drawn"), std::string::npos) << log;
    EXPECT_EQ(terminal.find("first frame drawn"), std::string::npos) << terminal;
    EXPECT_NE(log.find("error: Cannot use progress file"), std::string::npos) << log;
    EXPECT_NE(terminal.find("error: Cannot use progress file"), std::string::npos) << terminal;
    for (const char* driverNoise : {"ALSA lib", "AL lib:"})
        EXPECT_EQ(terminal.find(driverNoise), std::string::npos) << terminal;
}

TEST_F(WindowTest, ClosingTheWindowQuitsCleanlyWithProgressKept) {
    // SDL turns SIGTERM into the same quit event as the window's close button.
    GameProcess game(xvfb_->display(),
                     gameArguments("--screen 320x200 --prefs '" + path("progress.db") + "' --pref Score=int:42"));
    ASSERT_TRUE(waitForText(path("game.log"), "first frame drawn")) << readFile(path("game.log"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    game.signal(SIGTERM);
    EXPECT_EQ(game.wait(), 0) << readFile(path("game.log"));
    EXPECT_NE(readFile(path("game.log")).find("the window was closed"), std::string::npos);
    auto store = cv::PrefStore::open(path("progress.db"));
    EXPECT_EQ(store->getInt("Score", 0), 42);
}

TEST(NoDisplay, TheGameRunsItsHeadlessDemo) {
    const std::string out = (fs::temp_directory_path() / ("cv_demo_" + std::to_string(getpid()))).string();
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR '" + std::string(CV_GAME_BINARY) +
                                "' --content '" + kFixtures + "' --prefs :memory: --frames 10 >'" + out + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << readFile(out);
    const std::string text = readFile(out);
    EXPECT_NE(text.find("no display; running the headless demo"), std::string::npos) << text;
    EXPECT_NE(text.find("Ran 0.2 s headless, ending on the screen \"WindowTest\"."), std::string::npos)
        << "the demo ends with one line on what it did";
    EXPECT_EQ(text.find("scene = "), std::string::npos) << "and not with the whole dump";
    EXPECT_EQ(text.rfind("cargovane: no display", 0), 0u) << "our line comes first, no display library's before it";
    fs::remove(out);
}

TEST_F(WindowTest, LeavingTheWindowAndComingBackRefreshesTheShownPlusOneButton) {
    if (!Xvfb::installed("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    std::ofstream(path("taps.scenario")) << "at 0.1 tap-object create\nat 0.3 tap-object show\n";
    GameProcess game(xvfb_->display(),
                     "--content '" + kFixtures + "' --scene PlusOne --log '" + path("game.log") +
                         "' --screen 320x200 --prefs :memory: --services test --seconds 20 --input '" +
                         path("taps.scenario") + "'");
    ASSERT_TRUE(waitForText(path("game.log"), "test service: plusone.show")) << readFile(path("game.log"));
    // The input focus goes to the game, to the root window and back, as when the player
    // switches away and returns.
    const std::string display = "DISPLAY=" + xvfb_->display() + " timeout 20 xdotool ";
    ASSERT_EQ(std::system((display + "search --sync --name 'Cargo Vane' windowfocus --sync %1").c_str()), 0);
    ASSERT_EQ(std::system((display + "search --maxdepth 0 --name '' windowfocus %1").c_str()), 0);
    ASSERT_TRUE(waitForText(path("game.log"), "the game went to the background")) << readFile(path("game.log"));
    EXPECT_EQ(readFile(path("game.log")).find("+1 buttons refreshed"), std::string::npos);
    ASSERT_EQ(std::system((display + "search --sync --name 'Cargo Vane' windowfocus %1").c_str()), 0);
    EXPECT_TRUE(waitForText(path("game.log"), "+1 buttons refreshed")) << readFile(path("game.log"));
    EXPECT_NE(readFile(path("game.log")).find("the game came back to the foreground"), std::string::npos);
    game.signal(SIGTERM);
    EXPECT_EQ(game.wait(), 0);
}

}  // namespace

// The real game's LEVEL1 in a window that the window system resizes to 800 x 600 while the
// level waits for Start; then the keys alone: Return presses Start, C the camera button (it
// logs whether the run is paused), Escape the pause button, C again. The camera button is
// pressed at its place for 800 x 600, so it is found only if the level laid itself out again.
TEST_F(WindowTest, AResizedLevelLaysItselfOutAgainAndTheKeysPressItsButtons) {
    if (!Xvfb::installed("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    GameProcess game(xvfb_->display(),
                     "--scene LEVEL1 --screen 1280x800 --prefs :memory: --log '" + path("game.log") + "'");
    ASSERT_TRUE(waitForText(path("game.log"), "first frame drawn", std::chrono::seconds(20)))
        << readFile(path("game.log"));
    const std::string xdotool =
        "DISPLAY=" + xvfb_->display() + " timeout 20 xdotool search --sync --name 'Cargo Vane' ";
    ASSERT_EQ(std::system((xdotool + "windowsize --sync %1 800 600").c_str()), 0);
    ASSERT_TRUE(waitForText(path("game.log"), "the screen is now 800 x 600", std::chrono::seconds(10)))
        << readFile(path("game.log"));
    const auto key = [&](const char* name) {
        ASSERT_EQ(std::system((xdotool + "windowfocus --sync %1 key " + name).c_str()), 0) << name;
    };
    key("Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    key("c");
    EXPECT_TRUE(waitForText(path("game.log"), "False========pauseeee", std::chrono::seconds(10)))
        << readFile(path("game.log"));
    key("Escape");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    key("c");
    EXPECT_TRUE(waitForText(path("game.log"), "True========pauseeee", std::chrono::seconds(10)))
        << readFile(path("game.log"));
    game.signal(SIGTERM);
    EXPECT_EQ(game.wait(), 0);
}
