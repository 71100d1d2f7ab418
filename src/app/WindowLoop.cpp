#include "WindowLoop.h"

#include "GameSetup.h"
#include "ProcessClock.h"
#include "ScriptPlayer.h"

#include "platform/audio/Audio.h"
#include "platform/engine/World.h"
#include "platform/render/ApplicationPause.h"
#include "platform/render/DrawList.h"
#include "platform/render/SdlKeys.h"
#include "platform/render/SdlWheel.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerGate.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

#include <sys/resource.h>

using namespace platform;

namespace {
double cpuSeconds() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}
// The process's peak resident memory in kB (VmHWM), 0 when unknown.
long peakMemoryKb() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
    std::fclose(f);
    return kb;
}
constexpr double kFrame = 1.0 / 60;     // the frame rate while something moves
constexpr int kFramesBeforeIdle = 30;   // unchanged frames before the loop sleeps
constexpr double kMaxStep = 0.25;       // the most game time one frame moves while awake
// The most one frame moves after a sleep: the fixed steps of a minute are cheap, and
// the calendar is set from the system clock when more real time went by (a suspend).
constexpr double kMaxSleepStep = 60;
} // namespace

void WindowLoop::advanceBy(double seconds, bool afterSleep) {
    double step = std::min(seconds, afterSleep ? kMaxSleepStep : kMaxStep);
    world_.advance(step);
    if (seconds - step > 1) world_.setUtcNow(Calendar::systemUtcNow()); // the machine slept
}

WindowLoop::WindowLoop(World& world, Font& font, ScriptPlayer& script) : world_(world), font_(font), script_(script) {}

WindowLoop::~WindowLoop() {
    world_.mainThread().setOnPost(nullptr);
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowLoop::displayNamed(std::string* error) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if ((!display || !*display) && (!wayland || !*wayland) && (!driver || !*driver)) {
        if (error) *error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
    return true;
}

bool WindowLoop::open(std::string* error) {
    if (!displayNamed(error)) return false;
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0"); // fingers arrive once, as touches
    // Frames are drawn in software: a GPU context behind the window's surface would
    // only cost start-up time and memory.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The game takes no typed text, so the X input method SDL opens need not read the
    // locale's table of compose sequences (thousands of lines) at every start; a
    // player's own choice of table is left alone.
    setenv("XCOMPOSEFILE", "/dev/null", 0);
    // The first frame's pictures are decoded while the window opens.
    window_ = WindowBackend::open("Tavoro", &font_, collectDrawList(world_.root()), error);
    if (!window_) return false;
    // Work posted by another thread wakes the loop from its sleep.
    world_.mainThread().setOnPost([] {
        SDL_Event e{};
        e.type = SDL_USEREVENT;
        SDL_PushEvent(&e);
    });
    return true;
}

void WindowLoop::toggleFullscreen() {
    if (window_) window_->toggleFullscreen();
    dirty_ = true;
}

void WindowLoop::pointer(int kind, Vec2 windowPoint, PointerButton button) {
    Vec2 p = window_->windowToCanvas(windowPoint);
    if (pointerGate_.pass(EventSystem::of(world_), PointerGate::Kind(kind), p, button)) input_ = true;
}

void WindowLoop::key(const SDL_KeyboardEvent& e) {
    bool up = e.type == SDL_KEYUP;
    if (up && e.keysym.sym != SDLK_LSHIFT && e.keysym.sym != SDLK_RSHIFT) return;
    std::optional<KeyEvent> k = up ? keyFromName("shift-released") : keyFromSdl(e.keysym.sym, (e.keysym.mod & KMOD_SHIFT) != 0);
    if (!k) return;
    sendKey(world_, *k);
    input_ = true;
}

void WindowLoop::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        running_ = false;
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            sendApplicationPause(world_, true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            sendApplicationPause(world_, false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            world_.screen().width = float(e.window.data1);
            world_.screen().height = float(e.window.data2);
            dirty_ = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            window_->presentAgain();
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // The left button paints with the switch's tool, the right one always crosses.
        if (e.button.which != SDL_TOUCH_MOUSEID && (e.button.button == SDL_BUTTON_LEFT || e.button.button == SDL_BUTTON_RIGHT))
            pointer(e.type == SDL_MOUSEBUTTONDOWN ? 0 : 2, {float(e.button.x), float(e.button.y)},
                    e.button.button == SDL_BUTTON_RIGHT ? PointerButton::Secondary : PointerButton::Primary);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) pointer(1, {float(e.motion.x), float(e.motion.y)});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Only the first finger down drives the pointer; the others are ignored until it lifts.
        if (e.type == SDL_FINGERDOWN && touchId_ < 0) touchId_ = (long long)e.tfinger.fingerId;
        if ((long long)e.tfinger.fingerId != touchId_) break;
        int w = 0, h = 0;
        SDL_GetWindowSize(window_->window(), &w, &h);
        Vec2 at{e.tfinger.x * float(w), e.tfinger.y * float(h)};
        pointer(e.type == SDL_FINGERDOWN ? 0 : e.type == SDL_FINGERMOTION ? 1 : 2, at);
        if (e.type == SDL_FINGERUP) touchId_ = -1;
        break;
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        // To whatever lies under the mouse.
        Vec2 at = window_->windowToCanvas({float(e.wheel.mouseX), float(e.wheel.mouseY)});
        EventSystem::of(world_).queueWheel(at, wheelNotches(e.wheel));
        input_ = true;
        break;
    }
    case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_ESCAPE) {
            if (!e.key.repeat) goBack(world_), input_ = true;
        } else if (e.key.keysym.sym == SDLK_F11) {
            if (!e.key.repeat) toggleFullscreen();
        } else {
            key(e.key); // held arrows repeat, so the cursor runs along a line
        }
        break;
    case SDL_KEYUP:
        key(e.key);
        break;
    }
}

