/*
 * Runs an obstacle along its path and spins wheels through the shared tyrestop, true while the
 * target index is 1.
 */
#include "traffic/wpobstacle.h"

#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "truck/moveCarNow.h"

void wpobstacle::onCreate() {
    startPath();
    tyrestop = false;
}

void wpobstacle::onUpdate() {
    if (waypoints.empty()) return;  // nothing to drive to: it stays put
    // Short-circuiting keeps the target at index 0 until every earlier test holds.
    if (isstart && moveCarNow::startnow1 && gameObject().name() == "obstacle" && advanceWaypoint()) enabled = false;
    moveTowardsWaypoint();
    tyrestop = targetwaypoint == 1;
}

void tyrerotate::onUpdate() {
    const float turn = wpobstacle::tyrestop ? -100 * engine().clock().deltaTime() : 0;
    transform().rotate(cv::vec3(0, 0, 1), turn, cv::Space::Self);
}
