/*
 * Wakes the listed vehicles when a collider tagged "Front_Trigger" enters. No entry is remembered,
 * so another matching one calls OnTriggerS on the whole list again.
 */
#include "traffic/TriggerAI.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "traffic/WayPointsScript_R.h"

void TriggerAI::onCreate() { myScript = this; }

void TriggerAI::onTriggerEnter(cv::Collider& other) {
    const std::string& tag = other.gameObject().tag();
    if (tag != "Front_Trigger") return;
    cv::Log::info("Triggerd:" + tag);
    TriggerOn();
}

void TriggerAI::TriggerOn() {
    for (cv::GameObject* vehicle : AI_List) {
        // An empty list entry and a vehicle without the component both give a null follower and
        // are handled alike below.
        WayPointsScript_R* follower = vehicle ? vehicle->getComponent<WayPointsScript_R>() : nullptr;
        if (!follower) {
            // Only this vehicle is skipped; the rest of the list still wakes.
            cv::Log::error("TriggerAI on \"" + gameObject().name() + "\": \"" + (vehicle ? vehicle->name() : "none") +
                           "\" has no WayPointsScript_R to wake");
            continue;
        }
        follower->OnTriggerS();
    }
}
