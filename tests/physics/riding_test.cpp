// A body riding on another goes along with it, out of the simulation, its weight on the carrier,
// until something wakes it: then it is simulated again from where it rode.
#include <functional>

#include "physics_fixture.h"
#include "engine/physics/body_record.h"

namespace {

using cv::vec3;

// Every test starts with a crate already riding, since the constructor runs build. The set-up
// lives in build because ASSERT macros return on failure, which a constructor does not allow.
class RidingTest : public PhysicsTest {
protected:
    RidingTest() { build(); }
    // A platform afloat (no gravity of its own) and a crate resting on it, the crate riding.
    void build(float platformMass = 1000, float crateMass = 10) {
        // Loading the scene anew lets a test call build again, with other masses or for a fresh
        // start; both pointers are then replaced.
        ASSERT_TRUE(engine.scenes().load("empty"));
        platform = &box("Platform", {0, 1, 0}, {4, 0.5f, 4}, platformMass);
        body(*platform).setUseGravity(false);
        // The platform's top is at 1 + 0.25 = 1.25, so a crate of height 1 rests on it with its
        // centre at 1.75.
        crate = &box("Crate", {0, 1.75f, 0}, {1, 1, 1}, crateMass);
        // The crate settles into contact first. Nothing holds the platform up, so the crate's
        // weight makes it sink slowly, and places are best compared in the platform's frame.
        seconds(0.5f);
        ASSERT_TRUE(body(*crate).rideOn(body(*platform)));
    }
    // Where the crate lies in the platform's frame.
    vec3 placeOnPlatform() const {
        const cv::Transform& p = platform->transform();
        // Undoing the platform's rotation on the offset between the centres gives (0, 0.75, 0) for
        // the crate as built, wherever the platform has gone.
        return glm::inverse(p.rotation()) * (crate->transform().position() - p.position());
    }
    cv::GameObject* platform = nullptr;
    cv::GameObject* crate = nullptr;
};

TEST_F(RidingTest, ARiderGoesAlongWithItsCarrier) {
    const vec3 place = placeOnPlatform();
    const cv::quat turn = glm::inverse(platform->transform().rotation()) * crate->transform().rotation();
    body(*platform).setVelocity({3, 0, 0});
    body(*platform).setAngularVelocity({0, 0.5f, 0});
    seconds(1);
    ASSERT_TRUE(body(*crate).isRiding());
    EXPECT_FALSE(body(*crate).record()->bt->isActive()) << "out of the simulation";
    EXPECT_NEAR(glm::length(placeOnPlatform() - place), 0, 1e-3f);
    // A quaternion and its negative are the same rotation, hence the absolute value. A dot product
    // of 0.99999 allows about half a degree of turn.
    EXPECT_GT(std::abs(glm::dot(glm::inverse(platform->transform().rotation()) * crate->transform().rotation(), turn)),
              0.99999f);
    // The carrier really moved, about 3 m in the second, so the unchanged place above does not
    // come from both standing still.
    EXPECT_GT(platform->transform().position().x, 2.5f);
    const vec3 carried = body(*platform).pointVelocity(crate->transform().position());
    EXPECT_NEAR(glm::length(body(*crate).velocity() - carried), 0, 1e-3f);
}

TEST_F(RidingTest, ACarrierMovedByAScriptTakesItsRidersAlongAtOnceWhenAsked) {
    const vec3 place = placeOnPlatform();
    platform->transform().setPositionAndRotation({2, 1.5f, -1}, glm::angleAxis(0.4f, vec3(0, 1, 0)));
    // Moving the carrier's transform leaves the crate behind until this call. The step after it
    // must not take the crate's new position for a move by a script, which would end the ride.
    body(*platform).placeRiders();  // no step between
    EXPECT_NEAR(glm::length(placeOnPlatform() - place), 0, 1e-4f);
    steps(1);
    EXPECT_TRUE(body(*crate).isRiding()) << "put where it rides, not taken off";
    EXPECT_NEAR(glm::length(placeOnPlatform() - place), 0, 1e-3f);
}

TEST_F(RidingTest, ARiderWeighsOnItsCarrierAndIsCarriedAlongWithItsMass) {
    build(100, 40);
    // The crate's weight has set the platform sinking while it settled, so the measured second
    // starts from rest.
    body(*platform).setVelocity({0, 0, 0});
    for (int i = 0; i < 50; ++i) {  // a second
        // 140 N on 100 + 40 kg gives 1 m/s², so 1 m/s after the 50 steps.
        body(*platform).addForce({140, 0, 0});
        steps(1);
    }
    ASSERT_TRUE(body(*crate).isRiding());
    // The push speeds both bodies up, as one of their mass (not the platform alone, to 1.4 m/s)...
    EXPECT_NEAR(body(*platform).velocity().x, 1, 0.1f);
    // ...and the crate's weight bears on the platform.
    EXPECT_NEAR(body(*platform).velocity().y, -9.81f * 40 / 100, 0.1f);
}

TEST_F(RidingTest, ARiderIsWokenByAnythingButItsCarrierAndThenSimulated) {
    struct Case {
        const char* what;
        std::function<void()> wake;
        std::function<void()> check;  // a second later, besides the rider simulated
    };
    // The lambdas read platform and crate through this when they run, so one table serves all
    // rounds although build replaces both objects each time.
    const Case cases[] = {
        {"a body dropped on it",
         [this] {
             // It falls 0.75 m to the crate's top at 2.25, which takes about 0.4 s, and so lies
             // there before the check.
             box("Dropped", {0.2f, 3.5f, 0}, {1, 1, 1}, 5);
         },
         [this] {
             EXPECT_NEAR(engine.world().find("Dropped")->transform().position().y, crate->transform().position().y + 1,
                         0.05f);
         }},
        {"a push",
         [this] {
             body(*crate).setVelocity({0, 0, 2});
         },
         [this] { EXPECT_GT(placeOnPlatform().z, 0.2f); }},
        {"a move by a script",
         [this] {
             crate->transform().setPosition({1, 1.75f, 1});
         },
         [this] { EXPECT_NEAR(placeOnPlatform().x, 1, 0.05f); }},
        {"asked to", [this] { body(*crate).stopRiding(); }, [] {}},
        {"the carrier made kinematic", [this] { body(*platform).setKinematic(true); }, [] {}},
        {"the carrier switched off", [this] { platform->setActive(false); },
         [this] { EXPECT_LT(crate->transform().position().y, 0); }},
        {"the carrier destroyed",
         [this] {
             engine.world().destroy(*platform);
             // The pointer is cleared because the loop looks at platform after the check.
             platform = nullptr;
         },
         [this] { EXPECT_LT(crate->transform().position().y, 0); }},
    };
    for (const Case& c : cases) {
        build();
        // The ride has to last through some undisturbed steps, so that its end can be put down to
        // the wake that follows.
        steps(5);
        ASSERT_TRUE(body(*crate).isRiding()) << c.what;
        c.wake();
        seconds(1);
        EXPECT_FALSE(body(*crate).isRiding()) << c.what;
        EXPECT_TRUE(body(*crate).record()->bt->isActive()) << c.what;
        c.check();
        // A carrier that is gone or switched off has no surface to rest on; those cases check the
        // fall instead.
        if (platform && platform->activeInHierarchy()) {
            EXPECT_NEAR(placeOnPlatform().y, 0.75f, 0.03f) << c.what << ": it rests on the platform again";
        }
    }
}

TEST_F(RidingTest, OnlyADynamicBodyRidesAndOnlyOnABodyThatRidesOnNothing) {
    EXPECT_FALSE(body(*platform).rideOn(body(*platform))) << "on itself";
    EXPECT_FALSE(body(*platform).rideOn(body(*crate))) << "on its own rider";
    cv::GameObject& top = box("Top", {0, 2.75f, 0}, {1, 1, 1}, 600);
    EXPECT_FALSE(body(top).rideOn(body(*crate))) << "on a rider";
    // 600 kg is over half of the platform's 1000 kg, where the fixture's 10 kg crate was accepted.
    EXPECT_FALSE(body(top).rideOn(body(*platform))) << "on a carrier that would carry more than half its weight";
    body(top).setKinematic(true);
    EXPECT_FALSE(body(top).rideOn(body(*platform))) << "kinematic";
    // The refused calls leave the ride that already exists as it was.
    EXPECT_TRUE(body(*crate).isRiding());
}

}  // namespace
