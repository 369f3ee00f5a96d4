// A player in a real window: the game started as a player starts it, clicked with xdotool
// from the hub to level 1 (Levels box, the marker of level 1, the truck in front).
#include <filesystem>
#include <gtest/gtest.h>

#include "window/game_process.h"
#include "window/xvfb.h"

namespace fs = std::filesystem;

namespace {

// The value of one "NAME = VALUE" line of --dump.
std::string dumped(const std::string& out, const std::string& name) {
    const size_t at = out.find(name + " = ");
    if (at == std::string::npos) return "(not dumped)";
    const size_t from = at + name.size() + 3;
    return out.substr(from, out.find('\n', from) - from);
}

TEST(WindowFlow, ClicksFromTheHubToLevelOne) {
    if (!Xvfb::installed("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    Xvfb xvfb;
    ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
    const fs::path dir = fs::temp_directory_path() / ("cv_window_flow_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string log = (dir / "game.log").string(), out = (dir / "game.out").string();
    GameProcess game(xvfb.display(), "--screen 640x400 --prefs :memory: --dump --log '" + log + "' >'" + out + "'");
    ASSERT_TRUE(waitForText(log, "first frame drawn")) << readFile(log);

    // Window pixels from the top-left corner, each click after the screen it aims at has
    // settled: the hub's Levels box, the marker of level 1, the truck in the showroom.
    struct Click {
        int x, y;
        int waitMs;
    };
    const Click clicks[] = {{200, 135, 6000}, {220, 200, 4000}, {320, 190, 4000}};
    for (const Click& c : clicks) {
        std::this_thread::sleep_for(std::chrono::milliseconds(c.waitMs));
        const std::string click = "DISPLAY=" + xvfb.display() +
                                  " timeout 20 xdotool search --sync --name 'Cargo Vane' mousemove --window %1 " +
                                  std::to_string(c.x) + " " + std::to_string(c.y) + " click 1";
        ASSERT_EQ(std::system(click.c_str()), 0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    game.signal(SIGTERM);
    ASSERT_EQ(game.wait(), 0) << readFile(log);
    const std::string dump = readFile(out);
    EXPECT_EQ(dumped(dump, "scene"), "LEVEL1") << readFile(log);
    EXPECT_EQ(dumped(dump, "SelectCar.selectedbike"), "truck1_CVNew");
    EXPECT_EQ(dumped(dump, "selectlevel.qvlevelname"), "LEVEL1");
    const std::string lines = readFile(log);
    for (const char* scene : {"hub", "levelselectionpage", "TruckSelection", "LEVEL1"})
        EXPECT_NE(lines.find("scene \"" + std::string(scene) + "\" first drawn "), std::string::npos) << scene;
    fs::remove_all(dir);
}

}  // namespace
