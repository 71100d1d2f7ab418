// Scheduled calls and timed routines on the world's clock.
#include "platform/engine/Harness.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Checks on which frame delayed calls and coroutine routines run, and what ends them early. Two
// probe components append a label and the current frame count when called, so a test can compare
// order and timing together. A test builds a world, schedules calls or starts a routine on a
// component, steps the world by frames or seconds, then reads the record back. A scheduled call
// waits for the world to be stepped, whereas a routine runs up to its first wait inside
// startRoutine.
struct Timer : Component {
    std::vector<std::pair<std::string, std::uint64_t>> fired;
    void a() { fired.push_back({"a", world().frameCount()}); }
    void b() { fired.push_back({"b", world().frameCount()}); }
    void c() { fired.push_back({"c", world().frameCount()}); }
};

TEST(ScheduledCalls, FireInDueOrderOnTheRightFrame) {
    HeadlessWorld h;
    auto& t = h->createObject("t").addComponent<Timer>();
    t.invoke(&Timer::b, 0.5);
    t.invoke(&Timer::a, 0.1);
    t.invoke(&Timer::c, 0.5); // same deadline as b: made later, runs later
    h.run(1.0);
    using F = std::pair<std::string, std::uint64_t>;
    // The world steps 60 frames a second here, so 0.1 s falls on frame 6 and 0.5 s on frame 30.
    EXPECT_EQ(t.fired, (std::vector<F>{{"a", 6}, {"b", 30}, {"c", 30}}));
}

TEST(ScheduledCalls, CancelByFunctionAndByDestruction) {
    HeadlessWorld h;
    auto& obj = h->createObject("t");
    auto& t = obj.addComponent<Timer>();
    t.invoke(&Timer::a, 0.2);
    t.invoke(&Timer::b, 0.2);
    EXPECT_TRUE(t.isInvoking(&Timer::a));
    // Both calls share a deadline, so only matching by function can drop a and leave b.
    t.cancelInvoke(&Timer::a);
    EXPECT_FALSE(t.isInvoking(&Timer::a));
    EXPECT_TRUE(t.isInvoking(&Timer::b));
    h.run(0.3);
    ASSERT_EQ(t.fired.size(), 1u);
    EXPECT_EQ(t.fired[0].first, "b");

    int calls = 0;
    t.invokeFunction("count", [&] { ++calls; }, 0.1);
    h->destroy(obj);
    h.run(0.5);
    // Only the local counter is read here, because obj and t refer to destroyed objects by now.
    EXPECT_EQ(calls, 0);
}

TEST(ScheduledCalls, ZeroDelayRunsNextFrameAndRepeatingKeepsItsRate) {
    HeadlessWorld h;
    auto& t = h->createObject("t").addComponent<Timer>();
    h.frame();
    t.invoke(&Timer::a, 0);
    EXPECT_TRUE(t.fired.empty());
    h.frame();
    ASSERT_EQ(t.fired.size(), 1u);
    t.fired.clear();
    t.invokeRepeating(&Timer::b, 0.5, 0.5);
    h.run(2.0);
    // Due at 0.5, 1.0, 1.5 and 2.0 s. A repeat that slipped one frame each time would fire after
    // 30, 61, 92 and 123 frames, giving only three within these 120.
    EXPECT_EQ(t.fired.size(), 4u);
    t.cancelInvoke(&Timer::b);
    h.run(1.0);
    EXPECT_EQ(t.fired.size(), 4u);
}

struct Runner : Component {
    std::vector<std::pair<std::string, std::uint64_t>> log;
    bool flag = false;
    void mark(const char* what) { log.push_back({what, world().frameCount()}); }
    Routine waits() {
        mark("begin");
        co_await NextFrame{};
        mark("next");
        co_await WaitSeconds{0.5};
        mark("seconds");
        // The condition reads the member through this, so a test picks the resuming frame by
        // setting flag between frames.
        co_await WaitUntil{[this] { return flag; }};
        mark("until");
        co_await EndOfFrame{};
        mark("end");
    }
    Routine inner() {
        mark("inner-begin");
        co_await WaitSeconds{0.1};
        mark("inner-end");
    }
    Routine outer() {
        mark("outer-begin");
        co_await inner();
        mark("outer-end");
    }
    // Counts before waiting, so starting it already gives 1 and each later frame adds one.
    Routine forever(int* ticks) {
        for (;;) {
            ++*ticks;
            co_await NextFrame{};
        }
    }
};

