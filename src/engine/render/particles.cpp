/*
 * Simulates particles on the CPU in a pool of fixed size, whose living members fill the first
 * count_ places. onCreate must run before play, because it sizes the pool and seeds the random
 * sequence. From then on onUpdate calls step, which ages and moves the living, then emits new
 * ones, and afterwards carries out the end action once nothing in the object's subtree is alive.
 */
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace cv {
namespace {

constexpr int kMaxPool = 4096;

}  // namespace

void ParticleEmitter::describe(TypeBuilder<ParticleEmitter>& t) {
    t.field("playOnAwake", &ParticleEmitter::playOnAwake)
        .field("loop", &ParticleEmitter::loop)
        .field("duration", &ParticleEmitter::duration)
        .field("rate", &ParticleEmitter::rate)
        .field("burst", &ParticleEmitter::burst)
        .field("life", &ParticleEmitter::life)
        .field("speed", &ParticleEmitter::speed)
        .field("direction", &ParticleEmitter::direction)
        .field("spread", &ParticleEmitter::spread)
        .field("startRadius", &ParticleEmitter::startRadius)
        .field("gravity", &ParticleEmitter::gravity)
        .field("drag", &ParticleEmitter::drag)
        .field("startSize", &ParticleEmitter::startSize)
        .field("endSize", &ParticleEmitter::endSize)
        .field("startColor", &ParticleEmitter::startColor)
        .field("endColor", &ParticleEmitter::endColor)
        .field("additive", &ParticleEmitter::additive)
        .field("texture", &ParticleEmitter::texture)
        .field("maxParticles", &ParticleEmitter::maxParticles)
        .field("endAction", &ParticleEmitter::endAction);
}

void ParticleEmitter::onCreate() {
    if (maxParticles < 1 || maxParticles > kMaxPool) {
        Log::error("particle emitter \"" + gameObject().name() + "\": maxParticles " + std::to_string(maxParticles) +
                   " is outside 1.." + std::to_string(kMaxPool));
        maxParticles = std::clamp(maxParticles, 1, kMaxPool);
    }
    if (endAction != "none" && endAction != "destroy" && endAction != "deactivate") {
        Log::error("particle emitter \"" + gameObject().name() + "\": unknown endAction \"" + endAction +
                   "\" (none, destroy or deactivate)");
        endAction = "none";
    }
    // emit takes its limit from this size, so a later change to maxParticles does not enlarge the
    // pool by itself.
    pool_.resize(static_cast<size_t>(maxParticles));
    // Each emitter has its own sequence, so effects never change the game's random numbers.
    for (char c : gameObject().name()) seed_ = (seed_ ^ static_cast<unsigned char>(c)) * 16777619u;
    // The generator can never leave 0, as shifts and xors of 0 stay 0. Setting the lowest bit
    // rules that start out.
    seed_ |= 1u;
}

void ParticleEmitter::onStart() {
    if (playOnAwake) play();
}

// Starts over without clearing the pool: particles from an earlier run live on beside the new
// burst.
void ParticleEmitter::play() {
    emitting_ = true;
    played_ = true;
    playedFor_ = 0;
    owed_ = 0;
    emit(burst);
}

float ParticleEmitter::random01() {
    // xorshift32
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // The top 24 bits fit a float exactly, so the result reaches 0 but stays below 1.
    return static_cast<float>(seed_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleEmitter::emit(int n) {
    const Transform& t = transform();
    const vec3 origin = t.position();
    const quat rotation = t.rotation();
    const float len = glm::length(direction);
    const vec3 axis = len > 1e-6f ? direction / len : vec3(0, 1, 0);
    // Two directions across the axis span the cone.
    const vec3 across = std::abs(axis.y) < 0.9f ? glm::normalize(glm::cross(axis, vec3(0, 1, 0))) : vec3(1, 0, 0);
    const vec3 across2 = glm::cross(axis, across);
    const float minCos = std::cos(glm::radians(std::clamp(spread, 0.0f, 180.0f)));
    // When the pool is full the remaining particles are dropped, not kept for later.
    for (int i = 0; i < n && count_ < static_cast<int>(pool_.size()); ++i) {
        // Choosing the cosine evenly, not the angle, spreads directions evenly over the cap of the
        // sphere. A spread of 0 sends everything along the axis, 90 covers a half sphere and 180
        // the whole one.
        const float cosA = glm::mix(1.0f, minCos, random01());
        const float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
        const float turn = random01() * glm::two_pi<float>();
        const vec3 local = axis * cosA + (across * std::cos(turn) + across2 * std::sin(turn)) * sinA;
        Particle& p = pool_[static_cast<size_t>(count_++)];
        // Each of the three offsets runs from -startRadius to startRadius, so the particles start
        // in a box, not a ball.
        p.position =
            origin +
            rotation * ((across * (random01() - 0.5f) + across2 * (random01() - 0.5f) + axis * (random01() - 0.5f)) *
                        (2 * startRadius));
        p.velocity = rotation * local * glm::mix(speed.x, speed.y, random01());
        p.age = 0;
        p.life = std::max(glm::mix(life.x, life.y, random01()), 1e-3f);
    }
}

void ParticleEmitter::step(float dt) {
    if (!(dt > 0)) return;
    // Age and move; the dead are replaced by the last living one.
    const vec3 pull(0, -9.81f * gravity, 0);
    // The limit at 0 stops strong drag or a long frame from turning the velocity round. A drag of
    // 2 over 0.1 s keeps 0.8 of it.
    const float keep = std::max(0.0f, 1 - drag * dt);
    for (int i = 0; i < count_;) {
        Particle& p = pool_[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.life) {
            // i stays where it is, so the particle moved into this place is aged and moved in the
            // same pass. The order of the pool is not kept.
            p = pool_[static_cast<size_t>(--count_)];
            continue;
        }
        p.velocity = (p.velocity + pull * dt) * keep;
        p.position += p.velocity * dt;
        ++i;
    }
    if (emitting_) {
        playedFor_ += dt;
        // Carries fractions over between frames: a rate of 10 at 0.25 s owes 2.5, emits 2 and
        // keeps 0.5, and the next frame reaches 3. Emission comes after the movement loop, so new
        // particles are first drawn where they start.
        owed_ += std::max(rate * rateScale, 0.0f) * dt;
        const int due = static_cast<int>(owed_);
        owed_ -= static_cast<float>(due);
        emit(due);
        // A looping emitter begins a new period without repeating the burst, which belongs to
        // play. Otherwise emission ends and the living particles run out their time.
        if (playedFor_ >= duration) {
            if (loop)
                playedFor_ = 0;
            else
                emitting_ = false;
        }
    }
}

void ParticleEmitter::onUpdate() {
    step(engine().clock().deltaTime());
    if (!played_ || endAction == "none" || anyAlive(gameObject())) return;
    // Cleared before acting, so the end action runs once for each play.
    played_ = false;
    if (endAction == "destroy")
        world().destroy(gameObject());
    else
        gameObject().setActive(false);
}

// Walks the object and all its descendants, the same subtree anyAlive examines, so an end action
// waits for child emitters as well.
void ParticleEmitter::playAll(GameObject& object) {
    for (const auto& c : object.components())
        if (auto* emitter = dynamic_cast<ParticleEmitter*>(c.get())) emitter->play();
    for (Transform* child : object.transform().children()) playAll(child->gameObject());
}

bool ParticleEmitter::anyAlive(const GameObject& object) {
    for (const auto& c : object.components())
        if (auto* emitter = dynamic_cast<const ParticleEmitter*>(c.get()); emitter && emitter->alive()) return true;
    for (const Transform* child : object.transform().children())
        if (anyAlive(child->gameObject())) return true;
    return false;
}

}  // namespace cv
