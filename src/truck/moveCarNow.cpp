/*
 * Sets the shared flag that matches the trigger's own name when the truck's collider enters, then
 * deactivates the trigger.
 */
#include "truck/moveCarNow.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"

// The flags are static and outlive a scene, so each trigger clears all four as it starts.
void moveCarNow::onStart() { startnow1 = startnow2 = startnow3 = startnow4 = false; }

void moveCarNow::onTriggerEnter(cv::Collider& other) {
    const std::string& entering = other.gameObject().name();
    cv::Log::info("truck name" + entering);
    if (entering != "COLLIDER") return;
    const std::pair<const char*, bool*> flags[] = {
        {"trigger1", &startnow1}, {"trigger2", &startnow2}, {"trigger3", &startnow3}, {"trigger4", &startnow4}};
    for (const auto& [name, flag] : flags)
        if (gameObject().name() == name) {
            *flag = true;
            gameObject().setActive(false);
        }
}
