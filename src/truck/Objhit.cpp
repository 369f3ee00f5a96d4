/*
 * Takes an item off the shared goods total on its first touch of either named object.
 */
#include "truck/Objhit.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/collision.h"
#include "state/selectlevel.h"

void Objhit::onContact(const cv::Collision& collision) {
    const std::string& other = collision.gameObject->name();
    if ((other != "platform" && other != "road_DeadPoint") || hitground) return;
    hitground = true;
    cv::Log::info("gonee");
    // Held at zero, so the total never goes negative here.
    selectlevel::goodscount = selectlevel::goodscount > 0 ? selectlevel::goodscount - 1 : 0;
}
