/*
 * Gives each test its own engine with an empty scene loaded, so that what rays and bodies meet is
 * what the test built. Objects made by box and ground are activated at once, between frames; steps
 * and seconds then run whole frames to move time on.
 */
#pragma once
// An engine with a physics world, every component type registered, a quiet log, and
// helpers that build bodies in code. Frames last exactly one physics step.
#include "engine_fixture.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

class PhysicsTest : public EngineTest {
protected:
    PhysicsTest() {
        engine.addSystem(std::make_unique<cv::PhysicsWorld>());
        engine.scenes().addScene("empty", "objects: []\n");
        EXPECT_TRUE(engine.scenes().load("empty"));
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(engine.clock().fixedDeltaTime());
    }
    // Adding 0.5 rounds to the nearest step, since a quotient such as 74.9999 would otherwise be
    // cut to 74.
    void seconds(float s) { steps(static_cast<int>(s / engine.clock().fixedDeltaTime() + 0.5f)); }

    cv::GameObject& box(const std::string& name, cv::vec3 position, cv::vec3 size, float mass = 0,
                        cv::Transform* parent = nullptr) {
        cv::GameObject& o = engine.world().createPending(name, parent);
        o.transform().setPosition(position);
        o.addComponent<cv::BoxCollider>().size = size;
        if (mass > 0) o.addComponent<cv::RigidBody>().setMass(mass);
        engine.world().activatePending({&o});
        return o;
    }
    // Half the height of 1 above the centre puts the top at y = 0.
    cv::GameObject& ground() { return box("Ground", {0, -0.5f, 0}, {200, 1, 200}); }
    static cv::RigidBody& body(cv::GameObject& o) { return *o.getComponent<cv::RigidBody>(); }
};
