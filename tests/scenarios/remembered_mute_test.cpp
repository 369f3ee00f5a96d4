// A mute chosen on the sound button holds after the game is closed and started again: the
// game binary run twice on one progress file.
#include <fstream>

#include "game_binary.h"

namespace {

GameRun game(const std::string& db, const std::string& args) {
    return runGame("--headless --prefs " + db + " --dump " + args);
}

TEST(RememberedMute, TheSoundButtonsChoiceHoldsAcrossRestarts) {
    const std::string db = testTempPath("progress.db"), scenario = testTempPath("mute.scenario");
    std::remove(db.c_str());
    std::ofstream(scenario) << "at 0.5 tap-object soundbtn\nat 0.6 quit\n";

    GameRun r = game(db, "--scene menu --frames 2");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dumpOf(r.out)["Sound_RS.Sound"], "true") << "nothing stored: the sound is on";

    r = game(db, "--scene LEVEL1 --input " + scenario);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dumpOf(r.out)["Sound_RS.Sound"], "false");
    EXPECT_EQ(dumpOf(r.out)["pref.SoundOn"], "0");

    for (const char* scene : {"menu", "LEVEL1"}) {  // before any sound button, and with one
        r = game(db, std::string("--scene ") + scene + " --frames 30");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(dumpOf(r.out)["Sound_RS.Sound"], "false") << scene;
    }

    r = game(db, "--scene LEVEL1 --input " + scenario);  // unmuted again
    r = game(db, "--scene LEVEL1 --frames 30");
    EXPECT_EQ(dumpOf(r.out)["Sound_RS.Sound"], "true");
    EXPECT_EQ(dumpOf(r.out)["pref.SoundOn"], "1");
}

}  // namespace
