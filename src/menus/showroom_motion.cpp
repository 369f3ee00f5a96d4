/*
 * Turns objects by a fixed step each frame and scrolls a renderer's picture by game time.
 */
#include "menus/showroom_motion.h"

#include "engine/core/log.h"
#include "engine/render/mesh_components.h"
#include "engine/scene/engine.h"
#include "engine/scene/transform.h"

void FrameTurn::onUpdate() { transform().rotate(degrees_); }

void carRevolveAnim::onUpdate() {
    // Copied each frame, so a change to y or z shows at the next turn.
    degrees_ = {0, y, z};
    FrameTurn::onUpdate();
}

void ArrowPanelAnimation::onFixedUpdate() {
    auto* renderer = gameObject().getComponent<cv::MeshRenderer>();
    if (!renderer || indexValue != 0) {
        if (!reported_)
            cv::Log::error("ArrowPanelAnimation: scroll: \"" + gameObject().name() + "\" has " +
                           (renderer ? "no material " + std::to_string(indexValue) : std::string("no MeshRenderer")));
        reported_ = true;
        return;
    }
    // Taken from the whole clock time, not added up, so changing AnimationSpeed makes the picture
    // jump.
    float offset = static_cast<float>(engine().clock().time()) * AnimationSpeed;
    if ((front && backward) || (!front && ToLeft)) offset = -offset;
    renderer->offset = front ? cv::vec2(renderer->offset.x, offset) : cv::vec2(offset, renderer->offset.y);
}
