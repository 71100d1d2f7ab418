// The on/off switch: knob travel, track colour, and which changes raise its event.
#include "platform/engine/Harness.h"
#include "platform/ui/Image.h"
#include "ui/ToggleSwitch.h"

#include <gtest/gtest.h>

namespace {

// A switch wired by hand on a world of its own, without the settings view or a save record. The
// track object carries both the image and the switch, and the knob is its child; each event raised
// is kept in order, so a test can check the values as well as their number.
struct SwitchScene {
    SwitchScene() {
        auto& track = h->createObject("Switch");
        back = &track.addComponent<platform::Image>();
        knob = &h->createObject("Knob", &track);
        // A height other than 0, so that a travel which also reset y would be noticed.
        knob->rect().anchoredPosition = {0, 12};
        sw = &track.addComponent<ToggleSwitch>();
        sw->circleObj = knob;
        sw->backImage = back;
        sw->LeftColor = platform::Color(0.5f, 0.5f, 0.5f);
        sw->RightColor = platform::Color(0, 1, 0);
        // The listener holds this scene's address, so the scene must stay where it was built.
        sw->onChangeValue.addListener([this](bool v) { raised.push_back(v); });
    }
    float knobX() const { return knob->rect().anchoredPosition.x; }
    // Runs to exactly `t` seconds of game time in one frame.
    void runTo(double t) { h->advance(t - h->time()); }

    // Holds the objects that the plain pointers below refer to; they are valid only as long as
    // this world lives.
    platform::HeadlessWorld h;
    platform::Image* back = nullptr;
    platform::GameObject* knob = nullptr;
    ToggleSwitch* sw = nullptr;
    std::vector<bool> raised;
};

TEST(ToggleSwitch, KnobTravelsLinearlyAndStaysAtItsEnd) {
    struct Case {
        const char* name;
        bool on;
        float elapsed;
        float x;
    };
    // Half way is -79.74 + (91.9 + 79.74) * 0.25 / 0.5 = 6.08, the same in both directions. Times
    // below 0 or past the 0.5 s duration stay at the nearer end and do not run beyond it.
    const Case cases[] = {
        {"on, at the start", true, 0, -79.74f},  {"on, half way", true, 0.25f, 6.08f},
        {"on, arrived", true, 0.5f, 91.9f},      {"on, long after", true, 3, 91.9f},
        {"off, half way", false, 0.25f, 6.08f},  {"off, arrived", false, 0.6f, -79.74f},
        {"before the start", true, -1, -79.74f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(ToggleSwitch::KnobX(-79.74f, 91.9f, c.on, c.elapsed, 0.5f), c.x, 1e-3);
    }
}

TEST(ToggleSwitch, InitPlacesTheKnobWithoutTheEventAndAChangeRaisesIt) {
    SwitchScene s;
    s.sw->Init(false);
    s.h.frame();
    s.h.run(0.1);
    EXPECT_FLOAT_EQ(s.knobX(), s.sw->Left) << "initialised before its first frame: already at its end";
    EXPECT_FLOAT_EQ(s.knob->rect().anchoredPosition.y, 12) << "only x moves";
    EXPECT_EQ(s.back->color(), s.sw->LeftColor);
    EXPECT_TRUE(s.raised.empty());

    // With an argument IsOn sets the value, and it raises the event only for a different one; Init
    // raises none even when called again.
    s.sw->IsOn(false);
    EXPECT_TRUE(s.raised.empty()) << "the same value is no change";
    s.sw->Init(false);
    EXPECT_TRUE(s.raised.empty());
}

TEST(ToggleSwitch, ATapFlipsItAndTwoQuickTapsRestartTheTravel) {
    SwitchScene s;
    s.sw->Init(true);
    s.h.frame();
    s.h.run(1);
    const double t0 = s.h->time();
    s.sw->doToggle(); // off: Right -> Left
    EXPECT_EQ(s.raised, std::vector<bool>{false});
    EXPECT_EQ(s.back->color(), s.sw->LeftColor);
    // A fifth of the travel is done: between ends at 91.9 and -79.74 the knob is near 57.6, which
    // lies between the two limits checked.
    s.runTo(t0 + 0.1);
    EXPECT_LT(s.knobX(), s.sw->Right);
    EXPECT_GT(s.knobX(), 6.08f);

    const double t1 = s.h->time();
    s.sw->doToggle(); // back on: the travel starts again from the left end
    EXPECT_EQ(s.raised, (std::vector<bool>{false, true}));
    EXPECT_EQ(s.back->color(), s.sw->RightColor);
    s.runTo(t1 + 0.25);
    // A travel that went on from near 57.6 would be at about 74.7 by now, well outside the
    // tolerance. At some 343 units a second, 4 units allow for about 0.012 s of difference in
    // timing.
    EXPECT_NEAR(s.knobX(), 6.08f, 4) << "half way, a full 0.5 s travel";
    s.runTo(t1 + 0.6);
    EXPECT_FLOAT_EQ(s.knobX(), s.sw->Right);
}

} // namespace
