// Particle emitters: what they send out, how particles age, effects that end and remove
// themselves, and frames that allocate nothing.
#include <gtest/gtest.h>

#include "support/alloc_counter.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/components.h"
#include "engine/render/particles.h"
#include "engine/scene/components.h"
#include "engine/scene/engine.h"
#include "engine/scene/world.h"

namespace {

// Plays particle emitters in a whole engine: a scene is loaded from YAML text, the engine is
// stepped in frames of 1/60 s, and the emitters are then asked for their counts, sizes and
// colours. The component types are registered before a scene that names them is loaded. The log is
// shared by the process, so it is cleared before a test looks for messages in it, and its echo is
// switched on again afterwards.
class ParticlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        cv::Log::clear();
        cv::Log::setEcho(false);
        cv::registerSceneComponents();
        cv::registerRenderComponents();
    }
    void TearDown() override { cv::Log::setEcho(true); }

    void load(const std::string& yaml) {
        engine_.scenes().addScene("fx", yaml);
        ASSERT_TRUE(engine_.scenes().load("fx"));
    }
    void seconds(float s) {
        // The added 0.5 rounds to the nearest frame: 2.1f * 60 can land just under 126, and plain
        // truncation would then run 125 frames.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) engine_.runFrame(1.0f / 60.0f);
    }
    cv::GameObject* find(const char* name) { return engine_.world().find(name); }
    // The object must exist and carry an emitter, as neither pointer is checked here.
    cv::ParticleEmitter& emitter(const char* name) { return *find(name)->getComponent<cv::ParticleEmitter>(); }

    cv::Engine engine_;
};

TEST_F(ParticlesTest, BurstRateAndLife) {
    load(R"(
objects:
  - name: puff
    position: [1, 2, 3]
    components:
      - {type: ParticleEmitter, playOnAwake: true, burst: 5, rate: 60, duration: 0.5, life: [1.01, 1.01], speed: [2, 2],
         direction: [0, 1, 0], spread: 0, startSize: 1, endSize: 3, startColor: [1, 0, 0, 1], endColor: [0, 0, 1, 0]}
)");
    seconds(1.0f / 60);
    cv::ParticleEmitter& e = emitter("puff");
    EXPECT_EQ(e.count(), 6) << "the burst and one for the first frame";
    const cv::Particle& first = e.particles()[0];
    EXPECT_NEAR(first.position.y, 2 + 2.0f / 60, 1e-4f) << "straight up at 2 m/s";
    EXPECT_NEAR(first.position.x, 1, 1e-5f);
    // 29 more frames make 30 in all, which is the emitter's whole duration of 0.5 s.
    seconds(0.5f - 1.0f / 60);
    EXPECT_EQ(e.count(), 5 + 30) << "60 a second for half a second";
    EXPECT_FALSE(e.emitting());
    const cv::Particle& p = e.particles()[0];
    EXPECT_NEAR(e.sizeOf(p), 1 + 2 * p.age / 1.01f, 1e-4f);
    EXPECT_NEAR(e.colorOf(p).x, 1 - p.age / 1.01f, 1e-4f);
    // 33 more frames make 63. A life of 1.01 s ends between 60 frames (1.0 s) and 61 (1.017 s), so
    // rounding does not decide in which frame a particle dies.
    seconds(0.55f);
    EXPECT_EQ(e.count(), 30 - 2) << "at 1.05 s those of the first two frames have died, the burst with them";
    // Now at 2.05 s, well past 0.5 + 1.01 = 1.51 s, when the last particle's life is over.
    seconds(1);
    EXPECT_EQ(e.count(), 0);
    EXPECT_FALSE(e.alive());
    EXPECT_NE(find("puff"), nullptr) << "endAction none keeps the object";
}

TEST_F(ParticlesTest, ABlastEndsAfterItsLifeAndRemovesItself) {
    load(R"(
objects:
  - name: blast
    active: false
    components:
      - {type: ParticleEmitter, burst: 10, rate: 0, duration: 0.1, life: [0.5, 0.5], endAction: destroy}
    children:
      - name: smoke
        components:
          - {type: ParticleEmitter, burst: 5, rate: 20, duration: 1, life: [1.5, 1.5]}
  - name: flash
    components:
      - {type: ParticleEmitter, burst: 2, rate: 0, duration: 0.1, life: [0.2, 0.2], endAction: deactivate}
)");
    // Neither emitter has been played yet, so a second of frames must not set off an end action.
    seconds(1);
    ASSERT_NE(find("blast"), nullptr) << "nothing ends before it has played";
    cv::ParticleEmitter::playAll(*find("flash"));
    find("blast")->setActive(true);
    cv::ParticleEmitter::playAll(*find("blast"));
    seconds(0.3f);
    EXPECT_FALSE(find("flash")->activeSelf()) << "switched off once its particles are gone";
    EXPECT_NE(find("flash"), nullptr);
    // 2.4 s after the start the blast's own particles, which live 0.5 s, are long gone; its
    // destroy action still waits for the emitter of its child.
    seconds(2.1f);
    ASSERT_NE(find("blast"), nullptr) << "the smoke of the last second is still there";
    EXPECT_TRUE(cv::ParticleEmitter::anyAlive(*find("blast")));
    seconds(0.2f);
    EXPECT_EQ(find("blast"), nullptr) << "1 s of smoke that lives 1.5 s: gone at 2.5 s";
    EXPECT_EQ(find("smoke"), nullptr);
}

TEST_F(ParticlesTest, FramesAllocateNothingAndTheGamesRandomNumbersStayTheirs) {
    load(R"(
objects:
  - name: exhaust
    components:
      - {type: ParticleEmitter, playOnAwake: true, loop: true, rate: 400, life: [0.2, 0.6], spread: 40, maxParticles: 150}
)");
    cv::Random::seed(7);
    const float expected = cv::Random::value();
    // Seeding again puts the generator back before the value just drawn. If an emitter took even
    // one number from it, the last check would get a later value.
    cv::Random::seed(7);
    seconds(1);
    cv::ParticleEmitter& e = emitter("exhaust");
    // At 400 a second and lives around 0.4 s some 160 particles would be alive at once, more than
    // the 150 allowed, so the cap is really reached.
    EXPECT_GT(e.count(), 100);
    EXPECT_LE(e.count(), 150) << "the pool's size caps the count";
    // Counting starts after a second of play, so what is allocated while loading and filling the
    // pool is left out.
    const long before = alloc_counter::count.load();
    seconds(2);
    EXPECT_EQ(alloc_counter::count.load() - before, 0);
    EXPECT_EQ(cv::Random::value(), expected);
}

TEST_F(ParticlesTest, BadSettingsAreLoggedAndMended) {
    load(R"(
objects:
  - name: odd
    components:
      - {type: ParticleEmitter, maxParticles: 0, endAction: explode}
)");
    EXPECT_TRUE(cv::Log::contains("maxParticles 0 is outside"));
    EXPECT_TRUE(cv::Log::contains("unknown endAction \"explode\""));
    cv::ParticleEmitter& e = emitter("odd");
    e.burst = 5;
    e.play();
    // A burst of 5 leaves one particle, which shows that the size of 0 was raised to 1.
    EXPECT_EQ(e.count(), 1);
}

}  // namespace
