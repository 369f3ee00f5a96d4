/*
 * Gathers one load's errors, objects and postponed work, so that references can be resolved by
 * name once the objects exist.
 */
#include "platform/scene/load_context.h"

#include "platform/scene/game_object.h"

namespace cv {

void LoadContext::error(const DataNode& at, const std::string& message) { error(at.mark(), message); }

void LoadContext::error(const DataMark& at, const std::string& message) {
    errors_.push_back(file_ + ":" + std::to_string(at.line + 1) + ":" + std::to_string(at.column + 1) + ": " +
                      message);
}

void LoadContext::addObject(GameObject& object) { objects_.push_back(&object); }

// With duplicate names the one added first wins.
GameObject* LoadContext::object(std::string_view name) const {
    for (GameObject* o : objects_)
        if (o->name() == name) return o;
    return nullptr;
}

void LoadContext::runFixups() {
    // Fixups may queue more (references inside referenced records): run until none are left.
    for (size_t i = 0; i < fixups_.size(); ++i) {
        // Moved out before the call, because a fixup that queues another can make the vector
        // reallocate while it is still running.
        auto fixup = std::move(fixups_[i]);
        fixup();
    }
    fixups_.clear();
}

} // namespace cv
