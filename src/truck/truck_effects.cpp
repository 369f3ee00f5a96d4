/*
 * Drives the truck's particles and sounds from its state. onStart caches the components and starts
 * the loops, onUpdate sets rates, pitch and volumes each frame and compares gear and goods with
 * the values of the frame before, and onContact answers collisions. Emitters and sources are
 * looked up at each use, and an effect whose object or component is absent is skipped.
 */
#include "truck/truck_effects.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh_components.h"
#include "engine/render/particles.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "state/selectlevel.h"
#include "truck/JControlledCar.h"

namespace {

cv::ParticleEmitter* emitterOf(const cv::Ref<cv::GameObject>& object) {
    return object ? object->getComponent<cv::ParticleEmitter>() : nullptr;
}

cv::AudioSource* sourceOf(const cv::Ref<cv::GameObject>& object) {
    return object ? object->getComponent<cv::AudioSource>() : nullptr;
}

}  // namespace

// At 3000 rpm in gear 3 this gives 0.75 + 0.55 - 0.06 = 1.24. The clamps keep the result between
// 0.63 and 1.85.
float TruckEffects::notePitch(float rpm, int gear) {
    const float revs = std::clamp(rpm, 0.0f, 6000.0f) / 3000;
    return 0.75f + 0.55f * revs - 0.03f * static_cast<float>(std::clamp(gear, 1, 5) - 1);
}

void TruckEffects::onStart() {
    truck_ = gameObject().getComponent<JControlledCar>();
    body_ = gameObject().getComponent<cv::RigidBody>();
    voice_ = gameObject().getComponent<cv::AudioSource>();
    // Gear and goods start from their current values, so the first frame doesn't take them for a
    // change and play a sound.
    if (truck_) gear_ = truck_->CurrentGear();
    goods_ = selectlevel::goodscount;
    for (const cv::Ref<cv::GameObject>* loop : {&engineNote, &wind})
        if (cv::AudioSource* s = sourceOf(*loop)) {
            // The loops start silent and keep playing; onUpdate only moves their volume.
            s->setVolume(0);
            s->play();
        }
}

// A negative side means the left wheels, those with a start position below x = 0. One back wheel
// on loose ground is enough, and wheels in the air are passed over.
bool TruckEffects::onLooseGround(int side) const {
    if (!truck_) return false;
    for (const JCar::WheelData& w : truck_->wheels) {
        if (!w.col || w.wheeltype != JWheelType::Back || (w.startPos.x < 0) != (side < 0)) continue;
        cv::WheelHit hit;
        if (!w.col->getGroundHit(hit) || !hit.collider) continue;
        const auto* look = hit.collider->gameObject().getComponent<cv::MeshRenderer>();
        if (look && (look->texture == "dirt" || look->texture == "grass")) return true;
    }
    return false;
}

void TruckEffects::onUpdate() {
    if (!truck_) return;
    // The push moves the body by its transform, so its own velocity tells little.
    const float speed = std::max(std::abs(truck_->speed), body_ ? glm::length(body_->velocity()) : 0.0f);
    const bool throttle = truck_->isaccelarate && JControlledCar::started;
    if (cv::ParticleEmitter* smoke = emitterOf(exhaust)) {
        if (!smoke->emitting()) smoke->play();
        smoke->rateScale = throttle ? 1 : 0.25f;
        smoke->startColor.w = throttle ? 0.55f : 0.3f;
    }
    const cv::Ref<cv::GameObject>* dust[2] = {&dustLeft, &dustRight};
    for (int side = 0; side < 2; ++side)
        if (cv::ParticleEmitter* d = emitterOf(*dust[side])) {
            const bool raising = speed > 2 && onLooseGround(side == 0 ? -1 : 1);
            if (raising && !d->emitting()) d->play();
            // At 4 m/s the rate is halved, and from 16 m/s it stays at double. Off loose ground a
            // rate of 0 ends the dust without stopping the emitter.
            d->rateScale = raising ? std::min(speed / 8, 2.0f) : 0;
        }

    if (cv::AudioSource* note = sourceOf(engineNote)) {
        note->setPitch(notePitch(truck_->MotorRPM(), truck_->CurrentGear()));
        note->setVolume(truck_->MotorRunning() ? (throttle ? 0.45f : 0.3f) : 0);
    }
    // Silent up to 6 m/s, then rising to its limit of 0.35 at 13 m/s.
    if (cv::AudioSource* air = sourceOf(wind)) air->setVolume(std::clamp((speed - 6) / 20, 0.0f, 0.35f));

    if (truck_->CurrentGear() != gear_) {
        if (voice_ && JControlledCar::started) voice_->playOneShot("gearshift", 0.7f);
        gear_ = truck_->CurrentGear();
    }
    // Several goods lost within one frame make one cry.
    if (selectlevel::goodscount < goods_ && voice_) voice_->playOneShot("goods_lost", 0.9f);
    goods_ = selectlevel::goodscount;
}

void TruckEffects::onContact(const cv::Collision& collision) {
    if (!voice_ || !collision.gameObject) return;
    const float closing = glm::length(collision.relativeVelocity);
    // Cargo is handled first and returns, so goods landing hard on the truck cause a thud but no
    // crash or sparks.
    if (collision.gameObject->layer() == cv::layerIndex("Cargo")) {
        if (closing > 0.8f) voice_->playOneShot("thud", std::clamp(closing / 5, 0.2f, 1.0f));
        return;
    }
    if (closing < crashSpeed) return;
    voice_->playOneShot("crash", std::clamp(closing / 15, 0.4f, 1.0f));
    if (cv::ParticleEmitter* s = emitterOf(sparks); s && !collision.contacts.empty()) {
        s->transform().setPosition(collision.contacts.front().point);
        s->play();
    }
}
