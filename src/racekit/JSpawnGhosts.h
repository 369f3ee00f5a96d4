#pragma once
// Makes one ghost per completed lap, replaying the samples from the previous lap boundary
// to this one; the finish line calls DoSpawn at every counted crossing. Each ghost is a
// copy of the template ghost kept inactive in the scene, sharing its recorder.
#include "engine/scene/ref.h"
#include "racekit/JGhostCar.h"
#include "racekit/JRecordRoute.h"

class JSpawnGhosts : public cv::Behaviour {
public:
    cv::Ref<JGhostCar> original;   // the template ghost, kept inactive in the scene
    cv::Ref<JRecordRoute> record;  // the recorder whose stamps mark lap boundaries
    int lastSaved = -1;            // stamp at the previous lap boundary; -1 before the first

    static void describe(cv::TypeBuilder<JSpawnGhosts>& t) {
        t.field("original", &JSpawnGhosts::original).field("record", &JSpawnGhosts::record);
    }

    void DoSpawn();
    void Spawn(int startStamp, int endStamp);
};
