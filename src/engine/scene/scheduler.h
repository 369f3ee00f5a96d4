#pragma once
// Runs routines and timed calls when they fall due. Each entry belongs to an owner
// (a behaviour) and ends with it.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/routine.h"

namespace cv {

class Clock;

class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // Runs the routine up to its first wait, then keeps it until it finishes.
    void start(const void* owner, Routine routine, const Clock& clock);
    // Calls fn once after delay game seconds, or, with repeatEvery > 0, then every repeatEvery seconds.
    void call(const void* owner, std::function<void()> fn, float delay, float repeatEvery, const Clock& clock);
    // Ends the owner's routines and timed calls (all owners when owner is null).
    void cancel(const void* owner);
    void cancelRoutines(const void* owner);
    void cancelCalls(const void* owner);

    // Resumes what is due; work started meanwhile waits for the next run.
    void run(const Clock& clock);

    size_t routineCount() const;

private:
    struct Waiting {
        Routine::Handle handle;
        const void* owner;
        WaitKind kind;
        double until;
        long frame;
        bool cancelled;
    };
    struct TimedCall {
        const void* owner;
        std::function<void()> fn;
        double due;
        float every;
        bool live;
    };

    // Resumes one routine; returns false when it has finished.
    static bool resume(Waiting& w, const Clock& clock);
    static void arm(Waiting& w, const Clock& clock);
    void sweep();

    std::vector<Waiting> routines_;
    std::vector<TimedCall> calls_;
    bool running_ = false;
};

}  // namespace cv
