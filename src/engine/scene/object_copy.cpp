/*
 * Copies an object tree by writing each component field to text and reading it back into a new
 * component. copyTree first builds all objects and empty components as a pending batch. Field
 * values follow, then the queued references are resolved by name. Only a batch without errors is
 * activated; otherwise all of it is discarded.
 */
#include "engine/scene/object_copy.h"

#include <vector>
#include <yaml-cpp/yaml.h>

#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/load_context.h"
#include "engine/scene/world.h"

namespace cv {
namespace {

// Pairs a source component with its copy, so fields can be filled after the whole tree exists.
struct Copied {
    const Component* from;
    Component* to;
    const ComponentType* type;
};

GameObject& copyTree(World& world, const GameObject& from, Transform* parent, std::vector<GameObject*>& batch,
                     std::vector<Copied>& components, LoadContext& ctx) {
    GameObject& to = world.createPending(from.name(), parent);
    batch.push_back(&to);
    // Registered during the walk, ahead of the world's objects, because the name lookup returns
    // the first match. A field naming a copied child therefore finds the copy.
    ctx.addObject(to);
    to.setTag(from.tag());
    to.setLayer(from.layer());
    to.setActive(from.activeSelf());
    to.transform().setLocalPosition(from.transform().localPosition());
    to.transform().setLocalRotation(from.transform().localRotation());
    to.transform().setLocalScale(from.transform().localScale());
    for (const auto& c : from.components()) {
        const ComponentType* type = ComponentRegistry::instance().find(*c);
        if (!type) {
            ctx.error(DataMark{}, "component of \"" + from.name() + "\" has no registered type");
            continue;
        }
        // The stored pointer stays valid as more components are attached, since each is held by
        // its own unique_ptr.
        components.push_back({c.get(), &to.attach(type->make()), type});
    }
    for (const Transform* child : from.transform().children())
        copyTree(world, child->gameObject(), &to.transform(), batch, components, ctx);
    return to;
}

}  // namespace

GameObject* copyObject(World& world, const GameObject& original, const vec3& position, const quat& rotation) {
    LoadContext ctx("copy of \"" + original.name() + "\"");
    std::vector<GameObject*> batch;
    std::vector<Copied> components;
    GameObject& root = copyTree(world, original, nullptr, batch, components, ctx);
    // Names resolve to the copies first, then to the rest of the scene.
    for (const auto& object : world.objects())
        if (!object->isDestroyed()) ctx.addObject(*object);
    for (const Copied& c : components)
        for (const FieldInfo& field : c.type->fields) {
            const std::string value = field.write(*c.from);
            try {
                // Text becomes a scalar node directly, because parsing would change its meaning:
                // "a: b" would load as a map. Other types are parsed, so "[1, 2]" becomes a
                // sequence.
                field.read(*c.to, DataNode(field.type == "text" ? YAML::Node(value) : YAML::Load(value)), ctx);
            } catch (const YAML::Exception& e) {
                // Recorded rather than passed on, so the remaining fields are still read and the
                // batch is discarded below.
                ctx.error(DataMark{}, "field " + c.type->name + "." + field.name + ": " + e.what());
            }
        }
    ctx.runFixups();
    if (!ctx.ok()) {
        for (const std::string& e : ctx.errors()) Log::error(e);
        Log::error("cannot copy \"" + original.name() + "\"");
        world.discardPending(batch);
        return nullptr;
    }
    // Replaces the root's copied local position and rotation; descendants keep their local poses
    // and so move with it.
    root.transform().setPositionAndRotation(position, rotation);
    world.activatePending(batch);
    return &root;
}

}  // namespace cv
