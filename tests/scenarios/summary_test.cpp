// --summary: one line on a headless run, as tools/play.sh shows it at the end of its demo.
#include <fstream>

#include "game_binary.h"

namespace {

TEST(RunSummary, OneLineTellsTheLevelItsResultTimeAndGoods) {
    const std::string hold = testTempPath("hold.scenario"), start = testTempPath("start.scenario");
    std::ofstream(hold) << "at 0.5 tap 634 167\nat 1 tap-object GDrivee\nat 30 quit\n";
    std::ofstream(start) << "at 0.5 tap 634 167\n";
    // The log goes to /dev/null and the output is compared whole, so anything printed beside the
    // summary line fails the test. The trailing space separates the arguments added per case.
    const std::string level1 =
        "--headless --prefs :memory: --log /dev/null --summary --scene LEVEL1 --set selectlevel.goodscount=3 ";
    struct Case {
        std::string args, line;
    };
    // The last case presses Start at 0.5 s and stops at 3 s, so some 2.5 s of play read as 0:02.
    const Case cases[] = {
        {"--autopilot", "Level 1 completed in 0:31 with 3 of 3 goods on the truck.\n"},
        {"--input " + hold, "Level 1 failed after 0:12 (the truck left the road) with 2 of 3 goods on the truck.\n"},
        {"--seconds 3 --input " + start, "Level 1 still on the road after 0:02 with 3 of 3 goods on the truck.\n"},
    };
    for (const Case& c : cases) {
        const GameRun r = runGame(level1 + c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.line) << c.args;
    }
    // Without a level the line names the screen instead; 30 frames at 60 a second make the 0.5 s.
    const GameRun menu = runGame("--headless --prefs :memory: --log /dev/null --summary --scene menu --frames 30");
    EXPECT_EQ(menu.out, "Ran 0.5 s headless, ending on the screen \"menu\".\n");
}

}  // namespace
