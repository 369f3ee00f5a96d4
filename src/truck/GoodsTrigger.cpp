/*
 * Opens the "levelfail" scene when cargo touches an object tagged "Ground", naming the reason
 * first; other contacts are ignored.
 */
#include "truck/GoodsTrigger.h"

#include "engine/core/log.h"
#include "engine/physics/collision.h"
#include "engine/scene/engine.h"
#include "truck/fail_reason.h"

void GoodsTrigger::onContact(const cv::Collision& collision) {
    if (collision.gameObject->tag() != "Ground") return;
    cv::Log::info("Goods At Ground");
    cv::Log::info("Truck At Ground");
    failreason::name(failreason::loadOnTheGround);
    engine().scenes().open("levelfail");
}
