#pragma once
// Components live on scene objects. Behaviours are the components with per-frame hooks;
// every game script is a behaviour.
#include <functional>
#include <string>

#include "engine/scene/routine.h"

namespace cv {

class GameObject;
class Transform;
class World;
class Engine;
struct Collision;
class Collider;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    Engine& engine() const;

    // Once all objects of a scene or template copy exist, before anything starts.
    virtual void onCreate() {}
    // When the object goes away (destroyed or its scene unloaded).
    virtual void onDestroy() {}

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
};

class Behaviour : public Component {
public:
    // Switches the per-frame hooks (update, physics step, GUI) off and on.
    bool enabled = true;
    bool isActiveAndEnabled() const;

    // The frame hooks a behaviour does not override tell the world so the first time they
    // run, and the world stops calling them (an override must never call these).
    virtual void onStart() {}
    virtual void onUpdate() { lacks_ |= kNoUpdate; }
    virtual void onFixedUpdate() { lacks_ |= kNoFixedUpdate; }
    virtual void onGui() { lacks_ |= kNoGui; }
    virtual void onContact(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    // The game went to the background (true) or came back to the foreground (false).
    virtual void onApplicationPause(bool /*paused*/) {}
    // The screen has a new size; runs on every behaviour of the scene, shown or hidden,
    // started or not, so a screen lays itself out again.
    virtual void onScreenResize() {}

    void startRoutine(Routine routine);
    void stopRoutines();
    // Calls fn after delay game seconds; with repeatEvery > 0 again every repeatEvery seconds.
    void invoke(std::function<void()> fn, float delay, float repeatEvery = 0);
    void cancelInvokes();

private:
    friend class World;
    enum : unsigned char { kNoUpdate = 1, kNoFixedUpdate = 2, kNoGui = 4 };
    bool started_ = false;
    unsigned char lacks_ = 0;
};

}  // namespace cv
