/*
 * Wraps a coroutine in a move-only owner and lets it say what it waits for. Each co_await on a
 * WaitFor stores a kind and a duration in the promise, then suspends, so whoever holds the handle
 * can read them and decide when to resume. Ownership of the frame ends with release or
 * destruction.
 */
#pragma once
// Routines: C++ coroutines that a behaviour starts and that wait in game seconds,
// real seconds or one frame between their steps.
//
//   cv::Routine fadeIn() {
//       co_await cv::WaitSeconds{0.5f};
//       ...
//   }
//   startRoutine(fadeIn());
#include "engine/core/coroutine.h"
#include <exception>
#include <utility>

namespace cv {

enum class WaitKind { Frame, GameSeconds, RealSeconds };

class Routine {
public:
    struct promise_type {
        // These defaults hold until the first co_await, as the body does not run when the
        // coroutine is created.
        WaitKind waitKind = WaitKind::Frame;
        float waitSeconds = 0;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Suspending at the end keeps the finished frame alive, so the handle's owner can still
        // destroy it exactly once.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    // Empties the source, so just one Routine destroys the frame.
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

template <WaitKind Kind>
struct WaitFor {
    float seconds = 0;
    // Never ready, so even a wait of 0 seconds suspends.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitKind = Kind;
        h.promise().waitSeconds = seconds;
    }
    void await_resume() const noexcept {}
};

using WaitSeconds = WaitFor<WaitKind::GameSeconds>;
using WaitRealSeconds = WaitFor<WaitKind::RealSeconds>;
struct NextFrame : WaitFor<WaitKind::Frame> {};

}  // namespace cv
