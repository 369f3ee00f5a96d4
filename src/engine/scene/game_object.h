#pragma once
// A scene object: name, tag, layer, active flag, transform and components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace cv {

class World;

class GameObject {
public:
    GameObject(World& world, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void setLayer(int layer) {
        if (layer == layer_) return;
        layer_ = layer;
        transform_.noteChange();
    }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return world_; }

    bool activeSelf() const { return active_; }
    // Active itself and every parent active: kept up to date by setActive and re-parenting.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    // Marked for destruction at the end of this frame.
    bool isDestroyed() const { return destroyed_; }
    std::weak_ptr<const bool> aliveToken() const { return aliveToken_; }

    // Adds a component; its onCreate runs at once when the object is already live.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    Component& attach(std::unique_ptr<Component> component);

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth first.
    template <class T>
    T* getComponentInChildren() const {
        if (T* t = getComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject().getComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls fn for every behaviour of this object that is active and enabled.
    template <class Fn>
    void forEachBehaviour(Fn&& fn) const {
        if (destroyed_ || !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->enabled) fn(*b);
    }

private:
    friend class World;
    friend class Transform;
    // After a change of this object's active flag or parent.
    void refreshActiveInHierarchy();

    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool live_ = false;  // onCreate has run for its components
    bool keepAcrossLoads_ = false;
    bool ended_ = false;
    // Expires when the object ends; Ref<T> handles watch it.
    std::shared_ptr<const bool> aliveToken_ = std::make_shared<const bool>(true);
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace cv
