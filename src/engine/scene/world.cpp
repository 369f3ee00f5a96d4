/*
 * Owns the scene objects and drives their behaviours through raw pointer lists, one for all
 * behaviours, one for those still to start and one for each frame hook. Objects are created
 * pending, then activated: marked live, their behaviours listed, their onCreate hooks run.
 * Destruction also has two steps: marking sets flags on an object and its descendants, and
 * removeDestroyed later runs the hooks, clears the lists and frees the memory. Until then marked
 * objects stay in place, so hooks can destroy things while a list is being walked.
 */
#include "engine/scene/world.h"

#include <algorithm>

#include "engine/scene/engine.h"

namespace cv {

// Ending the objects here lets their destroy hooks run while the lists and the other members still
// exist.
World::~World() { unloadAll(); }

GameObject& World::createPending(std::string name, Transform* parent) {
    // Objects are held by unique_ptr, so the returned reference stays valid when the vector grows.
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    if (parent) object.transform().setParent(parent, false);
    return object;
}

GameObject& World::createObject(std::string name, Transform* parent) {
    GameObject& object = createPending(std::move(name), parent);
    activatePending({&object});
    return object;
}

void World::activatePending(const std::vector<GameObject*>& batch) {
    // Each step finishes for the whole batch before the next begins, so the first onCreate already
    // finds every object live and every behaviour listed.
    for (GameObject* o : batch) o->live_ = true;
    for (GameObject* o : batch)
        for (const auto& c : o->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) addBehaviour(*b);
    // Components may add components or objects while they set up: walk by index.
    for (GameObject* o : batch)
        for (size_t i = 0; i < o->components_.size() && !o->destroyed_; ++i) o->components_[i]->onCreate();
}

void World::componentAdded(Component& component) {
    // Listed before onCreate, so behaviours which that hook adds come later in the lists.
    if (auto* b = dynamic_cast<Behaviour*>(&component)) addBehaviour(*b);
    component.onCreate();
}

void World::addBehaviour(Behaviour& behaviour) {
    for (auto* list : {&behaviours_, &unstarted_, &fixedUpdates_, &updates_, &guis_}) list->push_back(&behaviour);
}

void World::markDestroyed(GameObject& object) {
    // Stops at an object already marked. Only flags change here, so this may be called from a hook
    // or during a walk over objects_.
    if (object.destroyed_) return;
    object.destroyed_ = true;
    anyDestroyed_ = true;
    for (Transform* child : object.transform().children()) markDestroyed(child->gameObject());
}

void World::destroy(GameObject& object) { markDestroyed(object); }

// The flag goes on the root because unloadScene looks only there; the whole tree is therefore
// kept, whichever member was passed.
void World::keepAcrossLoads(GameObject& object) { object.transform().root()->gameObject().keepAcrossLoads_ = true; }

GameObject* World::find(std::string_view name) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->name() == name) return o.get();
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->tag() == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->tag() == tag) out.push_back(o.get());
    return out;
}

namespace {
bool runnable(const Behaviour* b) {
    const GameObject& o = b->gameObject();
    return b->enabled && !o.isDestroyed() && o.activeInHierarchy();
}
}  // namespace

// Behaviours added by a start hook start in the same pass.
void World::runStarts() {
    bool anyStarted = false;
    // The size is read again on each turn, which lets newly added behaviours in. A disabled or
    // inactive one stays in the list and starts in a later pass, once it is runnable.
    for (size_t i = 0; i < unstarted_.size(); ++i) {
        Behaviour* b = unstarted_[i];
        if (!runnable(b) || b->started_) continue;
        b->started_ = true;
        anyStarted = true;
        b->onStart();
    }
    // Erased only after the loop, since erasing inside it would shift the entries under the index.
    if (anyStarted) std::erase_if(unstarted_, [](const Behaviour* b) { return b->started_; });
}

// Behaviours added while a phase runs wait for the next frame: only the first count run.
void World::runHook(std::vector<Behaviour*>& list, void (Behaviour::*hook)(), unsigned char lackBit) {
    const size_t count = list.size();
    bool anyLacking = false;
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = list[i];
        if (!runnable(b) || !b->started_) continue;
        (b->*hook)();
        // The bit is read after the hook has run. A behaviour that has it set leaves this list and
        // is not called from it again, but stays in the others.
        anyLacking |= (b->lacks_ & lackBit) != 0;
    }
    if (anyLacking) std::erase_if(list, [lackBit](const Behaviour* b) { return (b->lacks_ & lackBit) != 0; });
}

void World::runFixedUpdates() { runHook(fixedUpdates_, &Behaviour::onFixedUpdate, Behaviour::kNoFixedUpdate); }
void World::runUpdates() { runHook(updates_, &Behaviour::onUpdate, Behaviour::kNoUpdate); }
void World::runGui() { runHook(guis_, &Behaviour::onGui, Behaviour::kNoGui); }

// Unlike the frame hooks this does not check started_, so it can reach a behaviour before its
// onStart.
void World::runApplicationPause(bool paused) {
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i)
        if (Behaviour* b = behaviours_[i]; runnable(b)) b->onApplicationPause(paused);
}

// Hidden and not yet started behaviours lay out too, so they are right when they show.
void World::runScreenResize() {
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i)
        if (Behaviour* b = behaviours_[i]; !b->gameObject().isDestroyed()) b->onScreenResize();
}

void World::endObject(GameObject& object) {
    // removeDestroyed may scan the same object several times; this keeps its hooks to a single
    // run.
    if (object.ended_) return;
    object.ended_ = true;
    object.aliveToken_.reset();
    // Scheduled work is owned by component address, so it must end before the component is freed,
    // or a later run would call into a dead object.
    for (const auto& c : object.components_) engine_.scheduler().cancel(c.get());
    // An object that never went live is ended without destroy hooks, as activatePending never ran
    // its onCreate hooks.
    if (object.live_)
        for (size_t i = 0; i < object.components_.size(); ++i) object.components_[i]->onDestroy();
}

void World::removeDestroyed() {
    if (!anyDestroyed_) return;
    // Destroy hooks may destroy more objects: end them in the same pass.
    while (anyDestroyed_) {
        // Cleared before the scan, so a destroy made by a hook sets it again. If the last object's
        // hook destroys the first, a second scan ends the first and skips those already ended.
        anyDestroyed_ = false;
        for (size_t i = 0; i < objects_.size(); ++i)
            if (objects_[i]->destroyed_) endObject(*objects_[i]);
    }
    // The lists go first: the test reads each behaviour's object, which the erase of objects_
    // below frees.
    for (auto* list : {&behaviours_, &unstarted_, &fixedUpdates_, &updates_, &guis_})
        std::erase_if(*list, [](const Behaviour* b) { return b->gameObject().isDestroyed(); });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

void World::unloadAll() {
    for (auto& o : objects_) markDestroyed(*o);
    removeDestroyed();
}

void World::discardPending(const std::vector<GameObject*>& batch) {
    // Sets the flag directly, leaving anyDestroyed_ alone, so no hook pass follows. The live_ test
    // below spares live objects that are marked and still wait for removeDestroyed.
    for (GameObject* o : batch) o->destroyed_ = true;
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_ && !o->live_; });
}

void World::unloadScene() {
    for (auto& o : objects_) {
        GameObject& root = o->transform().root()->gameObject();
        // Pending objects are skipped, so a batch prepared for the next scene survives the
        // unloading of the old one.
        if (o->live_ && !root.keepAcrossLoads_) markDestroyed(*o);
    }
    removeDestroyed();
}

}  // namespace cv
