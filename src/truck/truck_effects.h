#pragma once
// What the player truck looks and sounds like beyond its drivetrain: exhaust smoke that
// thickens with the throttle, dust behind the rear wheels on dirt and grass, sparks and a
// crash where it hits something hard, goods thudding on the bed and a cry when one falls
// off, a gear change's clunk, an engine note that follows the revs through the gears, and
// wind at speed. It changes no game value.
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/ref.h"

namespace cv {
class AudioSource;
class ParticleEmitter;
class RigidBody;
}  // namespace cv
class JControlledCar;

class TruckEffects : public cv::Behaviour {
public:
    cv::Ref<cv::GameObject> exhaust;              // emitter at the exhaust's end
    cv::Ref<cv::GameObject> dustLeft, dustRight;  // emitters behind the rear wheels
    cv::Ref<cv::GameObject> sparks;               // emitter moved to where a crash happens
    cv::Ref<cv::GameObject> engineNote, wind;     // looping sources
    float crashSpeed = 5;                         // m/s of closing speed that makes a crash, not a knock

    static void describe(cv::TypeBuilder<TruckEffects>& t) {
        t.field("exhaust", &TruckEffects::exhaust)
            .field("dustLeft", &TruckEffects::dustLeft)
            .field("dustRight", &TruckEffects::dustRight)
            .field("sparks", &TruckEffects::sparks)
            .field("engineNote", &TruckEffects::engineNote)
            .field("wind", &TruckEffects::wind)
            .field("crashSpeed", &TruckEffects::crashSpeed);
    }

    void onStart() override;
    void onUpdate() override;
    void onContact(const cv::Collision& collision) override;

    // The engine note's pitch for engine speed and gear: higher with the revs, a little
    // deeper in the high gears, so each shift is heard as a drop.
    static float notePitch(float rpm, int gear);

private:
    // Whether a rear wheel rolls on loose ground (its ground's texture is dirt or grass).
    bool onLooseGround(int side) const;

    JControlledCar* truck_ = nullptr;
    cv::RigidBody* body_ = nullptr;
    cv::AudioSource* voice_ = nullptr;  // plays the one-shots
    int gear_ = 1;
    int goods_ = 0;
};
