// Timed routines: C++20 coroutines that belong to a component and wait on the
// world's clock. Write one as a member returning Routine and start it with
// Component::startRoutine:
//
//     Routine Cell::blink() {
//         image->setColor(flash);
//         co_await WaitSeconds{0.3};
//         image->setColor(normal);
//     }
//     startRoutine(blink());
//
// A routine runs at once up to its first wait. It can wait game seconds, the next
// frame, the end of the frame, a condition, or another routine (which then runs as
// part of it). It stops when its component is destroyed or its object deactivated,
// or by stopRoutine; a stopped routine's frame is destroyed, so its locals are too.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

class World;
struct RoutineRecord;

class [[nodiscard("a Routine does nothing until it is started: pass it to startRoutine")]] Routine {
  public:
    struct promise_type {
        RoutineRecord* record = nullptr;          // the running routine this frame belongs to
        std::coroutine_handle<> continuation;     // the routine that awaits this one, if any
        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete; // "Cannot copy a routine: pass it with std::move"
    ~Routine() { reset(); }

    bool valid() const { return bool(h_); }
    bool done() const { return !h_ || h_.done(); }

    // Awaiting a routine runs it inside the awaiting one until it finishes.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() noexcept {}

  private:
    friend class World;
    explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    std::coroutine_handle<promise_type> h_;
};

// --- What a routine can wait for ---
enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Until };

namespace detail {
void suspendOn(RoutineRecord* record, std::coroutine_handle<> h, WaitKind kind, double seconds,
               std::function<bool()> pred);
}

struct WaitSeconds { // game seconds; resumes in the first frame whose time reaches the deadline
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        detail::suspendOn(h.promise().record, h, WaitKind::Seconds, seconds, {});
    }
    void await_resume() const noexcept {}
};

struct NextFrame { // resumes in the next frame, after update
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        detail::suspendOn(h.promise().record, h, WaitKind::NextFrame, 0, {});
    }
    void await_resume() const noexcept {}
};

struct EndOfFrame { // resumes at the end of this frame, before deferred destruction
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        detail::suspendOn(h.promise().record, h, WaitKind::EndOfFrame, 0, {});
    }
    void await_resume() const noexcept {}
};

struct WaitUntil { // checked once a frame, from the next frame on
    std::function<bool()> condition;
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        detail::suspendOn(h.promise().record, h, WaitKind::Until, 0, condition);
    }
    void await_resume() const noexcept {}
};

// Names a started routine, to ask whether it still runs or to stop it.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    bool running() const;  // false once it finished or was stopped
    void stop();           // same as Component::stopRoutine
    explicit operator bool() const { return running(); }

  private:
    friend class World;
    RoutineHandle(World* w, std::uint64_t id) : world_(w), id_(id) {}
    World* world_ = nullptr;
    std::uint64_t id_ = 0;
};

} // namespace platform
