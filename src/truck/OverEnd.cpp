#include "truck/OverEnd.h"

#include "engine/physics/collision.h"
#include "engine/scene/engine.h"

void OverEnd::onContact(const cv::Collision& collision) {
    if (collision.gameObject->tag() == "end") engine().scenes().open("levelfail");
}
