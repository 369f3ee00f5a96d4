#include "racekit/JSpawnGhosts.h"

#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "racekit/JGhostCar.h"

void JSpawnGhosts::DoSpawn() {
    if (!record) {
        cv::Log::error("JSpawnGhosts on \"" + gameObject().name() + "\": no recorder; no lap ghosts");
        return;
    }
    const int start = lastSaved;
    const int end = record->GetPos();
    if (start >= 0) Spawn(start, end);
    lastSaved = end;
}

void JSpawnGhosts::Spawn(int startStamp, int endStamp) {
    cv::GameObject* copy = engine().scenes().instantiate(original, cv::vec3(0.0f), cv::quat(1, 0, 0, 0));
    if (!copy) return;  // the scene manager has said why
    JGhostCar* ghost = copy->getComponent<JGhostCar>();
    if (!ghost) {
        cv::Log::error("JSpawnGhosts: the template \"" + original + "\" has no JGhostCar on its root");
        world().destroy(*copy);
        return;
    }
    if (!ghost->playback) ghost->playback = record.get();
    ghost->Activate(startStamp, endStamp);
}
