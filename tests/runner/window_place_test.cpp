// The window's kept place: read back as written, refused whole when the file is damaged, and
// fitted to the displays of the day so that it never opens out of the player's reach.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "app/window_place.h"
#include "game_binary.h"

namespace {

// Each test hands the window code a file or a rectangle of its own and looks only at what comes
// back. Here the four numbers all differ and the two flags are opposite, so a swapped key shows
// up. The negative x and the y of 1100 must also come back as they are, since reading does not fit
// the place to a display; ontoDisplays does that separately.
TEST(WindowPlace, IsReadBackAsWritten) {
    const std::string path = testTempPath("window.conf");
    const WindowPlace written{{-40, 1100, 900, 600}, true, false};
    ASSERT_TRUE(writeWindowPlace(path, written));
    std::string problem;
    const std::optional<WindowPlace> read = readWindowPlace(path, problem);
    ASSERT_TRUE(read) << problem;
    EXPECT_EQ(read->rect.x, -40);
    EXPECT_EQ(read->rect.y, 1100);
    EXPECT_EQ(read->rect.width, 900);
    EXPECT_EQ(read->rect.height, 600);
    EXPECT_TRUE(read->fullscreen);
    EXPECT_FALSE(read->maximized);
}

// Two ways to fail: the parent path is a plain file, so no folder can be made under it, and the
// target itself is a folder. The inner folder keeps that target from being empty, so
// std::filesystem::remove could not clear it away either.
TEST(WindowPlace, AFolderThatCannotBeMadeIsAFailedWrite) {
    const std::string file = testTempPath("plain_file");
    std::ofstream(file) << "not a folder";
    EXPECT_FALSE(writeWindowPlace(file + "/cargovane/window.conf", WindowPlace{}));
    const std::string folder = testTempPath("folder");
    std::filesystem::create_directories(folder + "/inside");
    EXPECT_FALSE(writeWindowPlace(folder, WindowPlace{})) << "a folder in the file's place";
}

// A missing file, as on a first start, gives no place but leaves the problem text empty; this is
// what tells it apart from a damaged file.
TEST(WindowPlace, NoFileIsNoPlaceAndNoProblem) {
    std::string problem;
    EXPECT_FALSE(readWindowPlace(testTempPath("none.conf"), problem));
    EXPECT_EQ(problem, "");
}

TEST(WindowPlace, ADamagedFileIsRefusedWhole) {
    const char* good = "x=10\ny=20\nwidth=800\nheight=600\nfullscreen=false\nmaximized=false\n";
    // The two cases built on the good text keep all six keys and are spoiled only by the added
    // line. The doubled x has six lines like the good file but lacks maximized, so counting lines
    // is not enough to refuse it. The noise needs its explicit length of 7, because a string built
    // from the bare literal would stop at the first zero byte.
    const std::pair<const char*, std::string> cases[] = {
        {"a key missing", "x=10\ny=20\nwidth=800\nheight=600\nfullscreen=false\n"},
        {"a key twice for one missing", "x=10\ny=20\nwidth=800\nheight=600\nfullscreen=false\nx=11\n"},
        {"a word for a number", std::string(good) + "width=wide\n"},
        {"no size", "x=10\ny=20\nwidth=0\nheight=600\nfullscreen=false\nmaximized=false\n"},
        {"far off any desktop", "x=99999999\ny=20\nwidth=800\nheight=600\nfullscreen=false\nmaximized=false\n"},
        {"a flag that is neither", "x=10\ny=20\nwidth=800\nheight=600\nfullscreen=yes\nmaximized=false\n"},
        {"a line without a value", std::string(good) + "garbage\n"},
        {"cut short", "x=10\ny=2"},
        {"binary noise", std::string("\177ELF\0\0\1", 7)},
    };
    for (const auto& [what, text] : cases) {
        const std::string path = testTempPath("window.conf");
        std::ofstream(path, std::ios::binary) << text;
        std::string problem;
        EXPECT_FALSE(readWindowPlace(path, problem)) << what;
        EXPECT_NE(problem.find("unreadable"), std::string::npos) << what;
    }
    // On POSIX systems a folder can open for reading and fail only at the first read, so it must
    // be reported as unreadable and not pass for a missing file.
    const std::string folder = testTempPath("folder");
    std::filesystem::create_directories(folder);
    std::string problem;
    EXPECT_FALSE(readWindowPlace(folder, problem)) << "a folder";
    EXPECT_NE(problem.find("unreadable"), std::string::npos) << "a folder";
}

TEST(WindowPlace, FitsTheDisplaysOfTheDay) {
    // Two displays side by side: 1920 x 1080 and, to its right, 1280 x 1024.
    const std::vector<DesktopRect> displays{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* what;
        DesktopRect kept, opened;
    };
    // A kept place stands if enough of its top strip lies on a display: from x -1100 a width of
    // 1280 leaves 180 pixels showing, from -1200 only 80, which is too little. A refused place is
    // centred on the first display, as in (1920 - 1280) / 2 = 320 and (1080 - 800) / 2 = 140. Size
    // is corrected apart from position: the oversized window shrinks to the second display's 1280
    // x 1024 and stays at x 2000, and the tiny one grows to 320 x 200.
    const Case cases[] = {
        {"on the first display", {100, 80, 1280, 800}, {100, 80, 1280, 800}},
        {"on the second display", {2000, 100, 1000, 700}, {2000, 100, 1000, 700}},
        {"across both", {1500, 100, 1000, 700}, {1500, 100, 1000, 700}},
        {"mostly off, its top strip in reach", {-1100, 1000, 1280, 800}, {-1100, 1000, 1280, 800}},
        {"too little of its top strip on a display", {-1200, 1000, 1280, 800}, {320, 140, 1280, 800}},
        {"right of every display", {4000, 100, 800, 600}, {560, 240, 800, 600}},
        {"its title bar above every display", {100, -300, 800, 320}, {560, 380, 800, 320}},
        {"its top below the second display's bottom", {2000, 1050, 800, 600}, {560, 240, 800, 600}},
        {"larger than its display", {2000, 0, 2560, 1440}, {2000, 0, 1280, 1024}},
        {"tiny", {100, 100, 20, 10}, {100, 100, 320, 200}},
    };
    for (const Case& c : cases) {
        const WindowPlace opened = ontoDisplays({c.kept, false, false}, displays);
        EXPECT_EQ(opened.rect.x, c.opened.x) << c.what;
        EXPECT_EQ(opened.rect.y, c.opened.y) << c.what;
        EXPECT_EQ(opened.rect.width, c.opened.width) << c.what;
        EXPECT_EQ(opened.rect.height, c.opened.height) << c.what;
    }
}

}  // namespace