int WindowLoop::run(const LaunchOptions& options) {
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    Uint64 last = start;
    std::uint64_t lastPrint = 0;
    int still = 0;
    bool firstReported = false;
    double quitAfter = options.quitAfter;
    double cpuMark = -1, cpuMarkTime = 0;
    int framesAtMark = 0;
    {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_->window(), &w, &h);
        world_.screen().width = float(w), world_.screen().height = float(h);
    }
    while (running_) {
        // Wait in the event queue until the next frame is due. Once the picture has
        // stood still and the world has nothing to do, sleep until its next piece of
        // timed work (or an event): an idle screen makes no wake-ups at all.
        Uint64 now = SDL_GetPerformanceCounter();
        double since = double(now - last) / double(freq);
        double elapsed = double(now - start) / double(freq);
        bool idle = still >= kFramesBeforeIdle && !pointerGate_.held() && script_.finished() && !dirty_;
        double wait = std::max(0.0, kFrame - since);
        bool onlyTheSound = false; // the sleep ends only to let the sound device rest
        if (idle) {
            wait = world_.secondsUntilWork();
            if (quitAfter > 0) wait = std::min(wait, std::max(0.0, quitAfter - elapsed));
            if (options.reportCpuFrom >= 0 && cpuMark < 0) wait = std::min(wait, std::max(0.0, options.reportCpuFrom - elapsed));
            // A sound device left open wakes its thread for every buffer of silence.
            const double rest = Audio::sink().rest(elapsed);
            onlyTheSound = rest < wait;
            wait = std::min(wait, rest);
        }
        SDL_Event e;
        bool got = std::isinf(wait) ? SDL_WaitEvent(&e) != 0 : SDL_WaitEventTimeout(&e, int(std::ceil(wait * 1000))) != 0;
        if (got && idle) {
            // Woken by an event: the world first catches up with the time slept, so what
            // the event starts begins in a frame of its own, not in one as long as the
            // sleep (an animation it plays counts that frame's deltaTime, and would be
            // shown already that far on).
            now = SDL_GetPerformanceCounter();
            advanceBy(double(now - last) / double(freq), true);
            last = now;
        }
        if (got) {
            handle(e);
            while (SDL_PollEvent(&e)) handle(e);
        }
        now = SDL_GetPerformanceCounter();
        double dt = double(now - last) / double(freq);
        if (!running_) break;
        if (!got && onlyTheSound) continue; // nothing else to do: back to sleep
        // Woken before the frame is due: the events wait in the queue for the frame, so
        // a fast mouse never runs the world faster than the frame rate.
        if (!idle && dt < kFrame * 0.9 && !dirty_) continue;
        // After a sleep the loop stays awake a while: what woke it may start to move.
        if (idle) still = 0;
        last = now;
        script_.feed(world_, world_.time());
        advanceBy(dt, idle);
        input_ = false;

        DrawList list = collectDrawList(world_.root());
        std::uint64_t print = list.fingerprint();
        if (print != lastPrint || dirty_) {
            window_->present(list);
            ++drawn_;
            lastPrint = print;
            dirty_ = false;
            still = 0;
            if (!firstReported && options.reportFirstFrame) {
                std::printf("tavoro: first frame after %.1f ms from the start of the process\n", secondsSinceProcessStart() * 1000);
                std::fflush(stdout);
            }
            firstReported = true;
            if (afterFirst_) std::exchange(afterFirst_, nullptr)();
        } else {
            ++still;
        }
        elapsed = double(now - start) / double(freq);
        if (options.reportCpuFrom >= 0 && cpuMark < 0 && elapsed >= options.reportCpuFrom) cpuMark = cpuSeconds(), cpuMarkTime = elapsed, framesAtMark = drawn_;
        if (quitAfter > 0 && elapsed >= quitAfter) running_ = false;
    }
    if (cpuMark >= 0) {
        double span = double(SDL_GetPerformanceCounter() - start) / double(freq) - cpuMarkTime;
        std::printf("tavoro: cpu %.3f ms over %.2f s (%.4f %% of a core), %d frames drawn\n", (cpuSeconds() - cpuMark) * 1000,
                    span, (cpuSeconds() - cpuMark) / span * 100, drawn_ - framesAtMark);
    }
    if (options.reportFirstFrame) std::printf("tavoro: %d frames drawn, peak memory %ld kB\n", drawn_, peakMemoryKb());
    return 0;
}
