/*
 * Finds scene objects by name, in the whole world or below a given root, and writes failed steps
 * to the error log as script, step and cause.
 */
#include "truck/scene_lookup.h"

#include <string>

#include "platform/core/log.h"
#include "platform/scene/engine.h"

// Returns null after logging, so the caller only has to test the result and skip its step.
cv::GameObject* findObject(std::string_view script, std::string_view step, std::string_view name) {
    cv::GameObject* object = cv::Engine::current().world().find(name);
    if (!object) logMissing(script, step, name);
    return object;
}

void logMissing(std::string_view script, std::string_view step, std::string_view name) {
    cv::Log::error(std::string(script) + ": " + std::string(step) + ": no object named \"" + std::string(name) + "\"");
}

void logUnassigned(std::string_view script, std::string_view step, std::string_view field) {
    cv::Log::error(std::string(script) + ": " + std::string(step) + ": the field " + std::string(field) +
                   " names no object");
}

// Logs nothing on a miss; with duplicate names a parent wins over its descendants.
cv::GameObject* findInside(cv::GameObject& root, std::string_view name) {
    if (root.name() == name) return &root;
    for (cv::Transform* child : root.transform().children())
        if (cv::GameObject* found = findInside(child->gameObject(), name)) return found;
    return nullptr;
}
