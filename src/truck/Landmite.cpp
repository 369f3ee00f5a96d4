/*
 * Sets off a mine when an object named exactly "truck" touches it: the mine's meshes are hidden,
 * then the blast effect is shown, moved to the mine and played with its sound, if it has one.
 */
#include "truck/Landmite.h"

#include "base/scene_lookup.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/collision.h"
#include "engine/render/mesh_components.h"
#include "engine/render/particles.h"

namespace {

void hideDrawing(cv::GameObject& object) {
    for (cv::MeshRenderer* renderer : object.getComponents<cv::MeshRenderer>()) renderer->enabled = false;
    // Recurses so that meshes at any depth vanish; only renderers are disabled, and the objects
    // stay active.
    for (cv::Transform* child : object.transform().children()) hideDrawing(child->gameObject());
}

}  // namespace

void Landmite::onContact(const cv::Collision& collision) {
    const std::string& other = collision.gameObject->name();
    cv::Log::info("col game" + other);
    if (other != "truck") return;
    hideDrawing(gameObject());
    if (!blastEffect) {
        // Once played out, the blast may have removed itself: nothing is missing then.
        if (!blasted_) logUnassigned("Landmite", "blast", "blastEffect");
        return;
    }
    // Lets a later contact that finds blastEffect gone return without logging.
    blasted_ = true;
    blastEffect->setActive(true);
    blastEffect->transform().setPosition(transform().position());
    cv::ParticleEmitter::playAll(*blastEffect);
    if (cv::AudioSource* bang = blastEffect->getComponent<cv::AudioSource>()) bang->play();
}
