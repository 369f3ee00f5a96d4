#include "truck/Landmite.h"

#include "base/scene_lookup.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/gui/tween.h"
#include "platform/physics/collision.h"
#include "platform/render/mesh_components.h"

namespace {

void hideDrawing(cv::GameObject& object) {
    for (cv::MeshRenderer* renderer : object.getComponents<cv::MeshRenderer>()) renderer->enabled = false;
    for (cv::Transform* child : object.transform().children()) hideDrawing(child->gameObject());
}

} // namespace

void Landmite::onContact(const cv::Collision& collision) {
    const std::string& other = collision.gameObject->name();
    cv::Log::info("col game" + other);
    if (other != "truck") return;
    hideDrawing(gameObject());
    if (!blastEffect) {
        logUnassigned("Landmite", "blast", "blastEffect");
        return;
    }
    blastEffect->setActive(true);
    blastEffect->transform().setPosition(transform().position());
    // The blast plays as a fireball that swells, with its bang when it has one.
    cv::tween::scaleTo(*blastEffect, {{"x", 4}, {"y", 4}, {"z", 4}, {"time", 0.6f}, {"easetype", "easeOutQuint"}});
    if (cv::AudioSource* bang = blastEffect->getComponent<cv::AudioSource>()) bang->play();
}
