// The frame order and the component lifecycle, as components see them.
#include "platform/engine/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace platform;

namespace {

// One list shared by all probes, so the order between different components can be compared as well
// as the order within one. Entries read "tag:event".
std::vector<std::string> journal;

class Probe : public Component {
  public:
    explicit Probe(std::string tag) : tag_(std::move(tag)) { journal.push_back(tag_ + ":created"); }
    void awake() override { journal.push_back(tag_ + ":awake"); }
    void onEnable() override { journal.push_back(tag_ + ":enable"); }
    void onDisable() override { journal.push_back(tag_ + ":disable"); }
    void start() override { journal.push_back(tag_ + ":start"); }
    void update() override {
        journal.push_back(tag_ + ":update");
        if (onUpdate) onUpdate();
    }
    void fixedUpdate() override { journal.push_back(tag_ + ":fixed"); }
    void onDestroy() override { journal.push_back(tag_ + ":destroy"); }
    // Runs after the probe's own ":update" entry, so whatever the hook causes is journalled behind
    // it. Empty means no hook.
    std::function<void()> onUpdate;

  private:
    std::string tag_;
};

class LifecycleTest : public ::testing::Test {
  protected:
    // The journal is global and outlives each fixture, so entries of an earlier test would
    // otherwise show up in the next.
    void SetUp() override { journal.clear(); }
    HeadlessWorld h;
};

// Creation, awake and enable happen inside addComponent(), before a frame runs; start waits for
// the first frame. That frame reaches 1/60 = 0.0167 s, short of the 0.02 s step, so no fixed
// update is expected until the second.
TEST_F(LifecycleTest, CreatedThenAwakeThenEnableThenStartBeforeFirstUpdate) {
    h->createObject("a").addComponent<Probe>("a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a:created", "a:awake", "a:enable"}));
    journal.clear();
    h.frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:start", "a:update"}));
    journal.clear();
    h.frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:fixed", "a:update"})); // 2/60 s passed one fixed step
}

// Only the constructor runs while the object is inactive. The fourth frame ends at 0.0667 s and so
// contains the step at 0.06 s, yet no "a:fixed" comes before "a:start": fixed steps run ahead of
// start and skip a component that has not started. Switching the object off and on between frames
// journals disable and enable at once, without a second awake or start.
TEST_F(LifecycleTest, InactiveObjectWaitsForActivationAndStartsOnlyOnce) {
    auto& obj = h->createObject("a");
    obj.setActive(false);
    obj.addComponent<Probe>("a");
    h.frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:created"}));
    obj.setActive(true);
    h.frame();
    obj.setActive(false);
    obj.setActive(true);
    h.frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:created", "a:awake", "a:enable", "a:start", "a:update",
                                                 "a:disable", "a:enable", "a:fixed", "a:update"}));
}

// Awake depends on the object being active, while enable and start also need the component's own
// flag. Start is counted over the whole journal to show that it came once, after setEnabled(true).
TEST_F(LifecycleTest, DisabledComponentIsAwakeButDoesNotStart) {
    auto& obj = h->createObject("a");
    obj.setActive(false);
    auto& p = obj.addComponent<Probe>("a");
    p.setEnabled(false);
    obj.setActive(true);
    h.frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:created", "a:awake"}));
    p.setEnabled(true);
    h.frame();
    EXPECT_EQ(journal.back(), "a:update");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:start"), 1);
}

