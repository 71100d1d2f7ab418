// The browser's frame loop, driven by the page: the page calls frame() from
// requestAnimationFrame, and frame() says when it next needs to be called. While
// something moves that is the next animation frame; once the picture has stood still
// for a while it is the world's next piece of timed work (a scheduled call, a
// routine's wait), or never: then the page asks for no frame at all until input or
// posted work wakes it, so an idle tab costs no CPU. The rules are the desktop
// window loop's (app/WindowLoop.h).
#pragma once

#include "platform/render/DrawList.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/PointerGate.h"
#include "platform/web/CanvasPresenter.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace platform {
class World;
}

class WebLoop {
  public:
    static constexpr int kFramesBeforeIdle = 30; // unchanged frames before the page stops asking
    static constexpr double kMaxStep = 0.25;     // the most game time one frame moves while awake
    static constexpr double kMaxSleepStep = 60;  // the same after a sleep (a hidden tab)

    WebLoop(platform::World& world, platform::CanvasPresenter& presenter) : world_(world), presenter_(presenter) {}

    // Runs one frame at page time `seconds`; returns when the next is wanted: 0 the
    // next animation frame, > 0 that many seconds later, < 0 only when woken.
    double frame(double seconds);
    // Input and other news since the last frame: the next frame comes soon.
    void poke() { input_ = true; }
    // Called before input is handed to the world (pointer() and wheel() call it
    // themselves). When the loop sleeps, the world first catches up with the time
    // slept, so what the input starts begins in a frame of its own, not in one as long
    // as the sleep (an animation it plays counts that frame's deltaTime).
    void wake();
    void redrawAll() { presenter_.renderer().forget(), dirty_ = true; } // the canvas was resized or cleared: every pixel again

    // 0 press, 1 move, 2 release, at a point of the page (CSS pixels).
    void pointer(int kind, platform::Vec2 cssPoint, platform::PointerButton button);
    void wheel(platform::Vec2 cssPoint, platform::Vec2 notches);

    // --- Figures for the page's tests and benchmarks ---
    int framesRun() const { return frames_; }
    int framesDrawn() const { return drawn_; }
    double lastInputStep() const { return inputStep_; } // the game time the latest frame with input moved on
    long long pixelsCopied() const { return copied_; }
    double lastDrawMs() const { return lastDrawMs_; }
    // The frames drawn since the last call: how long each took (ms) and the pixels it copied.
    std::vector<std::pair<double, long long>> takeDrawTimes() { return std::exchange(drawTimes_, {}); }

  private:
    // One frame over `seconds` of page time: at most kMaxStep of game time while awake,
    // kMaxSleepStep after a sleep; when over a second more went by the calendar is set
    // from the system clock.
    void advanceBy(double seconds, bool afterSleep);

    platform::World& world_;
    platform::CanvasPresenter& presenter_;
    double last_ = -1;
    std::uint64_t lastPrint_ = 0;
    int still_ = 0;
    bool dirty_ = true;
    bool input_ = false;
    platform::PointerGate pointerGate_; // one button at a time drives the pointer
    int frames_ = 0, drawn_ = 0;
    double inputStep_ = 0;
    long long copied_ = 0;
    double lastDrawMs_ = 0;
    std::vector<std::pair<double, long long>> drawTimes_; // at most kKeptTimes
    static constexpr size_t kKeptTimes = 256;
};
