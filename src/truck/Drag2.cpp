/*
 * Fails the level when this object touches a road surface, known by four exact names or the tag
 * "road". The reason is named before LevelFail stops the clock.
 */
#include "truck/Drag2.h"

#include "engine/core/log.h"
#include "engine/physics/collision.h"
#include "truck/JControlledCar.h"
#include "truck/fail_reason.h"

void Drag2::onContact(const cv::Collision& collision) {
    const cv::GameObject& other = *collision.gameObject;
    const std::string& name = other.name();
    if (name == "ground" || name == "road" || name == "DummyfootPathCollider" || name == "speedbraker" ||
        other.tag() == "road") {
        failreason::name(failreason::loadOnTheRoad);
        JControlledCar::LevelFail();
    }
    cv::Log::info(name + "coll");
}
