#include "platform/engine/Routine.h"

#include "platform/engine/World.h"

namespace platform {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        if (p.record) p.record->resume = p.continuation;
        return p.continuation;
    }
    if (p.record) p.record->finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    h_.promise().record = parent.promise().record;
    h_.promise().continuation = parent;
    if (parent.promise().record) parent.promise().record->resume = h_;
    return h_;
}

namespace detail {
void suspendOn(RoutineRecord* record, std::coroutine_handle<> h, WaitKind kind, double seconds,
               std::function<bool()> pred) {
    if (!record) return;
    // the clock of the world the routine's component lives in, not just the newest one
    World* w = record->owner ? &record->owner->world() : World::current();
    record->resume = h;
    record->wait = kind;
    record->wakeTime = (w ? w->time() : 0) + seconds;
    record->wakeFrame = w ? w->frameCount() : 0;
    record->condition = std::move(pred);
}
} // namespace detail

// A handle may outlive its world (a test's local, a static): then nothing runs.
bool RoutineHandle::running() const { return World::isLive(world_) && world_->routineRunning(id_); }

void RoutineHandle::stop() {
    if (World::isLive(world_)) world_->stopRoutine(id_);
}

} // namespace platform
