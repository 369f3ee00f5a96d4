// Sources played through a real OpenAL device (OpenAL Soft's null output, so no speaker
// is needed), and the fall-back to silence.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/openal/openal_backend.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"

namespace {

// Each test gets its own engine with sound opened on it. If openSound() adds no SoundSystem, SetUp
// skips the test, so the bodies can count on an open device. TearDown still runs after a skip and
// turns the log echo back on.
class OpenAlTest : public ::testing::Test {
protected:
    void SetUp() override {
        cv::Log::clear();
        cv::Log::setEcho(false);
        // OpenAL Soft reads this variable when it picks its drivers, so it has to be set before
        // openSound().
        setenv("ALSOFT_DRIVERS", "null", 1);
        cv::openSound(engine_);
        unsetenv("ALSOFT_DRIVERS");
        if (!engine_.system<cv::SoundSystem>()) GTEST_SKIP() << "OpenAL Soft has no null output here";
    }
    void TearDown() override { cv::Log::setEcho(true); }

    cv::AudioSource& source(const std::string& clip, bool loop) {
        auto& s = engine_.world().createObject("Speaker").addComponent<cv::AudioSource>();
        s.clip = clip;
        s.loop = loop;
        return s;
    }
    // Steps of 1 / 60 s are counted from 0, so runFor(1 / 60.0f) runs exactly one frame: t = 0
    // passes the check, t = 1 / 60 does not.
    void runFor(float seconds) {
        for (float t = 0; t < seconds; t += 1 / 60.0f) engine_.runFrame(1 / 60.0f);
    }

    cv::Engine engine_;
};

TEST_F(OpenAlTest, ALoopPlaysUntilStoppedAndAShortClipEnds) {
    cv::AudioSource& loop = source("engine", true);
    cv::AudioSource& click = source("click", false);
    loop.play();
    click.play();
    EXPECT_TRUE(loop.isPlaying());
    EXPECT_TRUE(click.isPlaying());
    loop.setPitch(1.8f);
    loop.setVolume(0.3f);
    // The device plays in real time: the 0.04 s click ends within a second of it.
    for (int i = 0; i < 100 && click.isPlaying(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(click.isPlaying());
    // No frame has run since play(), so the end of the click was seen without the engine's help.
    // This one frame lets the engine clear the play request.
    runFor(1 / 60.0f);
    EXPECT_FALSE(click.playRequested()) << "the ended clip is marked so";
    EXPECT_TRUE(loop.isPlaying());
    loop.stop();
    EXPECT_FALSE(loop.isPlaying());
}

TEST_F(OpenAlTest, AMissingClipIsLoggedOnceAndPlaysNothing) {
    cv::AudioSource& a = source("no such sound", false);
    // A second source with the same clip name tells a log line for each clip from one for each
    // source.
    cv::AudioSource& b = source("no such sound", false);
    a.play();
    b.play();
    EXPECT_FALSE(a.isPlaying());
    int lines = 0;
    for (const cv::LogLine& l : cv::Log::lines()) lines += l.text.find("no such sound") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(OpenAlTest, TheListenerVolumeReachesTheDevice) {
    cv::AudioSource::setListenerVolume(0.25f);
    ALfloat gain = 0;
    alGetListenerf(AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.25f);
    // The listener volume is static and outlives this engine, so it goes back to 1 for later tests
    // in the process.
    cv::AudioSource::setListenerVolume(1);
}

// The null device has a few hundred voices: the sources past them play nothing, hold nothing, and
// every voice comes back when its source goes.
TEST_F(OpenAlTest, SourcesPastTheLastVoicePlayNothingAndLeaveNothingBehind) {
    auto& backend = static_cast<cv::OpenAlBackend&>(cv::AudioSource::backend());
    std::vector<cv::AudioSource*> many;
    for (int i = 0; i < 400; ++i) many.push_back(&source("engine", true));
    for (cv::AudioSource* s : many) s->play();
    const size_t voices = backend.voicesInUse();
    EXPECT_GT(voices, 100u);
    EXPECT_LT(voices, many.size());
    EXPECT_FALSE(many.back()->isPlaying());
    EXPECT_TRUE(cv::Log::contains("the sound device has no voice left"));
    runFor(2 / 60.0f);
    for (cv::AudioSource* s : many) engine_.world().destroy(s->gameObject());
    runFor(2 / 60.0f);
    EXPECT_EQ(backend.voicesInUse(), 0u);
    cv::AudioSource& late = source("engine", true);
    late.play();
    EXPECT_TRUE(late.isPlaying()) << "the voices came back";
}

// The drivers are chosen once a process, so this runs in a fresh one.
void openWithoutADeviceAndPlay() {
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    cv::Log::setEcho(false);
    cv::Engine engine;
    cv::openSound(engine);
    auto& s = engine.world().createObject("Speaker").addComponent<cv::AudioSource>();
    s.clip = "engine";
    s.play();
    s.setPitch(1.5f);
    const bool silent = !engine.system<cv::SoundSystem>() && cv::Log::contains("the game plays without sound");
    // A failed expectation in the child process would not reach the parent, so the result travels
    // as the exit code. All three must hold: no sound system and a logged notice, a source that
    // still counts as playing, and the pitch as set.
    std::exit(silent && s.isPlaying() && s.pitch == 1.5f ? 0 : 1);
}

TEST(SoundFallback, WithoutADeviceTheSilentBackendKeepsTheState) {
    // The threadsafe style starts the test binary again for the child instead of only forking, so
    // no driver choice is inherited from the tests before.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(openWithoutADeviceAndPlay(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
