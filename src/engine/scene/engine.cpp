/*
 * Runs the frame loop and tracks which engine is current. An engine becomes current when made and
 * hands back to the one before it when it ends, so nested engines must end in reverse order.
 * Subsystems are called in the order they were added, phase by phase: all of them finish one phase
 * before the next begins.
 */
#include "engine/scene/engine.h"

#include <atomic>
#include <cassert>
#include <string>

#include "engine/core/log.h"

namespace cv {
namespace {
Engine* g_current = nullptr;
}  // namespace

Engine::Engine() : world_(*this), scenes_(*this), previous_(g_current) { g_current = this; }

Engine::~Engine() {
    // Objects end before the subsystems they are registered with.
    world_.unloadAll();
    // These are bare pointers into systems_, so they go first. The engine stays current until both
    // are gone, so ending objects and subsystems can still reach it.
    systemsFound_.clear();
    systems_.clear();
    g_current = previous_;
}

size_t Engine::nextSystemKey() {
    static std::atomic<size_t> next{0};
    return next++;
}

Engine& Engine::current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

bool Engine::exists() { return g_current != nullptr; }

std::string contentPath(std::string_view folder, std::string_view file) {
    return g_current ? g_current->content().path(folder, file) : std::string();
}

void Engine::notifySceneLoaded() {
    // Time saved up in the old scene must not run physics steps in the new one.
    physicsAccumulator_ = 0;
    input_.sceneLoaded();
    for (auto& s : systems_) s->sceneLoaded();
}

std::optional<vec2> Engine::screenPointOf(const GameObject& object) const {
    for (const auto& s : systems_)
        if (auto point = s->screenPointOf(object)) return point;
    return std::nullopt;
}

void Engine::resizeScreen(ScreenSize size) {
    if (size.width == screen_.width && size.height == screen_.height) return;
    screen_ = size;
    Log::info("the screen is now " + std::to_string(size.width) + " x " + std::to_string(size.height));
    world_.runScreenResize();
}

void Engine::setInBackground(bool background) {
    if (background == inBackground_) return;
    inBackground_ = background;
    Log::info(background ? "the game went to the background" : "the game came back to the foreground");
    world_.runApplicationPause(background);
}

void Engine::runFrame(float realSeconds) {
    clock_.beginFrame(realSeconds);
    input_.newFrame();
    for (auto& s : systems_) s->beginFrame();
    input_.latchFrame();
    // Started here so that new behaviours are ready before their first fixed update.
    world_.runStarts();

    // Leftover time carries over: with a step of 0.02 s, a 0.05 s frame runs two steps and keeps
    // 0.01 s for the next.
    physicsAccumulator_ += clock_.unscaledDeltaTime() * static_cast<double>(clock_.timeScale());
    const double step = clock_.fixedDeltaTime();
    int steps = 0;
    // The tiny margin keeps rounding from delaying a step that is due. The time scale is asked
    // again each round, so a pause set during a step stops the remaining ones.
    while (physicsAccumulator_ + 1e-9 >= step && clock_.timeScale() > 0) {
        if (steps == maxPhysicsStepsPerFrame) {
            physicsAccumulator_ = 0;  // too far behind: drop the backlog instead of spiralling
            break;
        }
        physicsAccumulator_ -= step;
        ++steps;
        clock_.setInPhysicsStep(true);
        input_.stepBegins();
        world_.runFixedUpdates();
        for (auto& s : systems_) s->physicsStep(clock_.fixedDeltaTime());
        input_.stepEnds();
        clock_.setInPhysicsStep(false);
    }

    // Catches behaviours created during the physics steps, before their first update.
    world_.runStarts();
    world_.runUpdates();
    scheduler_.run(clock_);
    for (auto& s : systems_) s->afterRoutines(clock_.deltaTime());
    for (auto& s : systems_) s->beginGui();
    world_.runGui();
    for (auto& s : systems_) s->endGui();
    for (auto& s : systems_) s->draw();

    // Destroyed objects stay in memory until here, after every hook and the draw that might still
    // hold them.
    world_.removeDestroyed();
    scenes_.applyPendingRequest();
    for (auto& s : systems_) s->endFrame();
}

}  // namespace cv
