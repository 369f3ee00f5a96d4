// The sound button and the pause panel on LEVEL1 as the game ships it: after any mix of
// mutes, pauses and resumes the listener plays exactly when the sound switch is on.
#include "controls/Sound_RS.h"
#include "engine/audio/audio_source.h"
#include "engine/gui/texture.h"
#include "engine/prefs/pref_store.h"
#include "screens/screen_fixture.h"
#include "state/selectlevel.h"
#include "truck/JControlledCar.h"

namespace {

class SoundSwitchTest : public ScreenTest {};

TEST_F(SoundSwitchTest, TheListenerFollowsTheSwitchThroughPauseAndResume) {
    struct Case {
        const char* name;
        std::vector<const char*> taps;  // "pause" and "close" are the pause button and the panel's resume
        bool soundOn;
    };
    const Case cases[] = {
        {"mute, pause, resume", {"soundbtn", "pause", "close"}, false},
        {"mute, unmute, pause, resume", {"soundbtn", "soundbtn", "pause", "close"}, true},
        {"pause, resume, mute, pause, resume", {"pause", "close", "soundbtn", "pause", "close"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cv::PrefStore::current().setInt("SoundOn", 1);  // each case starts with the sound on (the choice is remembered)
        open("LEVEL1");
        selectlevel::armLevel(1);
        seconds(0.5f);
        play("at 0 tap 634 167\n");  // Start
        seconds(0.5f);
        ASSERT_TRUE(JControlledCar::started);
        for (const char* name : c.taps) {
            tapOn(name);
            if (name == std::string("pause")) {
                EXPECT_EQ(cv::AudioSource::listenerVolume(), 0) << "paused runs are silent";
            }
        }
        EXPECT_EQ(Sound_RS::Sound, c.soundOn);
        EXPECT_EQ(cv::AudioSource::listenerVolume(), c.soundOn ? 1 : 0);
        EXPECT_EQ(engine.clock().timeScale(), 1);
    }
}

// A stored mute: the level starts silent with the button showing it, and unmuting is stored.
TEST_F(SoundSwitchTest, AStoredMuteStartsTheLevelSilentAndTheButtonShowsIt) {
    cv::PrefStore::current().setInt("SoundOn", 0);
    cv::AudioSource::setListenerVolume(1);
    selectlevel::armLevel(1);
    open("LEVEL1");
    frames(1);
    EXPECT_FALSE(Sound_RS::Sound);
    EXPECT_EQ(cv::AudioSource::listenerVolume(), 0);
    EXPECT_EQ(element("soundbtn").texture, cv::Textures::find("soundOff"));
    tapOn("soundbtn");
    EXPECT_TRUE(Sound_RS::Sound);
    EXPECT_EQ(cv::AudioSource::listenerVolume(), 1);
    EXPECT_EQ(element("soundbtn").texture, cv::Textures::find("soundOn"));
    EXPECT_EQ(cv::PrefStore::current().getInt("SoundOn", -1), 1);
}

}  // namespace
