/*
 * Looks names up in the current world, the texture store or one object's subtree. The look-ups for
 * a script return null on failure after logging an error in one shared form, so callers test the
 * pointer and need no message of their own. findInside is the exception: it takes no script name
 * and stays silent.
 */
#include "base/scene_lookup.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/engine.h"

namespace {

// The one form of every look-up failure: "SCRIPT: STEP: WHAT".
void logLookupFailure(std::string_view script, std::string_view step, const std::string& what) {
    cv::Log::error(std::string(script) + ": " + std::string(step) + ": " + what);
}

// Gives the last part of the message: kind "texture" and name "Up" become: no texture named "Up".
std::string named(std::string_view kind, std::string_view name) {
    return "no " + std::string(kind) + " named \"" + std::string(name) + "\"";
}

}  // namespace

cv::GameObject* findObject(std::string_view script, std::string_view step, std::string_view name) {
    cv::GameObject* object = cv::Engine::current().world().find(name);
    if (!object) logMissing(script, step, name);
    return object;
}

cv::GuiTexture* findElement(std::string_view script, std::string_view step, std::string_view name) {
    cv::GameObject* object = cv::Engine::current().world().find(name);
    // An object that exists but carries no GuiTexture ends as null too, so it is logged with the
    // same words as an object that is not there.
    cv::GuiTexture* element = object ? object->getComponent<cv::GuiTexture>() : nullptr;
    if (!element) logLookupFailure(script, step, named("GUI element", name));
    return element;
}

const cv::Texture* findTexture(std::string_view script, std::string_view step, std::string_view name) {
    const cv::Texture* texture = cv::Textures::find(name);
    if (!texture) logLookupFailure(script, step, named("texture", name));
    return texture;
}

void logMissing(std::string_view script, std::string_view step, std::string_view name) {
    logLookupFailure(script, step, named("object", name));
}

void logUnassigned(std::string_view script, std::string_view step, std::string_view field) {
    logLookupFailure(script, step, "the field " + std::string(field) + " names no object");
}

// The root is tested before its children, and each child's whole subtree before the next child.
// With duplicate names, a deep match under the first child therefore wins over a direct second
// child.
cv::GameObject* findInside(cv::GameObject& root, std::string_view name) {
    if (root.name() == name) return &root;
    for (cv::Transform* child : root.transform().children())
        if (cv::GameObject* found = findInside(child->gameObject(), name)) return found;
    return nullptr;
}
