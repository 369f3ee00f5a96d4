/*
 * Keeps an object's effective active flag in step with its parents and ties components to their
 * owner. A component reaches its transform, world and engine through that owner, which attach
 * sets. Behaviours pass their own address to the scheduler with each routine or call, and the same
 * address later cancels them.
 */
#include "engine/scene/game_object.h"

#include "engine/scene/engine.h"
#include "engine/scene/world.h"

namespace cv {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Components go before the transform they may still look at.
    components_.clear();
}

void GameObject::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    refreshActiveInHierarchy();
}

void GameObject::refreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    // Reads the parent's cached flag, so the parent must be refreshed first. An active child of an
    // inactive parent gets false here while its own active_ stays true.
    const bool now = active_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // the descendants follow this object's flag
    activeInHierarchy_ = now;
    transform_.noteChange();
    for (Transform* child : transform_.children()) child->gameObject().refreshActiveInHierarchy();
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
    // The owner is set before the world is told, since the component's accessors dereference it.
    component->owner_ = this;
    components_.push_back(std::move(component));
    Component& added = *components_.back();
    if (live_) world_.componentAdded(added);
    return added;
}

// These accessors need an owner, so they cannot be used in a component's constructor, which runs
// before attach.
Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
Engine& Component::engine() const { return owner_->world().engine(); }

bool Behaviour::isActiveAndEnabled() const { return enabled && gameObject().activeInHierarchy(); }

void Behaviour::startRoutine(Routine routine) {
    Engine& e = engine();
    e.scheduler().start(this, std::move(routine), e.clock());
}

void Behaviour::stopRoutines() { engine().scheduler().cancelRoutines(this); }

void Behaviour::invoke(std::function<void()> fn, float delay, float repeatEvery) {
    Engine& e = engine();
    e.scheduler().call(this, std::move(fn), delay, repeatEvery, e.clock());
}

// Cancels only delayed calls; routines started by the same behaviour are left to stopRoutines.
void Behaviour::cancelInvokes() { engine().scheduler().cancelCalls(this); }

}  // namespace cv
