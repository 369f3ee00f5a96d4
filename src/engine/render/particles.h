#pragma once
// Particle effects: an emitter sends out short-lived particles that fly, grow or shrink and
// change colour over their life, and are drawn as camera-facing squares. Each emitter keeps
// its particles in a pool made when it starts, so frames allocate nothing. Particles live in
// the world, so they stay where they were sent out when the emitter moves on.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

namespace cv {

struct Particle {
    vec3 position{0.0f};
    vec3 velocity{0.0f};
    float age = 0;
    float life = 1;
};

class ParticleEmitter : public Behaviour {
public:
    bool playOnAwake = false;
    bool loop = false;
    float duration = 1;       // seconds of emission in one play
    float rate = 10;          // particles per second while emitting, times rateScale
    int burst = 0;            // particles sent out at once when a play begins
    vec2 life{1, 1};          // seconds, between the two
    vec2 speed{1, 2};         // metres per second, between the two
    vec3 direction{0, 1, 0};  // in the object's own space
    float spread = 30;        // degrees off the direction, at most
    float startRadius = 0;    // particles start anywhere within this of the object
    float gravity = 0;        // times 9.81 m/s² downwards; below 0 rises
    float drag = 0;           // share of the speed lost per second
    float startSize = 0.5f, endSize = 1;
    vec4 startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
    bool additive = false;  // adds light (fire, sparks) instead of covering (smoke, dust)
    std::string texture;    // picture of one particle; none: a soft round spot
    int maxParticles = 100;
    // When a play is over and every emitter in this object and below it has no particle
    // left: "destroy" removes the object, "deactivate" switches it off, "none" keeps it.
    std::string endAction = "none";

    float rateScale = 1;  // set by scripts, e.g. by the throttle

    static void describe(TypeBuilder<ParticleEmitter>& t);

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    // Begins a play (again), from a fresh burst.
    void play();
    // No new particles; those out there live on.
    void stop() { emitting_ = false; }
    bool emitting() const { return emitting_; }
    // Emitting or with particles still alive.
    bool alive() const { return emitting_ || count_ > 0; }
    int count() const { return count_; }
    const Particle* particles() const { return pool_.data(); }

    // Plays every emitter in the object and below it.
    static void playAll(GameObject& object);
    // Whether any emitter in the object and below it is alive.
    static bool anyAlive(const GameObject& object);

    // Colour and size of a particle at its age.
    vec4 colorOf(const Particle& p) const { return glm::mix(startColor, endColor, p.age / p.life); }
    float sizeOf(const Particle& p) const { return glm::mix(startSize, endSize, p.age / p.life); }

    // Advances by dt seconds (the frame update does this with the frame time).
    void step(float dt);

private:
    void emit(int n);
    float random01();

    std::vector<Particle> pool_;
    int count_ = 0;
    bool emitting_ = false;
    bool played_ = false;
    float playedFor_ = 0;
    float owed_ = 0;  // particles due but not yet sent out
    std::uint32_t seed_ = 0x9e3779b9u;
};

}  // namespace cv
