// The world under re-entrant use: hooks that build, destroy, deactivate or stop things
// while the world is in the middle of a pass, worlds made one after another, and a
// seeded stress run of everything at once (run it under the asan preset).
#include "platform/engine/Harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Counts how often each hook ran on every Hooked alive or dead.
struct Tally {
    int awake = 0, enable = 0, disable = 0, destroy = 0, updates = 0;
};

class Hooked : public Component {
  public:
    explicit Hooked(std::shared_ptr<Tally> t) : t_(std::move(t)) {}
    void awake() override { ++t_->awake; }
    void onEnable() override {
        ++t_->enable;
        enabledNow = true;
        if (whenEnabled) whenEnabled(*this);
    }
    void onDisable() override {
        ++t_->disable;
        enabledNow = false;
        if (whenDisabled) whenDisabled(*this);
    }
    void update() override { ++t_->updates; }
    void onDestroy() override {
        ++t_->destroy;
        if (whenDestroyed) whenDestroyed(*this);
    }
    std::function<void(Hooked&)> whenEnabled, whenDisabled, whenDestroyed;
    bool enabledNow = false;

  private:
    std::shared_ptr<Tally> t_;
};

// A component that holds routines for a test to start.
class Host : public Component {};

} // namespace

// What a dying component builds on its own dying object is destroyed with it: it is
// told (onDisable, onDestroy) and the world never calls it again after it is freed.
TEST(Reentrancy, WhatOnDestroyBuildsInsideTheDyingSubtreeIsToldAndFreed) {
    struct Case {
        const char* name;
        std::function<void(Hooked&, std::shared_ptr<Tally>)> build;
    };
    std::vector<Case> cases = {
        {"a component on its own object",
         [](Hooked& self, std::shared_ptr<Tally> t) { self.gameObject().addComponent<Hooked>(t); }},
        {"a child object with a component",
         [](Hooked& self, std::shared_ptr<Tally> t) {
             self.world().createObject("late child", &self.gameObject()).addComponent<Hooked>(t);
         }},
        {"a child moved out of it and back to the canvas",
         [](Hooked& self, std::shared_ptr<Tally> t) {
             for (size_t i = 0; i < self.gameObject().childCount(); ++i)
                 if (GameObject& runaway = self.gameObject().child(i); runaway.name() == "runaway") {
                     runaway.setParent(self.world().root());
                     runaway.addComponent<Hooked>(t);
                     break;
                 }
         }},
        {"an outside object moved under it",
         [](Hooked& self, std::shared_ptr<Tally> t) {
             auto& outside = self.world().createObject("outside");
             outside.addComponent<Hooked>(t);
             outside.setParent(self.gameObject());
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessWorld h;
        auto tally = std::make_shared<Tally>();
        auto& doomed = h->createObject("doomed");
        auto& first = doomed.addComponent<Hooked>(tally);
        GameObject& runaway = h->createObject("runaway", &doomed);
        Weak<GameObject> runawayRef(&runaway);
        bool built = false;
        first.whenDestroyed = [&](Hooked& self) {
            if (built) return;
            built = true;
            c.build(self, tally);
        };
        h.frame();
        h->destroy(doomed);
        h.frame();
        EXPECT_EQ(h->find("doomed"), nullptr);
        EXPECT_FALSE(runawayRef) << "a child told it died is still in the tree";
        EXPECT_EQ(tally->awake, 2);
        EXPECT_EQ(tally->destroy, 2) << "the late component was never told it died";
        EXPECT_EQ(tally->enable, tally->disable);
        int updates = tally->updates;
        h.frames(3); // nothing of the freed subtree runs again
        EXPECT_EQ(tally->updates, updates);
    }
}

// The world's own teardown tells every awake component once, even ones that a dying
// component adds while it is being told, and ones whose destruction was still waiting
// for the end of a frame.
TEST(Reentrancy, TeardownTellsComponentsAddedByOnDestroyAndThoseWaitingToDie) {
    auto tally = std::make_shared<Tally>();
    {
        HeadlessWorld h;
        for (int i = 0; i < 40; ++i) {
            auto& o = h->createObject("o" + std::to_string(i));
            auto& c = o.addComponent<Hooked>(tally);
            c.whenDestroyed = [tally](Hooked& self) { self.gameObject().addComponent<Hooked>(tally); };
        }
        auto& waiting = h->createObject("waiting").addComponent<Hooked>(tally);
        h.frame();
        h->destroy(waiting); // no frame ends before the world does
    }
    EXPECT_EQ(tally->awake, 81);
    EXPECT_EQ(tally->destroy, 81);
    EXPECT_EQ(tally->enable, tally->disable);
}

// An onDisable that switches its object straight back on wins: the object ends active
// and its other components enabled, not half switched off.
TEST(Reentrancy, OnDisableThatReactivatesItsObjectLeavesEveryComponentEnabled) {
    HeadlessWorld h;
    auto tally = std::make_shared<Tally>();
    auto& o = h->createObject("stubborn");
    auto& child = h->createObject("child", &o);
    auto& a = o.addComponent<Hooked>(tally);
    auto& b = o.addComponent<Hooked>(tally);
    auto& c = child.addComponent<Hooked>(tally);
    a.whenDisabled = [](Hooked& self) { self.gameObject().setActive(true); };
    o.setActive(false);
    EXPECT_TRUE(o.activeInHierarchy());
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_TRUE(a.enabledNow);
    EXPECT_TRUE(b.enabledNow);
    EXPECT_TRUE(c.enabledNow);
    h.frame();
    EXPECT_EQ(tally->updates, 3);
}

// A wait condition may have side effects (here: it stops another routine); the other
// routines of the pass still get their turn in the same frame.
TEST(Reentrancy, ConditionThatStopsARoutineDoesNotMakeOthersSkipAFrame) {
    HeadlessWorld h;
    auto& host = h->createObject("host").addComponent<Host>();
    int ticks = 0;
    auto forever = []() -> Routine {
        for (;;)
            co_await NextFrame{};
    };
    auto ticker = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame{};
        }
    };
    RoutineHandle victim = host.startRoutine(forever());
    auto stopper = [](RoutineHandle& v) -> Routine {
        co_await WaitUntil{[&v] {
            v.stop();
            return false;
        }};
    };
    RoutineHandle stopping = host.startRoutine(stopper(victim));
    host.startRoutine(ticker(ticks));
    ASSERT_EQ(ticks, 1);
    h.frame();
    EXPECT_FALSE(victim.running());
    EXPECT_TRUE(stopping.running());
    EXPECT_EQ(ticks, 2);
    h.frame();
    EXPECT_EQ(ticks, 3);
}

