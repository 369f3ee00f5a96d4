// The level complete, level failed and game won screens on their own scenes, with the shared
// context set as a finished run leaves it.
#include <algorithm>

#include "engine/gui/gui_system.h"
#include "engine/prefs/pref_store.h"
#include "engine/services/test_services.h"
#include "screens/plain_game_won.h"
#include "screens/Levelcomplete.h"
#include "screens/gameWin.h"
#include "screens/levelfail.h"
#include "prefs/temp_dir.h"
#include "screens/screen_fixture.h"
#include "state/Loading.h"
#include "state/gameEnum.h"
#include "state/selectlevel.h"
#include "truck/JControlledCar.h"
#include "truck/newsmoothfollow.h"

namespace {

// Checks what the result screens do with a run that has ended. The tests put the run's figures
// into static fields and the preference store, open a scene by name, run frames, tap buttons, and
// then read the store, the log, the element positions and the drawn labels. The figures must be in
// place before the scene opens, because the score and the unlocked level are already stored when
// opening returns. Labels and sliding pictures need frames to run first. The static fields outlive
// a scene change, so they also show which level a button has set up next.
cv::PrefStore& store() { return cv::PrefStore::current(); }

// The labels of the last GUI pass.
std::vector<std::string> labels() {
    std::vector<std::string> out;
    // The draw list also holds commands of other kinds; the labels keep their drawing order, which
    // the comparisons below rely on.
    for (const cv::GuiDrawCommand& c : cv::GuiSystem::current()->drawList())
        if (c.kind == cv::GuiDrawKind::Label) out.push_back(c.text);
    return out;
}

class ResultScreenTest : public ScreenTest {
protected:
    // A finished run of level: seconds taken and goods delivered.
    void finishedRun(int level, float seconds, int goods) {
        // Only static fields are written here, so this has to come before open() for the screen to
        // rate the run. The level goes into both currentlevel and qvcurrentlevel, and the button
        // cases show the second one moving on when a next level is set up.
        JControlledCar::currentlevel = level;
        JControlledCar::timeseconds = seconds;
        selectlevel::goodscount = goods;
        selectlevel::qvcurrentlevel = level;
    }
};

TEST_F(ResultScreenTest, LevelCompleteRatesStoresAndShowsTheFiguresAfterTwoSeconds) {
    // 25 seconds earn gold: 500 for the level, 500 as time bonus and 100 for each of 3 goods, 1300
    // in all. With the 700 already stored the total is 2000, and finishing level 4 raises the
    // unlocked level from 3 to 5.
    finishedRun(4, 25, 3);
    store().setInt(gameEnum::Score, 700);
    store().setInt(gameEnum::LevelsUnlocked, 3);
    // The screen must set the scale back to 1 itself.
    engine.clock().setTimeScale(0);  // left stopped by the level
    open("levelcomplete");
    EXPECT_EQ(engine.clock().timeScale(), 1);
    EXPECT_EQ(store().getInt(gameEnum::Score), 2000);
    EXPECT_EQ(store().getInt(gameEnum::LevelsUnlocked), 5);
    EXPECT_EQ(Levelcomplete::levelscore, 500);
    EXPECT_EQ(Levelcomplete::unlocklevel, 5);
    EXPECT_TRUE(cv::Log::contains("GREAT.....SHOW 5 STARS"));

    // The two waits stand on either side of the two second mark, at 1.9 and 2.1 seconds, so
    // figures shown too early fail as well as figures shown too late.
    seconds(1.9f);
    EXPECT_TRUE(labels().empty());
    EXPECT_TRUE(cv::Log::contains("Score Pushing"));
    EXPECT_TRUE(cv::Log::contains("Ad_LvlCmplt_RunAction is Calling But You Dont Have Device!!!"));
    seconds(0.2f);
    // The 18 leading spaces are part of each label's text, so the comparison has to include them.
    const std::string gap(18, ' ');
    EXPECT_EQ(labels(), (std::vector<std::string>{gap + "500", gap + "500", gap + "300", gap + "2000"}));

    // Only the earned medal came in; the others stay where the scene put them.
    EXPECT_EQ(object("medalgold")->transform().position(), cv::vec3(0.6f, 0.48f, 1));
    // Positions are shares of the screen, so an x above 1 lies beyond its right edge.
    EXPECT_GT(object("medalsilver")->transform().position().x, 1);
    EXPECT_GT(object("medalbronze")->transform().position().x, 1);
    EXPECT_EQ(object("nextlevel")->transform().position().x, 0.527f);
}

TEST_F(ResultScreenTest, LevelCompleteFiguresKeepTheirCellsOnTheBoardAtEveryAspect) {
    // Where each figure and its size lie on the board, in shares of the board's width and height.
    auto onBoard = [&](cv::ScreenSize size) {
        // The size is set before the scene opens, so the screen is laid out and drawn for it from
        // its first frame.
        engine.screen() = size;
        finishedRun(4, 25, 3);
        open("levelcomplete");
        seconds(2.2f);
        const cv::ScreenRect board = element("lcbox").screenRect();
        // Screen rectangles measure from the bottom edge and GUI rectangles from the top, so the
        // board's top is converted before a label's y is compared with it.
        const float top = static_cast<float>(size.height) - board.bottom - board.height;  // from the screen's top
        std::vector<float> out;
        // Each label adds three numbers: x, y and font size. Dividing by the board's own size
        // makes them comparable between screens.
        for (const cv::GuiDrawCommand& c : cv::GuiSystem::current()->drawList())
            if (c.kind == cv::GuiDrawKind::Label)
                out.insert(out.end(), {(c.rect.x - board.left) / board.width, (c.rect.y - top) / board.height,
                                       static_cast<float>(c.style.fontSize) / board.width});
        return out;
    };
    const std::vector<float> design = onBoard({1280, 800});
    // Four figures with three numbers each. The check stops the test here, since with no labels
    // the loops below would compare nothing and pass.
    ASSERT_EQ(design.size(), 12u);
    for (cv::ScreenSize size : {cv::ScreenSize{1024, 768}, cv::ScreenSize{1280, 720}, cv::ScreenSize{1680, 720}}) {
        const std::vector<float> seen = onBoard(size);
        ASSERT_EQ(seen.size(), design.size());
        // Index i / 3 names the figure in the message: 0 to 2 belong to the first label, 3 to 5 to
        // the second.
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_NEAR(seen[i], design[i], 0.005f) << size.width << "x" << size.height << ", figure " << i / 3;
    }
}

TEST_F(ResultScreenTest, LevelCompleteAndLevelFailedShowALoadedAdvertFirstAndGoOnWithout) {
    for (bool loaded : {true, false}) {
        for (const char* screen : {"levelcomplete", "levelfail"}) {
            SCOPED_TRACE(std::string(screen) + (loaded ? " with an advert loaded" : " without an advert"));
            // Fresh services for each round give a fresh record, so the counts below cover one
            // opening only.
            const auto record = cv::installTestServices({0.0, loaded});
            cv::installedTestAdverts()->initialise([] {});
            finishedRun(4, 25, 3);
            open(screen);
            const std::vector<std::string>& calls = record->calls();
            EXPECT_EQ(std::count(calls.begin(), calls.end(), "adverts.show"), loaded ? 1 : 0);
            // The last call tells the two paths apart: with an advert the screen goes on from
            // isLoaded to show, without one it stops after asking.
            EXPECT_EQ(calls.back(), loaded ? "adverts.show" : "adverts.isLoaded");
            seconds(2);
            EXPECT_EQ(scene(), screen);
            tapOn("home");
            EXPECT_EQ(scene(), "menu");
        }
    }
    // The services are installed through a free function and not held by the fixture, so the test
    // replaces them with an empty set before it ends.
    cv::services::install({});
}

TEST_F(ResultScreenTest, TheStoredUnlockedLevelNeverGoesDown) {
    // Pairs of the level stored before and after finishing level 4, which unlocks 5. A stored 3 or
    // 0 rises to 5, while 5 and 9 stay as they are.
    const std::pair<int, int> cases[] = {{3, 5}, {5, 5}, {9, 9}, {0, 5}};
    for (const auto& [before, after] : cases) {
        store().setInt(gameEnum::LevelsUnlocked, before);
        finishedRun(4, 60, 5);
        open("levelcomplete");
        EXPECT_EQ(store().getInt(gameEnum::LevelsUnlocked), after) << before;
    }
}

// Checks where each button leads and whether it sets up a level. A button that sets one up
// replaces goods, time and level name; the others must leave the values put in before the tap.
TEST_F(ResultScreenTest, LevelCompleteButtons) {
    struct Case {
        const char* button;
        int level;
        const char* scene;
        const char* loadingName;
        int goods, maxtime, qvcurrentlevel;
    };
    // Retry sets up the same level and nextlevel the one after it, so 9 leads to LEVEL10. From
    // level 10 on nextlevel opens the game won screen instead and sets nothing up, which is why 5
    // goods and 120 seconds remain in those rows.
    const Case cases[] = {
        {"home", 4, "menu", "", 5, 120, 4},
        {"retry", 4, "Loading", "LEVEL4", 14, 200, 4},
        {"nextlevel", 3, "TruckSelection", "LEVEL4", 14, 200, 4},
        {"nextlevel", 9, "TruckSelection", "LEVEL10", 26, 200, 10},
        {"nextlevel", 10, "Gamewin", "", 5, 120, 10},
        {"nextlevel", 14, "Gamewin", "", 5, 120, 14},
        {"mgames", 4, "levelcomplete", "", 5, 120, 4},
        {"google", 4, "levelcomplete", "", 5, 120, 4},
        {"Btn_Fb", 4, "levelcomplete", "", 5, 120, 4},
    };
    for (const Case& c : cases) {
        finishedRun(c.level, 60, 5);
        // Starting values that differ from what the set-up levels give (14 goods and 200 seconds
        // for level 4), so an untouched field can be told from a written one. They are put back
        // for each case because the fields are static.
        selectlevel::qvmaxtime = 120;
        selectlevel::qvlevelname.reset();
        Loading::levelName = "";
        open("levelcomplete");
        seconds(1.5f);  // the buttons have slid in
        tapOn(c.button);
        SCOPED_TRACE(std::string(c.button) + " after level " + std::to_string(c.level));
        EXPECT_EQ(scene(), c.scene);
        EXPECT_EQ(Loading::levelName, c.loadingName);
        EXPECT_EQ(selectlevel::goodscount, c.goods);
        EXPECT_EQ(selectlevel::qvmaxtime, c.maxtime);
        EXPECT_EQ(selectlevel::qvcurrentlevel, c.qvcurrentlevel);
        // The level name was reset above, so on the way to truck selection it can only have come
        // from the button.
        if (std::string(c.scene) == "TruckSelection") {
            EXPECT_EQ(selectlevel::qvlevelname, c.loadingName);
        }
    }
    EXPECT_TRUE(cv::Log::contains("Btn Mg"));
    EXPECT_TRUE(cv::Log::contains("market://search?q=pub:Ferrowind Games"));
    EXPECT_TRUE(cv::Log::contains("Fb"));
}

TEST_F(ResultScreenTest, AResultScreenWithoutAPlayableLevelOffersHomeOnly) {
    // Both sides of the range 1 to 15, and a negative number.
    for (int level : {0, 16, -3}) {
        const std::pair<const char*, const char*> screens[] = {
            {"levelcomplete", "retry"}, {"Gamewin", "retry"}, {"levelfail", "replay"}};
        for (const auto& [screen, retry] : screens) {
            SCOPED_TRACE(std::string(screen) + " with level " + std::to_string(level));
            // Without this the message of an earlier round would satisfy the check below.
            cv::Log::clear();
            finishedRun(level, 25, 3);
            store().setInt(gameEnum::Score, 40);
            store().setInt(gameEnum::LevelsUnlocked, 2);
            open(screen);
            EXPECT_TRUE(cv::Log::contains("is not one of levels 1 to 15"));
            // The run of 25 seconds and 3 goods would be worth 1300 points on a valid level; here
            // neither the score nor the unlocked level may change.
            EXPECT_EQ(store().getInt(gameEnum::Score), 40);
            EXPECT_EQ(store().getInt(gameEnum::LevelsUnlocked), 2);
            seconds(2.5f);
            // The retry button is switched off, not just without effect, as there is no level to
            // set up.
            EXPECT_FALSE(object(retry)->activeSelf());
            // Home still leads home, and nothing else acts.
            play("at 0 tap " + std::to_string(element("home").screenRect().left + 1) + " " +
                 std::to_string(element("home").screenRect().bottom + 1) + "\n");
            frames(2);
            EXPECT_EQ(scene(), "menu");
            EXPECT_EQ(Loading::levelName, "");
        }
    }
}

// A file another program holds while the level ends: the screen shows the total from memory,
// and the points reach the file once it is free (here when the store ends).
TEST_F(ResultScreenTest, AStoreHeldByAnotherProgramShowsTheScoreInMemoryAndStoresItOnceFree) {
    TempDir dir;
    const std::string path = dir.file("progress.db");
    cv::PrefStore::setCurrent(cv::PrefStore::open(path));
    // Stored before the lock is taken, so the file is in use by the store before the other
    // connection claims it.
    store().setInt(gameEnum::Score, 700);
    // Another program holds the file locked for writing.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // An open exclusive transaction keeps other connections from writing the file until the
    // rollback below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    finishedRun(4, 25, 3);
    cv::Log::clear();
    open("levelcomplete");
    size_t errors = 0;
    for (const cv::LogLine& line : cv::Log::lines()) errors += line.level == cv::LogLevel::Error;
    EXPECT_EQ(errors, 0u);  // only what is still unstored at the end is reported
    // The store answers with 700 + 1300 although the file cannot be written at this moment.
    EXPECT_EQ(store().getInt(gameEnum::Score), 2000);
    EXPECT_EQ(store().getInt(gameEnum::LevelsUnlocked), 5);
    seconds(2.1f);
    EXPECT_EQ(labels().back(), std::string(18, ' ') + "2000");
    tapOn("home");
    EXPECT_EQ(scene(), "menu");
    // The lock has to go before the store ends, because ending it is the last chance for the held
    // values to reach the file.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    cv::PrefStore::setCurrent(nullptr);
    EXPECT_FALSE(cv::Log::contains("not stored"));
    // A newly opened store has nothing in memory from the run, so these values can only come from
    // the file.
    auto reopened = cv::PrefStore::open(path);
    EXPECT_EQ(reopened->getInt(gameEnum::Score), 2000);
    EXPECT_EQ(reopened->getInt(gameEnum::LevelsUnlocked), 5);
}

TEST_F(ResultScreenTest, TheFailCaptionFollowsTheOrderOfTheRules) {
    struct Case {
        int timeLeft, goods;
        bool noGoodsAtDestination;
        const char* caption;
        bool flagAfter;
    };
    // Running out of time wins over everything else and leaves the flag alone. With time left, the
    // flag and no goods give nogoods and clear the flag; the flag with goods on board gives
    // levelfailed and keeps it. Without the flag the caption is levelfailed, whatever the goods.
    const Case cases[] = {
        {0, 5, false, "timeup", false},  {0, 0, true, "timeup", true},         {40, 2, true, "levelfailed", true},
        {40, 0, true, "nogoods", false}, {40, 0, false, "levelfailed", false}, {40, 3, false, "levelfailed", false},
    };
    for (const Case& c : cases) {
        // A local copy, because chooseCaption takes the flag by reference and may clear it.
        bool flag = c.noGoodsAtDestination;
        EXPECT_EQ(levelfail::chooseCaption(c.timeLeft, c.goods, flag), c.caption) << c.timeLeft << " s, " << c.goods;
        EXPECT_EQ(flag, c.flagAfter) << c.timeLeft << " s, " << c.goods;
    }
}

TEST_F(ResultScreenTest, LevelFailedShowsItsCaptionAndReplaysTheLevelThatFailed) {
    // Time left, no goods and the flag set make the nogoods case of the table above, so opening
    // the screen also clears the flag.
    finishedRun(12, 70, 0);
    newsmoothfollow::qvtotalTime = 20;
    JControlledCar::finshpointnogoods = true;
    engine.clock().setTimeScale(0);
    open("levelfail");
    EXPECT_EQ(engine.clock().timeScale(), 1);
    EXPECT_FALSE(JControlledCar::finshpointnogoods);
    seconds(2);
    EXPECT_EQ(element("nogoods").color.w, 1);
    EXPECT_EQ(object("nogoods")->transform().position(), cv::vec3(0.31f, 0.5f, 0));
    // Captions are told apart by their alpha: the chosen one is fully visible and this one stays
    // at 0.
    EXPECT_EQ(element("levelfailed").color.w, 0);
    EXPECT_EQ(object("glassbreak")->transform().position(), cv::vec3(0.24f, 0.25f, 1.5f));
    EXPECT_TRUE(cv::Log::contains("Ad_LeveFail_RunAction is Calling But You Dont Have Device!!!"));

    tapOn("mgames");
    EXPECT_TRUE(cv::Log::contains("Mg"));
    EXPECT_EQ(scene(), "levelfail");
    tapOn("replay");
    EXPECT_EQ(scene(), "Loading");
    EXPECT_EQ(Loading::levelName, "LEVEL12");
    // The failed run left 0 goods, so 8 goods and 90 seconds show that replay set level 12 up
    // afresh.
    EXPECT_EQ(selectlevel::goodscount, 8);
    EXPECT_EQ(selectlevel::qvmaxtime, 90);

    open("levelfail");
    seconds(2);
    tapOn("home");
    EXPECT_EQ(scene(), "menu");
}

TEST_F(ResultScreenTest, TooFewGoodsAtTheDestinationEndLevelThreeOnLevelFailed) {
    // Level 1's road and its three crates played as level 3, which needs four.
    engine.scenes().addScene("LEVEL3", fileText(CV_CONTENT_DIR "/scenes/LEVEL1.yaml"));
    selectlevel::qvcurrentlevel = 3;
    selectlevel::goodscount = 3;
    newsmoothfollow::qvtotalTime = 0;
    open("LEVEL3");
    play(driveOf("level1_careful_drive.scenario"));
    // Leaves time for the drive to reach the end marker and for the change to the failed screen
    // that follows.
    seconds(40);
    EXPECT_EQ(scene(), "levelfail");
    EXPECT_TRUE(cv::Log::contains("3 goods, 4 needed"));
    EXPECT_TRUE(JControlledCar::finshpointnogoods);  // goods were left, so it stays set
    EXPECT_EQ(element("levelfailed").color.w, 1);
    EXPECT_EQ(element("nogoods").color.w, 0);
    tapOn("replay");
    EXPECT_EQ(scene(), "Loading");
    EXPECT_EQ(Loading::levelName, "LEVEL3");
    EXPECT_EQ(selectlevel::goodscount, 8);
}

TEST_F(ResultScreenTest, GameWonScoresTheLastLevelAndRetriesItByItsOtherName) {
    // 100 seconds earn silver: 200 + 200 + 18 goods at 100 each make 2200, which takes the stored
    // 5000 to 7200. The unlocked level rises to 16, one past the last playable level.
    finishedRun(15, 100, 18);
    store().setInt(gameEnum::Score, 5000);
    store().setInt(gameEnum::LevelsUnlocked, 15);
    open("Gamewin");
    EXPECT_EQ(store().getInt(gameEnum::Score), 7200);
    EXPECT_EQ(store().getInt(gameEnum::LevelsUnlocked), 16);
    EXPECT_TRUE(cv::Log::contains("On ShowRating Fun"));
    EXPECT_TRUE(cv::Log::contains("time100"));
    frames(1);
    EXPECT_EQ(labels(), (std::vector<std::string>{"Score: 7200"}));
    seconds(2);
    // Silver brings in the two star picture, while the one star picture must not reach the same
    // height.
    EXPECT_EQ(object("2star")->transform().position().y, 0.5f);
    EXPECT_NE(object("1star")->transform().position().y, 0.5f);
    EXPECT_EQ(element("BG").color.w, 1);

    tapOn("rateUs");
    // The second tap must not open the store page again, so exactly one matching line is expected
    // in the log.
    tapOn("rateUs");
    size_t opened = 0;
    for (const cv::LogLine& line : cv::Log::lines())
        if (line.text.find("market://details?id=com.velquin.cargovane") != std::string::npos) ++opened;
    EXPECT_EQ(opened, 1u);
    // Tapped in their right parts: the home button covers the left of the achievements.
    for (const char* inert : {"mgames", "fb", "lBorad", "google", "Achievements"}) {
        const cv::ScreenRect r = element(inert).screenRect();
        play("at 0 tap " + std::to_string(r.left + 0.8f * r.width) + " " + std::to_string(r.bottom + r.height / 2) +
             "\n");
        frames(2);
        EXPECT_EQ(scene(), "Gamewin") << inert;
    }
    gameWin* screen = engine.world().findObjectOfType<gameWin>();
    // Checked before the event, so the later match shows that the event changed the picture.
    EXPECT_NE(element("google").texture, screen->GsignedIn);
    screen->authenticationSucceededEvent("player");
    EXPECT_TRUE(cv::Log::contains("authenticationSucceededEvent: player"));
    EXPECT_EQ(element("google").texture, screen->GsignedIn);

    tapOn("retry");
    EXPECT_EQ(scene(), "Loading");
    // This name is written Level15, not LEVEL15 as elsewhere, so the retry works only if scene
    // names are found whatever their case. The two checks below show that for level 1.
    EXPECT_EQ(Loading::levelName, "Level15");
    EXPECT_EQ(selectlevel::goodscount, 20);
    EXPECT_EQ(selectlevel::qvmaxtime, 360);
    EXPECT_EQ(engine.scenes().resolve("Level1"), engine.scenes().resolve("LEVEL1"));
    // Makes sure that the equality above is not just two failed lookups.
    EXPECT_TRUE(engine.scenes().resolve("Level1"));

    open("GameWin");
    seconds(2);
    tapOn("home");
    EXPECT_EQ(scene(), "menu");
}

TEST_F(ResultScreenTest, AfterLevelsTenToFourteenTheGameWonScreenDoesNotScoreTheRunAgain) {
    // 50 seconds and 8 goods are silver: 200 + 200 + 800 = 1200 from an empty store.
    finishedRun(12, 50, 8);
    open("levelcomplete");
    const int afterLevel = store().getInt(gameEnum::Score);
    EXPECT_EQ(afterLevel, 1200);
    seconds(1.5f);
    tapOn("nextlevel");
    EXPECT_EQ(scene(), "Gamewin");
    // Scoring the same run a second time would give 2400 here.
    EXPECT_EQ(store().getInt(gameEnum::Score), afterLevel);
    frames(1);
    EXPECT_EQ(labels(), (std::vector<std::string>{"Score: 1200"}));

    // The next game won screen reached from a level scores its run.
    finishedRun(15, 20, 15);
    open("Gamewin");
    EXPECT_EQ(store().getInt(gameEnum::Score), afterLevel + 2500);
}

TEST_F(ResultScreenTest, ThePlainGameWonScreenIsPageSizedAndLeadsHome) {
    // Set before the scene opens; the 10 by 10 insets written in the scene must be replaced by
    // sizes that suit this screen.
    engine.screen() = {2560, 1600};
    engine.scenes().addScene("plainwin", R"(objects:
  - name: screen
    components: [{type: GameWin, Btn_Home: Btn_Home, BG: BG}]
  - {name: BG, scale: [0, 0, 1], components: [{type: GuiTexture, texture: bgGameWon, pixelInset: [0, 0, 10, 10]}]}
  - {name: Btn_Home, position: [0.1, 0.1, 1], scale: [0, 0, 1], components: [{type: GuiTexture, texture: btnHome, pixelInset: [0, 0, 10, 10]}]}
)");
    open("plainwin");
    EXPECT_EQ(element("Btn_Home").pixelInset, cv::vec4(0, 0, 186, 192));
    // The background covers the whole screen, so its inset equals the screen size.
    EXPECT_EQ(element("BG").pixelInset, cv::vec4(0, 0, 2560, 1600));
    tapOn("BG");
    EXPECT_EQ(scene(), "plainwin");
    tapOn("Btn_Home");
    EXPECT_EQ(scene(), "menu");
}

}  // namespace
