#include "WebLoop.h"

#include "platform/engine/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerGate.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

using namespace platform;

void WebLoop::advanceBy(double seconds, bool afterSleep) {
    double step = std::min(seconds, afterSleep ? kMaxSleepStep : kMaxStep);
    world_.advance(step);
    if (seconds - step > 1) world_.setUtcNow(Calendar::systemUtcNow()); // the tab slept
}

void WebLoop::wake() {
    // Asleep: the last frame asked for no animation frame, and no input came since.
    if (last_ < 0 || still_ < kFramesBeforeIdle || pointerGate_.held() || input_) return;
    // The page's clock, the one its animation frames are stamped with.
    double now = emscripten_get_now() / 1000;
    advanceBy(std::max(0.0, now - last_), true);
    last_ = std::max(last_, now);
    input_ = true;
}

void WebLoop::pointer(int kind, Vec2 cssPoint, PointerButton button) {
    wake();
    Vec2 p = presenter_.cssToCanvas(cssPoint);
    if (pointerGate_.pass(EventSystem::of(world_), PointerGate::Kind(kind), p, button)) input_ = true;
}

void WebLoop::wheel(Vec2 cssPoint, Vec2 notches) {
    wake();
    EventSystem::of(world_).queueWheel(presenter_.cssToCanvas(cssPoint), notches);
    input_ = true;
}

double WebLoop::frame(double seconds) {
    // A frame after a sleep: what woke it may start to move, so the loop stays awake.
    const bool wasIdle = still_ >= kFramesBeforeIdle;
    const bool withInput = input_;
    if (wasIdle || input_) still_ = 0;
    double dt = last_ < 0 ? 1.0 / 60 : std::max(0.0, seconds - last_);
    // An input's wake-up may have read the clock later than this frame is stamped.
    last_ = std::max(last_, seconds);
    const double before = world_.time();
    advanceBy(dt, wasIdle);
    if (withInput) inputStep_ = world_.time() - before;
    input_ = false;
    ++frames_;

    DrawList list = collectDrawList(world_.root());
    std::uint64_t print = list.fingerprint();
    if (print != lastPrint_ || dirty_) {
        double t0 = emscripten_get_now();
        long long copied = presenter_.present(list);
        lastDrawMs_ = emscripten_get_now() - t0;
        copied_ += copied;
        if (drawTimes_.size() < kKeptTimes) drawTimes_.emplace_back(lastDrawMs_, copied);
        ++drawn_;
        lastPrint_ = print;
        dirty_ = false;
        still_ = 0;
    } else {
        ++still_;
    }
    if (still_ < kFramesBeforeIdle || pointerGate_.held() || input_) return 0;
    double wait = world_.secondsUntilWork();
    return std::isinf(wait) ? -1 : std::max(wait, 0.0);
}
