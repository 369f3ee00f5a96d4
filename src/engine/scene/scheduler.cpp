/*
 * Keeps suspended coroutines and delayed callbacks in two vectors and works through both in run:
 * first the routines whose wait is over, then the calls whose time has come. A routine executes at
 * once when started and is stored only if it suspends; after a resume its next wait is read from
 * the promise. Cancelling sets flags, and sweep erases flagged entries, at once when idle or else
 * at the end of run, so indices stay valid while routines and callbacks execute.
 */
#include "engine/scene/scheduler.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace cv {
namespace {
// Accumulated frame times carry rounding; a wait of exactly N frames must end on frame N.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown only to learn its type. Both handlers swallow it, so the coroutine goes on to
        // its final suspend point instead of throwing out of resume().
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::error("routine stopped by an unknown exception");
    }
}

Scheduler::~Scheduler() { cancel(nullptr); }

void Scheduler::arm(Waiting& w, const Clock& clock) {
    const auto& p = w.handle.promise();
    w.kind = p.waitKind;
    w.frame = clock.frameCount();
    // The wait counts from this resume, not from the previous deadline, so a late resume delays
    // the waits after it. A Frame wait ignores this value and compares frame instead.
    w.until = (p.waitKind == WaitKind::RealSeconds ? clock.realTime() : clock.time()) + p.waitSeconds;
}

bool Scheduler::resume(Waiting& w, const Clock& clock) {
    w.handle.resume();
    if (w.handle.done()) return false;
    arm(w, clock);
    return true;
}

void Scheduler::start(const void* owner, Routine routine, const Clock& clock) {
    Waiting w{routine.release(), owner, WaitKind::Frame, 0, 0, false};
    if (!w.handle) return;
    if (resume(w, clock))
        routines_.push_back(w);
    else
        w.handle.destroy();
}

void Scheduler::call(const void* owner, std::function<void()> fn, float delay, float repeatEvery, const Clock& clock) {
    // Negative times become 0; a repeat of 0 means the call runs once.
    calls_.push_back({owner, std::move(fn), clock.time() + std::max(delay, 0.0f), std::max(repeatEvery, 0.0f), true});
}

void Scheduler::cancel(const void* owner) {
    cancelRoutines(owner);
    cancelCalls(owner);
}

void Scheduler::cancelRoutines(const void* owner) {
    // A routine may cancel its own owner while it runs: it is only marked then, and
    // destroyed once it has suspended.
    for (Waiting& w : routines_)
        if (!owner || w.owner == owner) w.cancelled = true;
    if (!running_) sweep();
}

void Scheduler::cancelCalls(const void* owner) {
    for (TimedCall& c : calls_)
        if (!owner || c.owner == owner) c.live = false;
    if (!running_) sweep();
}

void Scheduler::sweep() {
    for (Waiting& w : routines_)
        if (w.cancelled && w.handle) {
            w.handle.destroy();
            w.handle = {};
        }
    std::erase_if(routines_, [](const Waiting& w) { return !w.handle; });
    std::erase_if(calls_, [](const TimedCall& c) { return !c.live; });
}

void Scheduler::run(const Clock& clock) {
    running_ = true;
    const size_t routineCountAtStart = routines_.size();
    for (size_t i = 0; i < routineCountAtStart; ++i) {
        if (routines_[i].cancelled || !routines_[i].handle) continue;
        // Work on a copy: the routine may start others and so move the vector's storage.
        Waiting w = routines_[i];
        bool due = false;
        switch (w.kind) {
        // Strictly later: a routine that suspended in frame 7 resumes in frame 8 at the earliest,
        // even if run is called twice in frame 7.
        case WaitKind::Frame: due = clock.frameCount() > w.frame; break;
        case WaitKind::GameSeconds: due = clock.time() + kTimeSlack >= w.until; break;
        case WaitKind::RealSeconds: due = clock.realTime() + kTimeSlack >= w.until; break;
        }
        if (!due) continue;
        const bool alive = resume(w, clock);
        // A cancel during the resume marked the stored entry, not this copy; writing the copy back
        // without rereading the flag would lose it.
        w.cancelled = routines_[i].cancelled;
        // A finished routine is marked too, so that sweep destroys its coroutine frame.
        if (!alive) w.cancelled = true;
        routines_[i] = w;
    }
    // Counted after the routines have run, so a zero-delay call added by one of them can still run
    // in this pass, while one added by another call waits.
    const size_t callCountAtStart = calls_.size();
    for (size_t i = 0; i < callCountAtStart; ++i) {
        if (!calls_[i].live || clock.time() + kTimeSlack < calls_[i].due) continue;
        const bool repeats = calls_[i].every > 0;
        // The next time builds on the old due time, so repeats do not drift: due 1.0, every 0.5
        // and run at 1.2 gives 1.5, not 1.7. After a long gap the call fires once per run until it
        // has caught up.
        if (repeats)
            calls_[i].due += calls_[i].every;
        else
            calls_[i].live = false;
        // Move the callable out while it runs: it may add calls and move the vector's storage.
        std::function<void()> fn = std::move(calls_[i].fn);
        fn();
        // A call that cancelled its own owner is no longer live, so its callable is not put back.
        if (repeats && calls_[i].live) calls_[i].fn = std::move(fn);
    }
    running_ = false;
    sweep();
}

size_t Scheduler::routineCount() const {
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const Waiting& w) { return w.handle && !w.cancelled; }));
}

}  // namespace cv
