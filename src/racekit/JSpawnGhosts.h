#pragma once
// Makes one ghost per completed lap, replaying the samples from the previous lap boundary
// to this one; the finish line calls DoSpawn at every counted crossing. The engine copies
// templates, not scene objects, so the template ghost is named by its template; a copy
// whose playback is not set replays record.
#include <string>

#include "platform/scene/ref.h"
#include "racekit/JRecordRoute.h"

class JSpawnGhosts : public cv::Behaviour {
public:
    std::string original;         // template of the ghost car, its root inactive
    cv::Ref<JRecordRoute> record; // the recorder whose stamps mark lap boundaries
    int lastSaved = -1;           // stamp at the previous lap boundary; -1 before the first

    static void describe(cv::TypeBuilder<JSpawnGhosts>& t) {
        t.field("original", &JSpawnGhosts::original).field("record", &JSpawnGhosts::record);
    }

    void DoSpawn();
    void Spawn(int startStamp, int endStamp);
};
