/*
 * Opens the "levelfail" scene on contact with anything tagged "Ground"; the tag counts here, not
 * the name.
 */
#include "truck/GoodsTrigger.h"

#include "platform/core/log.h"
#include "platform/physics/collision.h"
#include "platform/scene/engine.h"

void GoodsTrigger::onContact(const cv::Collision& collision) {
    if (collision.gameObject->tag() != "Ground") return;
    cv::Log::info("Goods At Ground");
    cv::Log::info("Truck At Ground");
    engine().scenes().open("levelfail");
}
