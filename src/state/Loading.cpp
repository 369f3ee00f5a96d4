#include "state/Loading.h"

#include "platform/core/log.h"
#include "platform/scene/engine.h"

void Loading::onUpdate() {
    if (redirected_) return;
    // A target that does not exist would never be ready: say so once and go to the menu.
    if (!engine().scenes().resolve(levelName)) {
        cv::Log::error("Loading: no scene named \"" + levelName + "\"; opening \"menu\" instead");
        redirected_ = true;
        engine().scenes().open("menu");
        return;
    }
    // A wait starts in every frame that finds the target ready; the first to end opens
    // it, and the scene change ends the others.
    if (engine().scenes().streamingProgress(levelName) == 1.0f) startRoutine(openAfterWait());
}

cv::Routine Loading::openAfterWait() {
    co_await cv::WaitRealSeconds{1.0f};
    engine().scenes().open(levelName);
}
