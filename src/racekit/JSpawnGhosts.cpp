/*
 * Turns the stretch between two successive DoSpawn calls into a ghost: DoSpawn works out the
 * stamps, and Spawn copies the template and activates the copy with them.
 */
#include "racekit/JSpawnGhosts.h"

#include "engine/core/log.h"
#include "engine/scene/object_copy.h"
#include "engine/scene/world.h"

void JSpawnGhosts::DoSpawn() {
    if (!record) {
        cv::Log::error("JSpawnGhosts on \"" + gameObject().name() + "\": no recorder; no lap ghosts");
        return;
    }
    const int start = lastSaved;
    const int end = record->GetPos();
    // If the first two calls come at stamps 120 and 900, the first just stores 120 and the second
    // spawns 120 to 900.
    if (start >= 0) Spawn(start, end);
    lastSaved = end;
}

void JSpawnGhosts::Spawn(int startStamp, int endStamp) {
    if (!original) {
        cv::Log::error("JSpawnGhosts on \"" + gameObject().name() + "\": no template ghost (original); no lap ghosts");
        return;
    }
    cv::GameObject* copy = cv::copyObject(world(), original->gameObject(), cv::vec3(0.0f), cv::quat(1, 0, 0, 0));
    if (!copy) return;  // the copy has said why
    copy->getComponent<JGhostCar>()->Activate(startStamp, endStamp);
}
