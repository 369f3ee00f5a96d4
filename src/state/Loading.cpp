#include "state/Loading.h"

#include "platform/scene/engine.h"

void Loading::onUpdate() {
    // A wait starts in every frame that finds the target ready; the first to end opens
    // it, and the scene change ends the others.
    if (engine().scenes().streamingProgress(levelName) == 1.0f) startRoutine(openAfterWait());
}

cv::Routine Loading::openAfterWait() {
    co_await cv::WaitRealSeconds{1.0f};
    engine().scenes().open(levelName);
}
