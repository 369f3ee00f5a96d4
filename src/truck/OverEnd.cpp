/*
 * Opens the "levelfail" scene on contact with an object tagged "end".
 */
#include "truck/OverEnd.h"

#include "platform/physics/collision.h"
#include "platform/scene/engine.h"

void OverEnd::onContact(const cv::Collision& collision) {
    if (collision.gameObject->tag() == "end") engine().scenes().open("levelfail");
}