// b is made before a but activated from a's update. Awake and enable run on the spot, while start
// and update wait for the next frame, where b comes first by creation order. b gets no fixed
// update there, since that pass runs before its start.
TEST_F(LifecycleTest, ComponentActivatedDuringUpdateStartsNextFrame) {
    auto& later = h->createObject("b");
    later.setActive(false);
    later.addComponent<Probe>("b");
    auto& a = h->createObject("a").addComponent<Probe>("a");
    a.onUpdate = [&] { later.setActive(true); };
    journal.clear();
    h.frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:start", "a:update", "b:awake", "b:enable"}));
    journal.clear();
    a.onUpdate = nullptr;
    h.frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:fixed", "b:start", "b:update", "a:update"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildren) {
    auto& parent = h->createObject("p");
    auto& child = h->createObject("c", &parent);
    child.addComponent<Probe>("c");
    h.frame();
    journal.clear();
    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    // This second frame reaches 0.0333 s and has a fixed step due, so the lone disable entry shows
    // that both kinds of update stop for the child.
    h.frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"c:disable"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame) {
    auto& obj = h->createObject("a");
    auto& p = obj.addComponent<Probe>("a");
    auto& killer = h->createObject("k").addComponent<Probe>("k");
    Weak<GameObject> ref(&obj);
    // The hook holds obj by reference and obj is gone after this frame, so the test must not run
    // another frame with the hook still set.
    killer.onUpdate = [&] {
        h->destroy(obj);
        EXPECT_TRUE(ref); // still there during the frame
        EXPECT_EQ(h->find("a"), nullptr); // but no longer found
    };
    (void)p;
    h.frame();
    EXPECT_FALSE(ref);
    // Only the last two entries matter: disable, then destroy, behind the updates of both probes.
    auto tail = std::vector<std::string>(journal.end() - 2, journal.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"a:disable", "a:destroy"}));
}

TEST_F(LifecycleTest, DestroyingAParentDestroysChildrenFirst) {
    auto& parent = h->createObject("p");
    parent.addComponent<Probe>("p");
    h->createObject("c", &parent).addComponent<Probe>("c");
    h.frame();
    journal.clear();
    // Destroyed between frames, both objects still get the next frame's fixed update and update;
    // the teardown follows at its end, each child finished before its parent.
    h->destroy(parent);
    h.frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"p:fixed", "c:fixed", "p:update", "c:update", "c:disable",
                                                 "c:destroy", "p:disable", "p:destroy"}));
    EXPECT_EQ(h->root().childCount(), 0u);
}

// Classes with only an update, only a fixed update, or neither, made in turns: those
// with neither drop out of the frame's passes, and the others are called in the order
// they were made, frame after frame, past a destroyed one and one made later; one that
// waits inactive starts when its object is shown.
TEST_F(LifecycleTest, UpdatesKeepTheirOrderWhileComponentsWithoutOneDropOut) {
    struct OnlyUpdate : Component {
        std::string tag;
        explicit OnlyUpdate(std::string t) : tag(std::move(t)) {}
        void update() override { journal.push_back(tag); }
    };
    struct OnlyFixed : Component {
        std::string tag;
        explicit OnlyFixed(std::string t) : tag(std::move(t)) {}
        void fixedUpdate() override { journal.push_back(tag); }
    };
    // Has neither update but does override start, so dropping out of the passes must not cost it
    // that call: two are made and two starts are expected.
    struct Neither : Component {
        void start() override { journal.push_back("neither started"); }
    };
    auto& o = h->createObject("o");
    auto& later = h->createObject("later");
    later.setActive(false);
    o.addComponent<OnlyUpdate>("u1");
    o.addComponent<Neither>();
    o.addComponent<OnlyFixed>("f1");
    auto& u2 = o.addComponent<OnlyUpdate>("u2");
    later.addComponent<OnlyUpdate>("waiting");
    o.addComponent<Neither>();
    o.addComponent<OnlyFixed>("f2");
    // What one kind of call gave over some frames, in order.
    auto calls = [&](char kind) {
        std::string out;
        // Picks entries by first letter; "waiting" is an OnlyUpdate without the u, so it is let in
        // by name. "neither started" matches no kind.
        for (auto& j : journal)
            if (j[0] == kind || (kind == 'u' && j == "waiting")) out += j + " ";
        return out;
    };
    h.frames(4);
    EXPECT_EQ(calls('u'), "u1 u2 u1 u2 u1 u2 u1 u2 ");
    // One pass writes "f1 f2 ", six characters, so a multiple of six means no pass was cut short.
    // Four frames reach 0.0667 s, which holds three steps.
    EXPECT_EQ(calls('f').size() % 6, 0u);
    EXPECT_NE(calls('f'), "");
    EXPECT_EQ(calls('f').substr(0, 12), "f1 f2 f1 f2 ");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "neither started"), 2);
    journal.clear();
    h->destroy(u2);
    // Lets the deferred destruction of u2 finish before new components join.
    h.frame();
    o.addComponent<OnlyUpdate>("u3");
    later.setActive(true);
    journal.clear();
    h.frames(2);
    // "waiting" was made before u3 but activated after u3 was added, so its place follows creation
    // and not activation.
    EXPECT_EQ(calls('u'), "u1 waiting u3 u1 waiting u3 ");
}

