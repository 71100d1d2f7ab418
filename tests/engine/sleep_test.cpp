// How long a loop may sleep: World::secondsUntilWork names the next moment the world
// has work, and a loop that sleeps exactly that long (one frame covering the whole
// sleep) runs every scheduled call and timed routine on time.
#include "platform/engine/Harness.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "ui/FadeIn.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

struct Sleeper : Component {
    std::vector<std::pair<std::string, double>> done; // what ran, at what game time
    void call() { done.push_back({"call", world().time()}); }
    Routine waits(double seconds) {
        co_await WaitSeconds{seconds};
        done.push_back({"routine", world().time()});
    }
    Routine everyFrame() {
        for (int i = 0; i < 3; ++i) co_await NextFrame{};
    }
};

// One sleeping-loop step: sleep until the world's next work, then one frame.
double sleepOnce(HeadlessWorld& h) {
    double s = h->secondsUntilWork();
    if (std::isfinite(s)) h->advance(s);
    return s;
}

TEST(Sleeping, WakesForAScheduledCallAndARoutineOnTime) {
    HeadlessWorld h;
    auto& s = h->createObject("s").addComponent<Sleeper>();
    h.frame();
    EXPECT_TRUE(std::isinf(h->secondsUntilWork())) << "nothing scheduled: sleep until an event";
    double t0 = h->time();
    s.invoke(&Sleeper::call, 2.0);
    s.startRoutine(s.waits(3.5));

    EXPECT_NEAR(sleepOnce(h), 2.0, 1e-9);
    ASSERT_EQ(s.done.size(), 1u);
    EXPECT_EQ(s.done[0].first, "call");
    EXPECT_NEAR(s.done[0].second, t0 + 2.0, 1e-9);

    EXPECT_NEAR(sleepOnce(h), 1.5, 1e-9);
    ASSERT_EQ(s.done.size(), 2u);
    EXPECT_EQ(s.done[1].first, "routine");
    EXPECT_NEAR(s.done[1].second, t0 + 3.5, 1e-9);
    EXPECT_TRUE(std::isinf(h->secondsUntilWork()));
}

TEST(Sleeping, ARepeatingCallAsksForEachOfItsTimes) {
    HeadlessWorld h;
    auto& s = h->createObject("s").addComponent<Sleeper>();
    h.frame();
    s.invokeRepeating(&Sleeper::call, 1.0, 0.5);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(sleepOnce(h), i == 0 ? 1.0 : 0.5, 1e-9);
    EXPECT_EQ(s.done.size(), 3u);
    s.cancelInvoke(&Sleeper::call);
    h.frame();
    EXPECT_TRUE(std::isinf(h->secondsUntilWork())) << "a cancelled call stops asking";
}

TEST(Sleeping, WorkThatNeedsTheNextFrameKeepsTheLoopAwake) {
    struct Case {
        const char* name;
        std::function<void(HeadlessWorld&, Sleeper&)> make;
    };
    std::vector<Case> cases = {
        {"a routine waiting a frame", [](HeadlessWorld&, Sleeper& s) { s.startRoutine(s.everyFrame()); }},
        {"a running tween",
         [](HeadlessWorld&, Sleeper& s) { Tweens::moveTo(s.gameObject(), {100, 100}, 0.5); }},
        {"queued input", [](HeadlessWorld& h, Sleeper&) { EventSystem::of(h.world()).queueTap({10, 10}); }},
        {"work posted by another thread", [](HeadlessWorld& h, Sleeper&) { h->mainThread().post([] {}); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessWorld h;
        auto& s = h->createObject("s").addComponent<Sleeper>();
        h.frame();
        c.make(h, s);
        EXPECT_EQ(h->secondsUntilWork(), 0);
        h.run(1.0);
        EXPECT_TRUE(std::isinf(h->secondsUntilWork())) << "finished work stops asking for time";
    }
}

TEST(Sleeping, AnAskedForWakeIsKeptUntilItsTime) {
    HeadlessWorld h;
    h.frame();
    double t0 = h->time();
    h->wakeAt(t0 + 4);
    h->wakeAt(t0 + 1);
    h->wakeAt(t0 - 1); // already past: nothing to wake for
    EXPECT_NEAR(sleepOnce(h), 1.0, 1e-9);
    EXPECT_NEAR(sleepOnce(h), 3.0, 1e-9);
    EXPECT_TRUE(std::isinf(h->secondsUntilWork()));
}

// A fade that waits for its delay changes nothing on screen until then: the loop
// must still wake for it, and the fade must then run to its end.
TEST(Sleeping, ADelayedFadeWakesTheLoopAndFinishes) {
    HeadlessWorld h;
    auto& o = h->createObject("o");
    auto& img = o.addComponent<Image>(Color::white().withAlpha(0));
    auto& fade = o.addComponent<FadeIn>();
    fade.delay = 1.5f;
    h.frame();
    fade.fadeIn();
    h.frames(3);
    ASSERT_LT(img.color().a, 1.f);
    double sleep = h->secondsUntilWork();
    EXPECT_GT(sleep, 1.0);
    EXPECT_LT(sleep, 1.6);
    sleepOnce(h);
    h.run(2.0); // awake again: the fade runs
    EXPECT_EQ(img.color().a, 1.f);
    EXPECT_TRUE(std::isinf(h->secondsUntilWork())) << "a finished fade stops asking for time";
}

} // namespace
