// The sound button and the pause panel on LEVEL1 as the game ships it: after any mix of
// mutes, pauses and resumes the listener plays exactly when the sound switch is on.
#include "controls/Sound_RS.h"
#include "engine/audio/audio_source.h"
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

} // namespace
