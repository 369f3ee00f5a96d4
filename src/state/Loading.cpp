#include "state/Loading.h"

#include "engine/core/log.h"
#include "engine/scene/engine.h"

void Loading::onUpdate() {
    // A target that does not exist would never be ready: say so once, and after the same
    // wait open the menu instead.
    if (!engine().scenes().resolve(levelName)) {
        if (redirected_) return;
        cv::Log::error("Loading: no scene named \"" + levelName + "\"; opening \"menu\" instead");
        redirected_ = true;
        startRoutine(openAfterWait("menu"));
        return;
    }
    // A wait starts in every frame that finds the target ready; the first to end opens
    // it, and the scene change ends the others.
    if (engine().scenes().streamingProgress(levelName) == 1.0f) startRoutine(openAfterWait(levelName));
}

cv::Routine Loading::openAfterWait(std::string scene) {
    co_await cv::WaitRealSeconds{1.0f};
    engine().scenes().open(scene);
}
