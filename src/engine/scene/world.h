#pragma once
// Every live scene object, in creation order, and the behaviour hooks the frame loop runs.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/game_object.h"

namespace cv {

class Engine;

class World {
public:
    explicit World(Engine& engine) : engine_(engine) {}
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    Engine& engine() const { return engine_; }
    const std::string& sceneName() const { return sceneName_; }

    // A new empty object, live at once.
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    // Objects made in a batch (a scene or template copy) go live together, so that the
    // set-up hooks of each can find all the others.
    GameObject& createPending(std::string name, Transform* parent = nullptr);
    void activatePending(const std::vector<GameObject*>& batch);
    // Drops a batch that never went live (a file that failed to load), without any hooks.
    void discardPending(const std::vector<GameObject*>& batch);

    // Marks the object and its descendants; they go at the end of the frame.
    void destroy(GameObject& object);
    // The object (a root) survives scene loads.
    void keepAcrossLoads(GameObject& object);

    // Found among objects not marked for destruction, active or not, first created first.
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType() const {
        for (const auto& o : objects_)
            if (!o->isDestroyed())
                if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (const auto& o : objects_)
            if (!o->isDestroyed())
                for (T* t : o->getComponents<T>()) out.push_back(t);
        return out;
    }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Frame phases, driven by the engine.
    void runStarts();
    void runFixedUpdates();
    void runUpdates();
    void runGui();
    void runApplicationPause(bool paused);
    void runScreenResize();
    void removeDestroyed();
    // Ends every object that is not kept across loads.
    void unloadScene();
    // Ends every object (engine shut-down).
    void unloadAll();
    void setSceneName(std::string name) { sceneName_ = std::move(name); }

    // Called by GameObject when a component joins a live object.
    void componentAdded(Component& component);

private:
    void markDestroyed(GameObject& object);
    void endObject(GameObject& object);
    void addBehaviour(Behaviour& behaviour);
    void runHook(std::vector<Behaviour*>& list, void (Behaviour::*hook)(), unsigned char lackBit);

    Engine& engine_;
    std::string sceneName_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // In creation order: all behaviours, those not started yet, and those with each frame hook.
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> unstarted_;
    std::vector<Behaviour*> fixedUpdates_;
    std::vector<Behaviour*> updates_;
    std::vector<Behaviour*> guis_;
    bool anyDestroyed_ = false;
};

}  // namespace cv
