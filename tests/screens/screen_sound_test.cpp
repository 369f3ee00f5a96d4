// What the player hears on the screens around the levels: the result screens after a real run
// as opened on their own, the menus' clicks and music. The mix is rendered through OpenAL
// Soft's loopback device, kept in step with the frames all along.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "controls/Sound_RS.h"
#include "engine/audio/openal/openal_backend.h"
#include "screen_fixture.h"

namespace {

constexpr int kRate = 44100;
constexpr int kFramesPerSecond = 60;

class ScreenSoundTest : public ScreenTest {
protected:
    ScreenSoundTest() {
        std::string error;
        // OpenAL picks its drivers once a process; the loopback device needs none of them.
        setenv("ALSOFT_DRIVERS", "null", 1);
        auto backend = cv::OpenAlBackend::openLoopback(kRate, error);
        if (!backend) {
            skipped_ = error;
            return;
        }
        mixer_ = backend.get();
        cv::AudioSource::setBackend(std::move(backend));
        engine.addSystem(std::make_unique<cv::SoundSystem>(*mixer_));
        Sound_RS::recallSound();  // as the game's start does
    }
    ~ScreenSoundTest() override { cv::AudioSource::setBackend(nullptr); }

    // Runs one frame and mixes its share of sound.
    void mixedFrame() {
        frames(1);
        mixer_->render(block_.data(), kRate / kFramesPerSecond);
    }
    // Frames with their sound until the scene is open (at most the limit).
    void mixUntil(const std::string& name, float limitSeconds) {
        for (int i = 0; i < limitSeconds * kFramesPerSecond && scene() != name; ++i) mixedFrame();
    }
    // The loudest sample of the next seconds of the mix, in dBFS.
    float peakDb(float seconds) {
        float peak = 1e-9f;
        for (int i = 0; i < seconds * kFramesPerSecond; ++i) {
            mixedFrame();
            for (float s : block_) peak = std::max(peak, std::fabs(s));
        }
        return 20 * std::log10(peak);
    }

    std::string skipped_;
    cv::OpenAlBackend* mixer_ = nullptr;
    std::vector<float> block_ = std::vector<float>(static_cast<size_t>(kRate / kFramesPerSecond) * 2);
};

// How each result screen is reached by a drive of level 1 and how it is opened on its own.
struct ResultRun {
    const char* screen;
    int level;        // the scene driven, LEVELn (level 1's road under that name)
    float timeLimit;  // seconds
};

TEST_F(ScreenSoundTest, EachResultScreenSoundsAfterADriveAsItDoesOnItsOwn) {
    if (!mixer_) GTEST_SKIP() << skipped_;
    const ResultRun runs[] = {
        {"levelcomplete", 1, 120},
        {"levelfail", 1, 20},  // the clock runs out on the way
        {"Gamewin", 15, 120},
    };
    for (const ResultRun& run : runs) {
        SCOPED_TRACE(run.screen);
        selectlevel::armLevel(1);
        open(run.screen);
        const float alone = peakDb(1.5f);

        selectlevel::armLevel(1);
        selectlevel::goodscount = 20;  // enough for the last level's minimum
        selectlevel::qvmaxtime = run.timeLimit;
        engine.scenes().addScene("LEVEL" + std::to_string(run.level), fileText(CV_CONTENT_DIR "/scenes/LEVEL1.yaml"));
        open("LEVEL" + std::to_string(run.level));
        play(driveOf("level1_careful_drive.scenario"));
        mixUntil(run.screen, 60);
        ASSERT_EQ(scene(), run.screen);
        const float afterDrive = peakDb(1.5f);
        EXPECT_GT(alone, -20) << "the screen on its own is well heard";
        EXPECT_NEAR(afterDrive, alone, 3) << "the screen after a drive sounds as it does on its own";
    }
}

// The end marker's rule fails the run two seconds after its contact, also when the player
// paused meanwhile: the level failed screen is heard all the same.
TEST_F(ScreenSoundTest, AResultScreenReachedDuringAPauseIsHeard) {
    if (!mixer_) GTEST_SKIP() << skipped_;
    open("LEVEL1");
    startDriving(true);
    ASSERT_EQ(cv::AudioSource::listenerVolume(), 0) << "the pause silences the listener";
    engine.scenes().open("levelfail");
    frames(1);
    ASSERT_EQ(scene(), "levelfail");
    EXPECT_GT(peakDb(1.5f), -20);
}

// A button's click rings out although its screen closes in the same frame; the menus' music
// runs on from screen to screen under the clicks and stops when a level opens.
TEST_F(ScreenSoundTest, MenusClickOverTheirMusicAndTheMusicStopsInALevel) {
    if (!mixer_) GTEST_SKIP() << skipped_;
    open("menu");
    const float music = peakDb(2.5f);
    play("at 0 tap-object newStart\n");
    const float click = peakDb(0.1f);
    EXPECT_EQ(scene(), "levelselectionpage 1");
    EXPECT_GT(music, -30) << "the music is heard";
    EXPECT_LT(music, -15) << "and quiet";
    EXPECT_GT(click, music + 8) << "the click stands out over the music";
    EXPECT_NEAR(peakDb(1), music, 3) << "the music runs on in the next menu";

    selectlevel::armLevel(1);
    open("LEVEL1");
    ASSERT_NE(engine.world().find("menu music"), nullptr) << "kept across the load";
    frames(2);
    EXPECT_EQ(engine.world().find("menu music"), nullptr) << "no music in a level";
}

}  // namespace
