// The blast's screen shake: the drawn view swings and settles, weaker farther off, while
// every game value (poses, speeds, the clock, the random numbers) stays exactly as without it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "engine/core/random.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/screen_shake.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace {

// A crate falling onto a floor in front of the camera, and a blast 8 m off that goes off at
// frame 10, as a mine sets its blast off.
std::string blastScene(bool shake) {
    // The text ends inside the blast's component list, so the optional ScreenShake line becomes
    // its last component. The line's indent must match the emitter's, and further objects cannot
    // be added after it.
    return std::string(R"(
objects:
  - name: Main Camera
    tag: MainCamera
    position: [0, 3, -8]
    components: [{type: Camera}]
  - name: Floor
    position: [0, -0.5, 0]
    components: [{type: BoxCollider, size: [40, 1, 40]}]
  - name: Crate
    position: [0.3, 3, 0]
    rotation: [10, 20, 5]
    components: [{type: Rigidbody, mass: 20}, {type: BoxCollider, size: [1, 1, 1]}]
  - name: blast
    active: false
    components:
      - {type: ParticleEmitter, burst: 20, rate: 30, duration: 0.3, life: [0.3, 0.6], speed: [2, 6], endAction: destroy}
)") + (shake ? "      - {type: ScreenShake}\n" : "");
}

using ScreenShakeTest = EngineTest;

TEST_F(ScreenShakeTest, TheViewSwingsAndSettlesWeakerFartherOff) {
    loadScene("fx", blastScene(true));
    cv::GameObject* blast = engine.world().find("blast");
    const cv::vec3 camera = engine.world().find("Main Camera")->transform().position();
    // An identity matrix means that the view is not turned at all, so exact comparison is right
    // here.
    EXPECT_EQ(cv::ScreenShake::viewTurn(engine.world(), camera), glm::mat4(1.0f)) << "still before the blast";
    blast->setActive(true);
    frames(6);
    const cv::ScreenShake& shake = *blast->getComponent<cv::ScreenShake>();
    EXPECT_NE(cv::ScreenShake::viewTurn(engine.world(), camera), glm::mat4(1.0f)) << "the view swings";
    // The argument of swing is the distance from the blast: 5 m off must feel more than 40 m.
    EXPECT_GT(glm::length(shake.swing(5)), glm::length(shake.swing(40)));
    EXPECT_GT(glm::length(shake.swing(5)), 0.1f);
    EXPECT_EQ(shake.swing(shake.reach), cv::vec3(0.0f)) << "nothing felt at its reach";
    frames(60);
    EXPECT_EQ(cv::ScreenShake::viewTurn(engine.world(), camera), glm::mat4(1.0f)) << "still after its duration";
}

// What one run leaves behind for comparison. The values are in the order they were recorded, under
// keys such as "119 Crate": the frame, then the object's name.
struct BlastRun {
    std::vector<std::pair<std::string, std::vector<float>>> values;  // every object's pose and speed
    float nextRandom = 0;
    double clock = 0;
    bool shook = false;
};

// Plays the scene for 120 frames in an engine of its own. The random generator is shared by the
// process, so it is seeded anew before loading; both runs then start from the same numbers.
BlastRun runBlast(bool shake) {
    cv::Engine engine;
    engine.addSystem(std::make_unique<cv::PhysicsWorld>());
    cv::Random::seed(11);
    engine.scenes().addScene("fx", blastScene(shake));
    EXPECT_TRUE(engine.scenes().load("fx"));
    BlastRun run;
    for (int f = 0; f < 120; ++f) {
        if (f == 10) engine.world().find("blast")->setActive(true);
        engine.runFrame(1.0f / 60.0f);
        const cv::vec3 camera = engine.world().find("Main Camera")->transform().position();
        // Once a turned view has been seen, shook stays true, even though the view is at rest
        // again by the end.
        run.shook = run.shook || cv::ScreenShake::viewTurn(engine.world(), camera) != glm::mat4(1.0f);
        for (const auto& object : engine.world().objects()) {
            const cv::Transform& t = object->transform();
            // The height is v[1]; the rotation follows as four quaternion parts. Bodies add six
            // more numbers, velocity and angular velocity alternating by axis.
            std::vector<float> v{t.position().x, t.position().y, t.position().z, t.rotation().x,
                                 t.rotation().y, t.rotation().z, t.rotation().w};
            if (const auto* body = object->getComponent<cv::RigidBody>())
                for (int i = 0; i < 3; ++i) v.insert(v.end(), {body->velocity()[i], body->angularVelocity()[i]});
            run.values.emplace_back(std::to_string(f) + " " + object->name(), std::move(v));
        }
    }
    run.clock = engine.clock().time();
    // The next number drawn differs if one run has used up more random numbers than the other.
    run.nextRandom = cv::Random::value();
    return run;
}

TEST_F(ScreenShakeTest, ChangesNoGameValue) {
    const BlastRun plain = runBlast(false);
    const BlastRun shaken = runBlast(true);
    EXPECT_FALSE(plain.shook);
    EXPECT_TRUE(shaken.shook) << "the shake did run";
    // The loop below indexes both lists by one counter, so it needs equal lengths. A blast removed
    // a frame earlier in one run would already show here.
    ASSERT_EQ(plain.values.size(), shaken.values.size());
    for (const auto& [what, v] : plain.values)
        if (what == "119 Crate") {
            // The crate starts at height 3 and the floor's top is at 0, so a height below 1 proves
            // that physics ran and that the comparison is not between two still scenes.
            EXPECT_LT(v[1], 1.0f) << "the crate has fallen onto the floor";
        }
    for (size_t i = 0; i < plain.values.size(); ++i) {
        EXPECT_EQ(plain.values[i].first, shaken.values[i].first);
        EXPECT_EQ(plain.values[i].second, shaken.values[i].second) << plain.values[i].first << ": the same to the bit";
    }
    EXPECT_EQ(plain.clock, shaken.clock);
    EXPECT_EQ(plain.nextRandom, shaken.nextRandom) << "the random numbers are untouched";
}

}  // namespace