// Hundreds of components freed at once (the end of a coin burst) make the world tidy
// its lists: those still waiting on a hidden object start once it is shown, each once,
// in the order they were made, and the freed ones are never called again.
TEST_F(LifecycleTest, WaitingComponentsSurviveTheWorldTidyingItsLists) {
    std::vector<GameObject*> burst;
    auto coins = [&] {
        for (int i = 0; i < 150; ++i) {
            burst.push_back(&h->createObject("coin"));
            burst.back()->addComponent<Probe>("c");
        }
    };
    coins(); // made before the waiting ones and after: the tidied list moves them
    auto& hidden = h->createObject("hidden");
    hidden.setActive(false);
    for (int i = 0; i < 3; ++i)
        hidden.addComponent<Probe>("w" + std::to_string(i));
    coins();
    h.frame();
    for (GameObject* o : burst)
        h->destroy(*o);
    h.frame();
    // more made afterwards take the freed places
    auto& other = h->createObject("other");
    other.setActive(false);
    // More than the 300 coins just freed, so the freed places can all be used again. Their object
    // is inactive, so none of these may start.
    for (int i = 0; i < 400; ++i)
        other.addComponent<Probe>("n");
    journal.clear();
    hidden.setActive(true);
    h.frames(2);
    std::vector<std::string> starts, strays;
    // Starts are gathered whatever the tag, so an "n" probe that started while hidden would fail
    // the comparison too. The journal was cleared after the coins went, so a "c:" entry here would
    // be a call on a freed one.
    for (auto& j : journal) {
        if (j.ends_with(":start")) starts.push_back(j);
        if (j.starts_with("c:")) strays.push_back(j);
    }
    EXPECT_EQ(starts, (std::vector<std::string>{"w0:start", "w1:start", "w2:start"}));
    EXPECT_TRUE(strays.empty());
}

// A step is 0.02 s, so the count is the time passed divided by that: 1 s gives 50, 0.5 s gives 25
// even in a single frame, and 1/60 s gives none. Sixty frames of 1/60 s must still reach the
// fiftieth step despite rounding in the sum.
TEST(FixedSteps, PerAdvanceForCommonFrameLengths) {
    struct Case {
        const char* name;
        double frame;
        int frames;
        std::uint64_t expectedSteps;
    } cases[] = {
        {"60 fps for one second", 1.0 / 60, 60, 50},
        {"30 fps for one second", 1.0 / 30, 30, 50},
        {"half-second frames for two seconds", 0.5, 4, 100},
        {"a single half-second frame", 0.5, 1, 25},
        {"one 1/60 s frame is shorter than a step", 1.0 / 60, 1, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so the step count starts from zero.
        HeadlessWorld h({.frameSeconds = c.frame});
        h.frames(c.frames);
        EXPECT_EQ(h->fixedStepCount(), c.expectedSteps);
        EXPECT_NEAR(h->fixedTime(), c.expectedSteps * 0.02, 1e-9);
    }
}

// Inside fixedUpdate() world().time() gives the step's own time, not the frame's. The steps at
// 0.02 and 0.04 belong to the first frame, before the component starts, so three readings remain;
// afterwards the clock reads frame time again.
TEST(FixedSteps, ClockReadsFixedTimeInsideAStep) {
    struct Clock : Component {
        std::vector<double> seen;
        void fixedUpdate() override { seen.push_back(world().time()); }
    };
    HeadlessWorld h({.frameSeconds = 0.05});
    auto& c = h->createObject("c").addComponent<Clock>();
    h.frame(); // starts; fixed steps of this frame ran before start
    h.frame(); // 0.05 -> 0.10: steps at 0.06, 0.08, 0.10
    ASSERT_EQ(c.seen.size(), 3u);
    EXPECT_NEAR(c.seen[0], 0.06, 1e-9);
    EXPECT_NEAR(c.seen[2], 0.10, 1e-9);
    EXPECT_NEAR(h->time(), 0.10, 1e-9);
}

} // namespace
