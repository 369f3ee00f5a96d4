// The pause overlay of the level scenes, on LEVEL1 as the game ships it.
#include "controls/PlayAreaGUIContr.h"
#include "controls/Sound_RS.h"
#include "controls/changetexture.h"
#include "controls/multitouch.h"
#include "engine/gui/gui_system.h"
#include "engine/audio/audio_source.h"
#include "screens/pausescreen.h"
#include "screens/screen_fixture.h"
#include "state/selectlevel.h"
#include "truck/JControlledCar.h"
#include "truck/newsmoothfollow.h"

namespace {

// Each test starts from a run already paused through the real pause button, then taps the
// overlay's own buttons and checks the clock scale, listener volume, paused flag and scene they
// leave behind. The state lives in statics shared by all the tests, so a test sets the values it
// depends on after pausedRun() returns.
class PauseTest : public ScreenTest {
protected:
    // Opens LEVEL1's content as the level scene name, presses Start and pauses after a second.
    void pausedRun(const std::string& name = "LEVEL1") {
        // Another name gets LEVEL1's content registered under it before open(), which looks the
        // scene up by name.
        if (name != "LEVEL1") engine.scenes().addScene(name, fileText(CV_CONTENT_DIR "/scenes/LEVEL1.yaml"));
        open(name);
        // Arming loads the goods; with none, the goods rule would put the fail page over the
        // controls.
        selectlevel::armLevel(1);
        seconds(0.5f);
        play("at 0 tap 634 167\nat 1 tap-object pause\n");
        // Runs 0.2 s past the scripted tap on pause at 1 s, so the overlay is up when the asserts
        // read the state.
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
        // Switched while the volume is already 0, so the volume after close must come from the
        // switch as it stands then, not from a value saved at the pause.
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
        // The remaining time is compared as a whole number, so the run needs more than a second to
        // show a drop.
        seconds(3);
        EXPECT_LT(newsmoothfollow::qvtotalTime, left);  // the clock runs again
        EXPECT_EQ(scene(), "LEVEL1");
    }
}

TEST_F(PauseTest, ASecondPauseShowsTheButtonsAsTheFirstSizedThem) {
    pausedRun();
    const cv::vec4 first = element("retry").pixelInset;
    // At 1280 wide the inset is about 790 across and 256 up, both taken from the width, and 110
    // pixels square.
    EXPECT_EQ(first, cv::vec4(1280 / 1.62f, 1280 / 5.0f, 110, 110));
    tapOn("close");
    seconds(1);
    tapOn("pause");
    EXPECT_TRUE(object("pausescreen")->activeSelf());
    EXPECT_EQ(element("retry").pixelInset, first);
}

TEST_F(PauseTest, RestartReloadsTheSameLevelDirectlyWithItsGoodsAndTime) {
    pausedRun("LEVEL7");
    // A count unlike the expected 8 shows that the restart refills the goods. Likewise pausedRun()
    // armed level 1, so the 7 below can only come from the restart.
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
    // Leaving for the menu must bring the volume back to 1, which holds only with the sound
    // switched on.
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

// The panel and its buttons are drawn over every element of the level where they meet, at
// every aspect, and no control under the panel takes a tap or a drag.
TEST_F(PauseTest, ThePanelIsDrawnOverTheLevelAndTakesTheTapsOfWhatItCovers) {
    for (const cv::ScreenSize size :
         {cv::ScreenSize{1280, 800}, cv::ScreenSize{1024, 768}, cv::ScreenSize{1680, 720}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        engine.screen() = size;
        pausedRun();
        const cv::GuiTexture& panel = element("pausescreen");
        const cv::ScreenRect p = panel.screenRect();
        // Strict comparisons: rectangles that only share an edge do not meet.
        const auto meets = [&p](const cv::ScreenRect& r) {
            return r.left < p.left + p.width && p.left < r.left + r.width && r.bottom < p.bottom + p.height &&
                   p.bottom < r.bottom + r.height;
        };
        bool panelDrawn = false;
        for (const cv::GuiTexture* e : cv::GuiSystem::current()->elementsInDrawOrder()) {
            if (e == &panel) panelDrawn = true;
            // Elements drawn before the panel may lie under it; from the panel on, only its direct
            // children may cover it.
            const bool ofThePanel = e == &panel || e->transform().parent() == &panel.transform();
            if (panelDrawn && !ofThePanel) {
                EXPECT_FALSE(meets(e->screenRect())) << e->gameObject().name() << " over the panel";
            }
        }
        for (const cv::GuiDrawCommand& c : cv::GuiSystem::current()->drawList())
            if (c.kind == cv::GuiDrawKind::Button) {
                // Draw commands measure y down from the top, screen rectangles up from the bottom:
                // at height 800, y 100 with height 50 gives bottom 650.
                const cv::ScreenRect r{c.rect.x, static_cast<float>(size.height) - c.rect.y - c.rect.height,
                                       c.rect.width, c.rect.height};
                EXPECT_FALSE(meets(r)) << "a button of the GUI pass over the panel";
            }
    }
    // At 16:10 the gear lever's slot and the straight-ahead button stand partly under the panel.
    engine.screen() = {1280, 800};
    pausedRun();
    // A state that a tap on the straight-ahead button would change, so an unchanged left flag
    // proves the tap was not taken.
    multitouch::left = true;
    multitouch::direct = false;
    const cv::ScreenRect slot = element("gearset").screenRect(), straight = element("Direct").screenRect();
    const cv::ScreenRect p = element("pausescreen").screenRect();
    // Both points lie 10 pixels above the panel's lower edge. The drag goes 8 down and ends 2
    // above it, so it stays under the panel throughout.
    const cv::vec2 underSlot{slot.left + slot.width / 2, p.bottom + 10},
        underStraight{straight.left + straight.width - 5, p.bottom + 10};
    ASSERT_TRUE(slot.contains(underSlot) && straight.contains(underStraight));
    const auto at = [](cv::vec2 v) { return std::to_string(v.x) + " " + std::to_string(v.y); };
    play("at 0 touch 1 begin " + at(underSlot) + "\nat 0.1 touch 1 move " + at(underSlot - cv::vec2(0, 8)) +
         "\nat 0.2 touch 1 end " + at(underSlot - cv::vec2(0, 8)) + "\nat 0.3 tap " + at(underStraight) + "\n");
    seconds(0.5f);
    EXPECT_FALSE(changetexture::swipegear) << "the lever did not move";
    EXPECT_TRUE(multitouch::left) << "the straight-ahead button took no tap";
    tapOn("close");
    // The same point as before, so the panel alone accounts for the earlier tap having no effect.
    play("at 0 tap " + at(underStraight) + "\n");
    frames(2);
    EXPECT_TRUE(multitouch::direct) << "with the panel gone the button works again";
}

}  // namespace
