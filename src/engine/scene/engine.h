#pragma once
// The engine: clock, objects, scheduler, scenes, input and the subsystems, and the
// frame loop that runs them in a fixed order:
//   input -> due physics steps (fixed updates, then the step with its contact events)
//   -> frame updates -> routines and timed calls -> tweens -> GUI pass -> draw
//   -> end of frame (destroyed objects go, then a requested scene change happens).
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/content.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/world.h"

namespace cv {

// A subsystem hooks into the phases of the frame it serves.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void beginFrame() {}          // write this frame's input
    virtual void physicsStep(float) {}    // one fixed step, after the fixed updates
    virtual void afterRoutines(float) {}  // tweens, with the frame's game time
    virtual void beginGui() {}
    virtual void endGui() {}
    virtual void draw() {}
    virtual void endFrame() {}  // after the scene change, if any
    virtual void sceneLoaded() {}
    // Where the object shows on the screen, in pixels from the bottom-left corner, if
    // this system draws it (GUI elements, 3D objects seen by the main camera).
    virtual std::optional<vec2> screenPointOf(const GameObject&) { return std::nullopt; }
};

// The screen (or window) size in pixels.
struct ScreenSize {
    int width = 1280;
    int height = 800;
};

class Engine {
public:
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // The engine that is running; there is one at a time.
    static Engine& current();
    static bool exists();

    Clock& clock() { return clock_; }
    World& world() { return world_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return scenes_; }
    Content& content() { return content_; }
    Input& input() { return input_; }
    ScreenSize& screen() { return screen_; }
    // The screen took a new size (a window resized or switched to full screen): every
    // behaviour of the scene hears of it once (onScreenResize). The same size does nothing.
    void resizeScreen(ScreenSize size);
    std::optional<vec2> screenPointOf(const GameObject& object) const;

    // Subsystems run in the order they were added; the engine owns them.
    template <class T>
    T& addSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    // The first subsystem that is a T; scripts ask each frame, so each kind is looked for once.
    template <class T>
    T* system() const {
        const size_t key = systemKey<T>();
        if (key < systemsFound_.size() && systemsFound_[key]) return static_cast<T*>(systemsFound_[key]);
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) {
                if (key >= systemsFound_.size()) systemsFound_.resize(key + 1, nullptr);
                systemsFound_[key] = t;
                return t;
            }
        return nullptr;
    }
    void notifySceneLoaded();

    // Runs one frame that took realSeconds of real time.
    void runFrame(float realSeconds);
    int maxPhysicsStepsPerFrame = 8;

    // State that a room keeps for this engine (the tables of pictures and fonts by name), one
    // T each, made on first use. It ends with the engine, after the objects and subsystems that
    // hold pointers into it, so nothing one engine loaded lingers into the next.
    template <class T>
    T& owned() {
        for (const auto& slot : owned_)
            if (auto* held = dynamic_cast<Held<T>*>(slot.get())) return held->value;
        auto held = std::make_unique<Held<T>>();
        T& value = held->value;
        owned_.push_back(std::move(held));
        return value;
    }
    // The running engine's T; without an engine (a tool that draws pictures), the process's.
    template <class T>
    static T& currentOwned() {
        if (exists()) return current().owned<T>();
        static T process;
        return process;
    }

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // False where the game cannot end itself (a web page): then nothing offers to quit.
    void setCanQuit(bool canQuit) { canQuit_ = canQuit; }
    bool canQuit() const { return canQuit_; }

    // The window went to the background (minimised, focus lost) or came back to the
    // foreground; behaviours hear of each change once (onApplicationPause).
    void setInBackground(bool background);
    bool inBackground() const { return inBackground_; }

private:
    // A number for each kind of subsystem asked for, the same in every engine.
    static size_t nextSystemKey();
    template <class T>
    static size_t systemKey() {
        static const size_t key = nextSystemKey();
        return key;
    }

    struct Slot {
        virtual ~Slot() = default;
    };
    template <class T>
    struct Held : Slot {
        T value;
    };

    std::vector<std::unique_ptr<Slot>> owned_;  // first, so it ends last
    Clock clock_;
    Scheduler scheduler_;
    Input input_;
    ScreenSize screen_;
    World world_;
    Content content_;
    SceneManager scenes_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    mutable std::vector<void*> systemsFound_;  // by systemKey: the subsystem found for that kind
    double physicsAccumulator_ = 0;
    bool quitRequested_ = false;
    bool canQuit_ = true;
    bool inBackground_ = false;
    Engine* previous_ = nullptr;
};

// CONTENT/folder/file in the running engine's content folder; empty without one.
std::string contentPath(std::string_view folder, std::string_view file);

}  // namespace cv
