// The loudest mix a player hears, rendered through OpenAL Soft itself (its loopback device, with
// the game's own limiter, distance model and voices): nothing clips and the peak sits near -3 dBFS.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/openal/openal_backend.h"
#include "engine/core/log.h"
#include "engine/scene/camera.h"
#include "engine/scene/components.h"
#include "engine/scene/engine.h"
#include "engine/scene/world.h"

namespace {

constexpr int kRate = 44100;

// The truck's sounds as the game plays them at their loudest, heard from the chase camera.
struct Sound {
    const char* clip;
    float volume, pitch;
    bool loop;
    float minDistance;
    cv::vec3 position;
};
const Sound kLoudestMix[] = {
    {"engine", 0.5f, 1.2f, true, 25, {0, 1, 0}},         // truck_base: the engine at full revs
    {"engine_load", 0.45f, 1.85f, true, 25, {0, 1, 0}},  // TruckEffects: full throttle, 6000 rpm, first gear
    {"wind", 0.35f, 1, true, 25, {0, 1, 0}},             // TruckEffects: top speed
    {"crash", 0.5f, 1, false, 25, {0, 1, 0}},            // TruckEffects: the hardest crash, on the truck's voice
    {"blast", 1, 1, false, 40, {0, 0, 6}},               // mine: the blast under the front wheels
    {"success", 0.8f, 1, false, 1, {0, 3, -9}},          // levelcomplete: the jingle
};

TEST(MixTest, TheLoudestMixNeverClipsAndPeaksNearMinus3dBFS) {
    cv::Log::setEcho(false);
    cv::registerSceneComponents();
    std::string error;
    // OpenAL picks its drivers once a process; the other tests here want its null output.
    setenv("ALSOFT_DRIVERS", "null", 1);
    auto backend = cv::OpenAlBackend::openLoopback(kRate, error);
    unsetenv("ALSOFT_DRIVERS");
    if (!backend) GTEST_SKIP() << error;
    cv::OpenAlBackend& mixer = *backend;
    cv::AudioSource::setBackend(std::move(backend));
    {
        cv::Engine engine;
        engine.addSystem(std::make_unique<cv::SoundSystem>(mixer));
        engine.scenes().addScene("mix", R"(
objects:
  - name: Main Camera
    tag: MainCamera
    position: [0, 3, -9]
    components: [{type: Camera}]
)");
        ASSERT_TRUE(engine.scenes().load("mix"));
        std::vector<cv::AudioSource*> loops, hits;
        for (const Sound& s : kLoudestMix) {
            cv::GameObject& o = engine.world().createObject(s.clip);
            o.transform().setPosition(s.position);
            auto& source = o.addComponent<cv::AudioSource>();
            source.clip = s.clip;
            source.volume = s.volume;
            source.pitch = s.pitch;
            source.loop = s.loop;
            source.minDistance = s.minDistance;
            (s.loop ? loops : hits).push_back(&source);
        }
        engine.runFrame(1 / 60.0f);
        for (cv::AudioSource* s : loops) s->play();

        std::vector<float> mix(static_cast<size_t>(kRate) * 4 * 2);
        const int quarter = kRate / 4;
        mixer.render(mix.data(), quarter);          // the engine and the wind alone first
        for (cv::AudioSource* s : hits) s->play();  // then the crash, the blast and the jingle at once
        mixer.render(mix.data() + static_cast<size_t>(quarter) * 2, static_cast<int>(mix.size() / 2) - quarter);

        const auto split = mix.begin() + static_cast<long>(quarter) * 2;
        const auto loudest = [](auto from, auto to) {
            float most = 1e-9f;
            for (auto it = from; it != to; ++it) most = std::max(most, std::fabs(*it));
            return most;
        };
        const float alone = loudest(mix.begin(), split), peak = loudest(split, mix.end());
        const float peakDb = 20 * std::log10(peak), aloneDb = 20 * std::log10(alone);
        EXPECT_LT(peak, 1.0f) << "a sample clips";
        EXPECT_NEAR(peakDb, -3, 1.5) << "the loudest moment's peak in dBFS";
        EXPECT_GT(aloneDb, -20) << "the driving sounds alone are well heard";
        std::printf("peak %.2f dBFS, engine and wind alone %.2f dBFS\n", peakDb, aloneDb);
    }
    cv::AudioSource::setBackend(nullptr);
}

}  // namespace