// A condition that stops its own routine (or deactivates the routine's object) ends it
// without the world touching the freed routine.
TEST(Reentrancy, ConditionThatEndsItsOwnRoutine) {
    HeadlessWorld h;
    auto& o = h->createObject("host");
    auto& host = o.addComponent<Host>();
    bool after = false;
    auto r = [](GameObject& obj, bool& after) -> Routine {
        co_await WaitUntil{[&obj] {
            obj.setActive(false);
            return true;
        }};
        after = true;
    };
    RoutineHandle handle = host.startRoutine(r(o, after));
    h.frames(2);
    EXPECT_FALSE(handle.running());
    EXPECT_FALSE(after);
}

// A routine stopped while it waits inside a routine it awaits frees both frames (their
// locals are destroyed), however it ends, the world's own end included.
TEST(Reentrancy, StoppingMidChildFreesBothFrames) {
    struct Counted {
        int& live;
        explicit Counted(int& n) : live(n) { ++live; }
        ~Counted() { --live; }
    };
    struct Nest : Component {
        Routine child(int& live) {
            Counted c(live);
            co_await WaitSeconds{10};
        }
        Routine parent(int& live) {
            Counted c(live);
            co_await child(live);
            co_await WaitSeconds{10};
        }
    };
    struct Case {
        const char* name;
        std::function<void(std::unique_ptr<HeadlessWorld>&, Nest&, RoutineHandle&)> end;
    };
    std::vector<Case> cases = {
        {"stopped through its handle", [](auto&, Nest&, RoutineHandle& r) { r.stop(); }},
        {"its component destroyed", [](auto& h, Nest& n, auto&) { (*h)->destroy(n); }},
        {"its object deactivated", [](auto&, Nest& n, auto&) { n.gameObject().setActive(false); }},
        {"the world destroyed", [](auto& h, auto&, auto&) { h.reset(); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        int live = 0;
        auto h = std::make_unique<HeadlessWorld>();
        auto& n = (*h)->createObject("nest").addComponent<Nest>();
        RoutineHandle r = n.startRoutine(n.parent(live));
        h->frames(2);
        ASSERT_EQ(live, 2);
        c.end(h, n, r);
        if (h) h->frame();
        EXPECT_EQ(live, 0);
    }
}

// A frame cannot be stepped from inside a frame (a callback that "waits" by advancing):
// it is refused with a log line, and what the outer frame walks stays alive.
TEST(Reentrancy, AdvanceFromInsideAFrameIsRefused) {
    HeadlessWorld h;
    auto tally = std::make_shared<Tally>();
    auto& victim = h->createObject("victim");
    victim.addComponent<Hooked>(tally);
    auto& stepper = h->createObject("stepper").addComponent<Hooked>(tally);
    h.frame();
    int calls = 0;
    stepper.invokeFunction("step", [&] {
        ++calls;
        h->destroy(victim);
        h->advance(0.5);
    }, 0);
    std::uint64_t frames = h->frameCount();
    h.frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(h->frameCount(), frames + 1);
    EXPECT_TRUE(h.logContains("advance: called during a frame"));
    EXPECT_EQ(h->find("victim"), nullptr);
    EXPECT_EQ(tally->destroy, 1);
}

// Worlds made one after another, or side by side, in one program.
TEST(Worlds, CurrentFollowsTheWorldsThatAreStillAlive) {
    EXPECT_EQ(World::current(), nullptr);
    auto a = std::make_unique<World>(WorldConfig{.logToStderr = false});
    auto b = std::make_unique<World>(WorldConfig{.logToStderr = false});
    EXPECT_EQ(World::current(), b.get());
    a.reset(); // the older one goes first
    EXPECT_EQ(World::current(), b.get());
    b.reset();
    EXPECT_EQ(World::current(), nullptr) << "current() names a world that is gone";
    {
        HeadlessWorld first;
        EXPECT_EQ(World::current(), &first.world());
    }
    HeadlessWorld second;
    EXPECT_EQ(World::current(), &second.world());
}

TEST(Worlds, ResetHooksRunOncePerWorldDestroyed) {
    static int resets = 0; // hooks stay registered for the rest of the program
    World::addResetHook("reentrancy-test", [] { ++resets; });
    World::addResetHook("reentrancy-test", [] { ADD_FAILURE() << "a second hook under one key"; });
    int before = resets;
    { HeadlessWorld a; }
    { HeadlessWorld b; }
    EXPECT_EQ(resets - before, 2);
}

// A routine waits on the clock of the world its component lives in, even while another
// world is the current one.
TEST(Worlds, RoutineWaitsOnItsOwnWorldsClock) {
    HeadlessWorld a;
    auto& host = a->createObject("host").addComponent<Host>();
    auto other = std::make_unique<World>(WorldConfig{.logToStderr = false});
    other->advance(10); // the other world's clock is far ahead
    bool woke = false;
    auto r = [](bool& woke) -> Routine {
        co_await WaitSeconds{0.5};
        woke = true;
    };
    host.startRoutine(r(woke));
    a.run(0.6);
    EXPECT_TRUE(woke);
}

// A handle kept beyond its world answers "not running", and a later world made in the
// same place does not take it for one of its own routines.
TEST(Worlds, RoutineHandleOutlivesItsWorld) {
    auto forever = []() -> Routine {
        for (;;)
            co_await NextFrame{};
    };
    RoutineHandle kept;
    {
        HeadlessWorld a;
        auto& host = a->createObject("host").addComponent<Host>();
        kept = host.startRoutine(forever());
        ASSERT_TRUE(kept.running());
    }
    EXPECT_FALSE(kept.running());
    kept.stop();
    for (int i = 0; i < 4; ++i) { // worlds of the same size often land on the same address
        HeadlessWorld b;
        auto& host = b->createObject("host").addComponent<Host>();
        RoutineHandle mine = host.startRoutine(forever());
        EXPECT_FALSE(kept.running());
        kept.stop();
        EXPECT_TRUE(mine.running());
    }
}

// Seeded random building, destroying, switching and moving of objects, with routines,
// calls and destruction from inside hooks. Under the asan preset this is the test that
// finds freed objects touched again; in any build the hook counts must balance.
TEST(Reentrancy, SeededStressOfCreateDestroyActivateAndReparent) {
    auto tally = std::make_shared<Tally>();
    {
        HeadlessWorld h;
        Random rng(20261223);
        std::vector<Weak<GameObject>> objects;
        auto pick = [&]() -> GameObject* {
            if (objects.empty()) return nullptr;
            return objects[size_t(rng.range(0, int(objects.size())))].get();
        };
        auto spin = [](int& n) -> Routine {
            for (;;) {
                ++n;
                co_await WaitSeconds{0.05};
                co_await NextFrame{};
                co_await EndOfFrame{};
            }
        };
        int spins = 0;
        for (int frame = 0; frame < 600; ++frame) {
            for (int op = 0; op < 8; ++op) {
                GameObject* target = pick();
                switch (rng.range(0, 9)) {
                case 0:
                case 1: {
                    GameObject& o = h->createObject("n", target && !target->isDestroying() ? target : nullptr);
                    auto& c = o.addComponent<Hooked>(tally);
                    if (rng.range(0, 3) == 0)
                        c.whenDestroyed = [tally](Hooked& self) {
                            self.world().createObject("late", &self.gameObject()).addComponent<Hooked>(tally);
                        };
                    if (rng.range(0, 3) == 0)
                        c.whenDisabled = [](Hooked& self) {
                            if (GameObject* p = self.gameObject().parent()) self.world().destroy(*p);
                        };
                    objects.emplace_back(&o);
                    break;
                }
                case 2:
                    if (target) h->destroy(*target);
                    break;
                case 3:
                    if (target) target->setActive(!target->activeSelf());
                    break;
                case 4:
                    if (GameObject* other = pick(); target && other) target->setParent(*other);
                    break;
                case 5:
                    if (target && target->activeInHierarchy())
                        if (auto* c = target->getComponent<Hooked>()) c->startRoutine(spin(spins));
                    break;
                case 6:
                    if (target)
                        if (auto* c = target->getComponent<Hooked>()) {
                            Weak<GameObject> w(target);
                            c->invokeFunction("kill", [w, &h] {
                                if (GameObject* o = w.get()) h->destroy(*o);
                            }, 0.1);
                        }
                    break;
                case 7:
                    if (target)
                        if (auto* c = target->getComponent<Hooked>()) h->destroy(*c);
                    break;
                case 8:
                    if (target) target->addComponent<Hooked>(tally);
                    break;
                }
            }
            h.frame();
            std::erase_if(objects, [](const Weak<GameObject>& w) { return !w.get(); });
        }
        EXPECT_GT(spins, 0);
    }
    EXPECT_EQ(tally->destroy, tally->awake);
    EXPECT_EQ(tally->enable, tally->disable);
}
