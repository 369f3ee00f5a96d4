#include "engine/scene/load_context.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace cv {

void LoadContext::error(const DataNode& at, const std::string& message) { error(at.mark(), message); }

std::string LoadContext::where(const DataMark& at) const {
    // A node made by the parser without a place in the text (an empty file) counts as line 1.
    return file_ + ":" + std::to_string(std::max(at.line, 0) + 1) + ":" + std::to_string(std::max(at.column, 0) + 1);
}

void LoadContext::error(const DataMark& at, const std::string& message) {
    errors_.push_back(where(at) + ": " + message);
}

void LoadContext::warn(const DataNode& at, const std::string& message) const {
    Log::warning(where(at.mark()) + ": " + message);
}

void LoadContext::addObject(GameObject& object) {
    if (outer_)
        outer_->addObject(object);
    else
        objects_.push_back(&object);
}

GameObject* LoadContext::object(std::string_view name) const {
    if (outer_) return outer_->object(name);
    for (GameObject* o : objects_)
        if (o->name() == name) return o;
    return nullptr;
}

void LoadContext::runFixups() {
    // Fixups may queue more (references inside referenced records): run until none are left.
    for (size_t i = 0; i < fixups_.size(); ++i) {
        auto fixup = std::move(fixups_[i]);
        fixup();
    }
    fixups_.clear();
}

}  // namespace cv