TEST(Routines, WaitsResumeOnTheRightFrame) {
    HeadlessWorld h;
    auto& r = h->createObject("r").addComponent<Runner>();
    h.frame(); // frame 1
    r.startRoutine(r.waits());
    using F = std::pair<std::string, std::uint64_t>;
    EXPECT_EQ(r.log, (std::vector<F>{{"begin", 1}})); // runs at once up to its first wait
    h.frame();                                         // frame 2
    EXPECT_EQ(r.log.back(), F("next", 2));
    h.frames(29);                                      // frame 31: 0.5 s after frame 2
    EXPECT_EQ(r.log.back().first, "next");
    // The wait began on frame 2 and lasts 30 frames, so frame 31 is still too early and frame 32
    // resumes it.
    h.frame();
    EXPECT_EQ(r.log.back(), F("seconds", 32));
    h.frames(3);
    EXPECT_EQ(r.log.back().first, "seconds");
    r.flag = true;
    h.frame();
    EXPECT_EQ(r.log.size(), 5u);
    EXPECT_EQ(r.log[3], F("until", 36));
    // EndOfFrame resumes within the frame that reached it, hence 36 again.
    EXPECT_EQ(r.log[4], F("end", 36));
    EXPECT_EQ(h->routineCount(), 0u);
}

TEST(Routines, AwaitingARoutineRunsItInside) {
    HeadlessWorld h;
    auto& r = h->createObject("r").addComponent<Runner>();
    r.startRoutine(r.outer());
    // 0.2 s is 12 frames, enough for the inner wait of 6; outer-end must come after inner-end.
    h.run(0.2);
    std::vector<std::string> names;
    for (auto& [n, f] : r.log) names.push_back(n);
    EXPECT_EQ(names, (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
}

TEST(Routines, StopStopsAndDestructionOrDeactivationEnds) {
    struct Case {
        const char* name;
        std::function<void(HeadlessWorld&, GameObject&, Runner&, RoutineHandle&)> end;
    } cases[] = {
        {"stop through the handle", [](auto&, auto&, auto&, RoutineHandle& hd) { hd.stop(); }},
        {"stop all of the component", [](auto&, auto&, Runner& r, auto&) { r.stopAllRoutines(); }},
        {"destroy the object", [](HeadlessWorld& h, GameObject& o, auto&, auto&) { h->destroy(o); }},
        {"deactivate the object", [](auto&, GameObject& o, auto&, auto&) { o.setActive(false); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessWorld h;
        auto& obj = h->createObject("r");
        auto& r = obj.addComponent<Runner>();
        int ticks = 0;
        RoutineHandle handle = r.startRoutine(r.forever(&ticks));
        h.frames(3);
        EXPECT_TRUE(handle.running());
        EXPECT_EQ(ticks, 4);
        c.end(h, obj, r, handle);
        h.frames(3);
        EXPECT_FALSE(handle.running());
        // One tick beyond the 4 is tolerated, since a destroyed object may last until the end of
        // the next frame.
        EXPECT_LE(ticks, 5);
        EXPECT_EQ(h->routineCount(), 0u);
    }
}

TEST(Routines, ARoutineMayStopItself) {
    struct Self : Component {
        int after = 0;
        Routine run() {
            // Called from inside the running body, before startRoutine has returned; the routine
            // must then never resume from the wait below.
            stopAllRoutines();
            co_await NextFrame{};
            ++after;
        }
    };
    HeadlessWorld h;
    auto& s = h->createObject("s").addComponent<Self>();
    s.startRoutine(s.run());
    h.frames(3);
    EXPECT_EQ(s.after, 0);
    EXPECT_EQ(h->routineCount(), 0u);
}

} // namespace
