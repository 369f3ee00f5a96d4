#include "menus/showroom_motion.h"

#include "platform/scene/transform.h"

void FrameTurn::onUpdate() { transform().rotate(degrees_); }

void carRevolveAnim::onUpdate() {
    degrees_ = {0, y, z};
    FrameTurn::onUpdate();
}
