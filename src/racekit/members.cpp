// This room's names in the shared context. The lap counter's values live on the open
// scene's finish line, so they print "none" in a scene without one.
#include "racekit/members.h"

#include "engine/scene/engine.h"
#include "racekit/JFinish.h"
#include "racekit/JGhostCar.h"
#include "state/shared_context.h"

namespace {

JFinish* openFinish() {
    return cv::Engine::exists() ? cv::Engine::current().world().findObjectOfType<JFinish>() : nullptr;
}

template <class Read>
void addFinishValue(const char* name, Read read) {
    sharedcontext::table().addReadOnly(
        name,
        [read] {
            const JFinish* finish = openFinish();
            return finish ? read(*finish) : std::string("none");
        },
        [] {});
}

}  // namespace

void registerRacekitMembers() {
    addFinishValue("JFinish.round", [](const JFinish& f) { return std::to_string(f.round); });
    addFinishValue("JFinish.bestTime", [](const JFinish& f) { return cv::FieldCodec<float>::write(f.bestTime); });
    addFinishValue("JFinish.roundTime", [](const JFinish& f) { return cv::FieldCodec<float>::write(f.roundTime); });
    sharedcontext::table().addReadOnly(
        "ghosts",
        [] {
            if (!cv::Engine::exists()) return std::string("0");
            return std::to_string(JGhostCar::alive(cv::Engine::current().world()));
        },
        [] {});
}
