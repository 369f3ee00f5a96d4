/*
 * Looks component types up by data name or by C++ type, in a plain list searched front to back.
 * Pointers from find() lead into that list, so adding a new name may leave them dangling.
 */
#include "engine/scene/component_registry.h"

namespace cv {

const FieldInfo* ComponentType::field(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::add(ComponentType type) {
    for (ComponentType& existing : types_)
        if (existing.name == type.name) {
            existing = std::move(type);  // registering twice (tests) keeps one entry
            return;
        }
    types_.push_back(std::move(type));
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    for (const ComponentType& t : types_)
        if (t.name == name) return &t;
    return nullptr;
}

// Compares the object's exact runtime type; an unregistered subclass is not found through its
// base.
const ComponentType* ComponentRegistry::find(const Component& component) const {
    const std::type_index wanted = typeid(component);
    for (const ComponentType& t : types_)
        if (t.type == wanted) return &t;
    return nullptr;
}

}  // namespace cv
