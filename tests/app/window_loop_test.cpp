// The real window loop on SDL's window driver that needs no display: input that ends
// the sleep of a still screen reaches the world in a frame of its own, after the
// world's clock has caught up with the time slept. Were it handled in the frame that
// moves the clock over the whole sleep, whatever it starts and runs on the frames'
// deltaTime (an animation a tap plays, a scroll's fling) would be shown already that
// far on.
#include "app/ScriptPlayer.h"
#include "app/WindowLoop.h"

#include "platform/engine/Harness.h"
#include "platform/render/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/PointerEvent.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// What the loop is woken with, one after another, each once it has slept a while.
enum class Wake { Key, Click };
constexpr std::array kWakes{Wake::Key, Wake::Click};
constexpr double kStillBeforeWaking = 0.3; // real seconds without a frame: the loop sleeps

// What the timer thread and the loop share.
struct Shared {
    std::atomic<Uint64> lastFrame{0}; // counter reading at the latest frame's update
    std::atomic<int> screenW{0}, screenH{0};
    std::atomic<int> pushed{0}, delivered{0};
    std::array<std::atomic<Uint64>, kWakes.size()> pushedAt{}; // counter reading when each was pushed
    std::atomic<bool> quitPushed{false};
};

// Over the whole canvas: takes keys and presses, and writes down every frame's clock
// and the clock of the frame each one arrived in.
class WakeWatcher : public Component, public KeyHandler, public PointerPressHandler {
  public:
    explicit WakeWatcher(Shared& shared) : shared_(shared) {}
    struct Frame {
        Uint64 at;   // counter reading
        double time; // the world's clock
    };
    struct Arrival {
        double time = -1;  // the world's clock in the frame it arrived in
        double delta = -1; // that frame's deltaTime
    };
    std::vector<Frame> frames;
    std::array<Arrival, kWakes.size()> arrivals{};

    bool onKey(const KeyEvent& e) override {
        if (e.key == Key::Right) arrived(Wake::Key);
        return true;
    }
    void onPointerPress(PointerEvent&) override { arrived(Wake::Click); }
    void update() override {
        Uint64 now = SDL_GetPerformanceCounter();
        frames.push_back({now, world().time()});
        shared_.screenW = int(world().screen().width), shared_.screenH = int(world().screen().height);
        shared_.lastFrame = now;
    }

  private:
    void arrived(Wake w) {
        int i = shared_.delivered;
        if (i >= int(kWakes.size()) || kWakes[size_t(i)] != w) return;
        arrivals[size_t(i)] = {world().time(), world().deltaTime()};
        shared_.delivered = i + 1;
    }
    Shared& shared_;
};

void push(const SDL_Event& e) {
    SDL_Event copy = e;
    SDL_PushEvent(&copy);
}

// Every 20 ms on SDL's timer thread: once the loop has made no frame for a while, the
// next input; after the last has arrived, the window is closed.
Uint32 tick(Uint32 interval, void* param) {
    Shared& s = *static_cast<Shared*>(param);
    const Uint64 now = SDL_GetPerformanceCounter();
    const int next = s.pushed;
    if (s.delivered < next) return interval; // the last one is not in yet
    if (next == int(kWakes.size())) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        push(quit);
        s.quitPushed = true;
        return 0;
    }
    if (s.lastFrame == 0 ||
        double(now - s.lastFrame) / double(SDL_GetPerformanceFrequency()) < kStillBeforeWaking)
        return interval;
    s.pushedAt[size_t(next)] = now;
    s.pushed = next + 1;
    if (kWakes[size_t(next)] == Wake::Key) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.state = SDL_PRESSED;
        key.key.keysym.sym = SDLK_RIGHT;
        key.key.keysym.scancode = SDL_SCANCODE_RIGHT;
        push(key);
    } else {
        // The left button at the middle of the window, pressed and let go.
        SDL_Event b{};
        b.type = SDL_MOUSEBUTTONDOWN;
        b.button.button = SDL_BUTTON_LEFT;
        b.button.state = SDL_PRESSED;
        b.button.clicks = 1;
        b.button.x = s.screenW / 2;
        b.button.y = s.screenH / 2;
        push(b);
        b.type = SDL_MOUSEBUTTONUP;
        b.button.state = SDL_RELEASED;
        push(b);
    }
    return interval;
}

// Sets an environment variable for the test's length (the other tests of this program
// start the game, which would inherit it).
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() { old_ ? (void)setenv(name_, old_->c_str(), 1) : (void)unsetenv(name_); }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

const char* wakeName(Wake w) {
    return w == Wake::Key ? "the Right key" : "a click";
}

} // namespace

TEST(WindowLoop, InputAfterASleepArrivesOnceTheClockHasCaughtUp) {
    ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    std::string error;
    auto fontFile = findFont(defaultFontDirs(), &error);
    ASSERT_TRUE(fontFile) << error;
    auto font = Font::open(*fontFile, &error);
    ASSERT_TRUE(font) << error;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER | SDL_INIT_EVENTS), 0) << SDL_GetError();

    HeadlessWorld h;
    Shared shared;
    GameObject& o = h->createObject("Watcher");
    o.rect().anchorMin = {0, 0}, o.rect().anchorMax = {1, 1};
    o.rect().sizeDelta = {0, 0};
    o.addComponent<Image>();
    WakeWatcher& watcher = o.addComponent<WakeWatcher>(shared);

    ScriptPlayer script;
    SDL_TimerID timer = 0;
    {
        WindowLoop loop(h.world(), *font, script);
        ASSERT_TRUE(loop.open(&error)) << error;
        timer = SDL_AddTimer(20, tick, &shared);
        ASSERT_NE(timer, 0) << SDL_GetError();
        LaunchOptions options;
        options.quitAfter = 10; // only if the loop never sleeps
        loop.run(options);
        SDL_RemoveTimer(timer); // done with: it stopped itself once the window was closed
    }
    SDL_QuitSubSystem(SDL_INIT_TIMER | SDL_INIT_EVENTS);

    ASSERT_EQ(shared.delivered.load(), int(kWakes.size()))
        << "the loop never lay still long enough for every input";
    EXPECT_TRUE(shared.quitPushed.load());
    const double freq = double(SDL_GetPerformanceFrequency());
    for (size_t i = 0; i < kWakes.size(); ++i) {
        SCOPED_TRACE(wakeName(kWakes[i]));
        // The last frame before the input was pushed: the loop slept from then on.
        const Uint64 pushedAt = shared.pushedAt[i];
        const WakeWatcher::Frame* before = nullptr;
        for (const auto& f : watcher.frames)
            if (f.at < pushedAt) before = &f;
        ASSERT_TRUE(before);
        const double slept = double(pushedAt - before->at) / freq;
        ASSERT_GE(slept, kStillBeforeWaking);
        const WakeWatcher::Arrival& a = watcher.arrivals[i];
        // The frame that delivers it moves the clock by a sliver, not by the sleep...
        EXPECT_LT(a.delta, slept / 2) << "slept " << slept << " s; the input's frame moved the clock "
                                      << a.delta << " s: what it starts is shown already that far on";
        // ...and the sleep is not lost: the clock has caught up with it by then.
        EXPECT_GE(a.time - before->time, slept - 1e-3) << "slept " << slept << " s";
    }
}
