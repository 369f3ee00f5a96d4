/*
 * Activate sets the range of stamps, puts the car on the first recorded pose and switches it on.
 * Each physics step then applies one sample to the transform, body, gears and motor. The ghost
 * destroys itself once it is past endPos or when a stamp can't be found in the recording.
 */
#include "racekit/JGhostCar.h"

#include <string>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"

namespace {

// Sets the flag on every descendant too, so children that were switched off themselves come on as
// well.
void setActiveWithChildren(cv::Transform& t) {
    t.gameObject().setActive(true);
    for (cv::Transform* child : t.children()) setActiveWithChildren(*child);
}

void setLayerWithChildren(cv::Transform& t, int layer) {
    t.gameObject().setLayer(layer);
    for (cv::Transform* child : t.children()) setLayerWithChildren(*child, layer);
}

}  // namespace

int JGhostCar::layer() { return cv::layerIndex("TransparentFX"); }

int JGhostCar::alive(const cv::World& world) {
    int count = 0;
    for (const JGhostCar* ghost : world.findObjectsOfType<JGhostCar>())
        count += ghost->gameObject().activeInHierarchy();
    return count;
}

void JGhostCar::leave(const std::string& why) {
    cv::Log::info("JGhostCar \"" + gameObject().name() + "\": " + why + "; the ghost is removed");
    world().destroy(gameObject());
}

// The pose is set before the objects are switched on, so the ghost appears at the start of its
// lap. playbackPos stays at startStamp, so the first physics step applies that sample again, now
// with its velocity and inputs.
void JGhostCar::Activate(int startStamp, int endStamp) {
    playbackPos = startStamp;
    endPos = endStamp;
    if (!playback || !playback->IsValid(startStamp)) {
        leave("stamp " + std::to_string(startStamp) + " is not recorded");
        return;
    }
    // Dereferenced without a test because IsValid has just accepted this stamp.
    const JCarPoint sample = *playback->GetHistory(startStamp);
    transform().setLocalPosition(sample.pos);
    transform().setLocalRotation(sample.rot);
    setActiveWithChildren(transform());
    cv::Log::info("JGhostCar \"" + gameObject().name() + "\": drives the lap again");
}

void JGhostCar::onStart() {
    StartBase();
    // The wheel holders StartBase made cast their rays on the ghost's layer too.
    setLayerWithChildren(transform(), layer());
    // This changes the physics world's layer table, so it holds for all objects on the layer, not
    // just this one. The loop includes the ghost layer itself, which lets ghosts pass through each
    // other; a later ghost finds the pairs already off.
    if (cv::PhysicsWorld* physics = cv::PhysicsWorld::of(*this))
        for (int other = 0; other < cv::kLayerCount; ++other)
            if (other != cv::layerIndex("Default") && physics->layersCollide(layer(), other))
                physics->ignoreLayerCollision(layer(), other, true);
}

void JGhostCar::onFixedUpdate() {
    if (!playback) return;
    // endPos itself is still played: stamps 10 to 12 give three steps of driving, and the fourth
    // removes the ghost.
    if (playbackPos > endPos) {
        world().destroy(gameObject());
        return;
    }
    const std::optional<JCarPoint> sample = playback->GetHistory(playbackPos);
    if (!sample) {
        leave("stamp " + std::to_string(playbackPos) + " is not recorded");
        return;
    }
    playbackPos += 1;
    transform().setLocalPosition(sample->pos);
    transform().setLocalRotation(sample->rot);
    if (cv::RigidBody* body = gameObject().getComponent<cv::RigidBody>()) body->setVelocity(sample->vel);
    // At most one shift is made a step, before HandleMotor runs.
    if (sample->gear > currentGear)
        ShiftUp();
    else if (sample->gear < currentGear)
        ShiftDown();
    HandleMotor(sample->steer, sample->accel);
}
