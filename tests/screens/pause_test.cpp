// The pause overlay of the level scenes, on LEVEL1 as the game ships it.
#include "controls/PlayAreaGUIContr.h"
#include "controls/Sound_RS.h"
#include "engine/audio/audio_source.h"
#include "screens/pausescreen.h"
#include "screens/screen_fixture.h"
#include "state/selectlevel.h"
#include "truck/JControlledCar.h"
#include "truck/newsmoothfollow.h"

namespace {

class PauseTest : public ScreenTest {
protected:
    // Opens LEVEL1's content as the level scene name, presses Start and pauses after a second.
    void pausedRun(const std::string& name = "LEVEL1") {
        if (name != "LEVEL1") engine.scenes().addScene(name, fileText(CV_CONTENT_DIR "/scenes/LEVEL1.yaml"));
        open(name);
        selectlevel::armLevel(1);
        seconds(0.5f);
        play("at 0 tap 634 167\nat 1 tap-object pause\n");
        seconds(1.2f);
        ASSERT_TRUE(JControlledCar::ispaused);
        ASSERT_EQ(engine.clock().timeScale(), 0);
        ASSERT_EQ(cv::AudioSource::listenerVolume(), 0);
    }
};

TEST_F(PauseTest, CloseResumesTheClockTheControlsAndTheSoundAsSwitched) {
    for (bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "muted");
        pausedRun();
        Sound_RS::Sound = soundOn;
        const int left = newsmoothfollow::qvtotalTime;
        seconds(5);
        EXPECT_EQ(newsmoothfollow::qvtotalTime, left);
        tapOn("close");
        EXPECT_EQ(engine.clock().timeScale(), 1);
        EXPECT_EQ(cv::AudioSource::listenerVolume(), soundOn ? 1 : 0);
        EXPECT_FALSE(object("pausescreen")->activeSelf());
        EXPECT_FALSE(JControlledCar::ispaused);
        EXPECT_TRUE(object("NewPlayareabtns")->activeSelf());
        EXPECT_FALSE(PlayAreaGUIContr::myScript->Is_Paused);
        seconds(3);
        EXPECT_LT(newsmoothfollow::qvtotalTime, left);  // the clock runs again
        EXPECT_EQ(scene(), "LEVEL1");
    }
}

TEST_F(PauseTest, ASecondPauseShowsTheButtonsAsTheFirstSizedThem) {
    pausedRun();
    const cv::vec4 first = element("retry").pixelInset;
    EXPECT_EQ(first, cv::vec4(1280 / 1.62f, 1280 / 5.0f, 110, 110));
    tapOn("close");
    seconds(1);
    tapOn("pause");
    EXPECT_TRUE(object("pausescreen")->activeSelf());
    EXPECT_EQ(element("retry").pixelInset, first);
}

TEST_F(PauseTest, RestartReloadsTheSameLevelDirectlyWithItsGoodsAndTime) {
    pausedRun("LEVEL7");
    selectlevel::goodscount = 2;
    tapOn("retry");
    EXPECT_EQ(scene(), "LEVEL7");
    EXPECT_EQ(selectlevel::goodscount, 8);
    EXPECT_EQ(selectlevel::qvmaxtime, 200);
    EXPECT_EQ(selectlevel::qvcurrentlevel, 7);
    EXPECT_EQ(engine.clock().timeScale(), 1);
    EXPECT_FALSE(JControlledCar::ispaused);
    EXPECT_FALSE(cv::Log::contains("cannot open scene"));
}

TEST_F(PauseTest, HomeLeavesForTheMenuAtNormalSpeed) {
    pausedRun();
    Sound_RS::Sound = true;
    tapOn("mgames");
    EXPECT_TRUE(cv::Log::contains("Moregames"));
    EXPECT_EQ(scene(), "LEVEL1");
    tapOn("home");
    EXPECT_EQ(scene(), "menu");
    EXPECT_EQ(engine.clock().timeScale(), 1);
    EXPECT_EQ(cv::AudioSource::listenerVolume(), 1);
    EXPECT_FALSE(JControlledCar::ispaused);
}

} // namespace
