// The settings' controls as a player handles them in the built game: a switch's knob
// sits inside its pill, as far from the right end when on as from the left end when
// off; the night slider's handle stays on its track at both ends and can be grabbed.
#include "screens/ScreenStates.h"

#include "platform/ui/Slider.h"
#include "platform/views/ViewButton.h"
#include "ui/ChoiceSwitch.h"
#include "ui/ToggleSwitch.h"

#include <gtest/gtest.h>

namespace {

struct Span {
    float lo, hi;
};
// An object's extent along the canvas' x axis.
Span xSpan(const platform::GameObject& o) {
    const platform::Rect r = o.localRect();
    const float a = o.localToCanvas().apply({r.x, 0}).x, b = o.localToCanvas().apply({r.x + r.width, 0}).x;
    return {std::min(a, b), std::max(a, b)};
}

TEST(Controls, ASwitchKnobIsEquallyFarInFromEitherEnd) {
    screencheck::GameDriver d(screencheck::Setup{"en", 750, 1334});
    d.startOnMenu();
    d.go("Setting1");
    int switches = 0;
    for (ToggleSwitch* sw : d.g.settings.root->getComponentsInChildren<ToggleSwitch>()) {
        SCOPED_TRACE(sw->gameObject().path());
        ++switches;
        const Span track = xSpan(sw->gameObject());
        sw->Init(false);
        d.settle(1);
        const float offMargin = xSpan(*sw->circleObj).lo - track.lo;
        sw->Init(true);
        d.settle(1);
        const float onMargin = track.hi - xSpan(*sw->circleObj).hi;
        EXPECT_GE(offMargin, 0) << "the knob sticks out of its pill when off";
        EXPECT_NEAR(onMargin, offMargin, 0.5f) << "off " << offMargin << " in from the left, on " << onMargin
                                                << " in from the right";
        EXPECT_LT(xSpan(*sw->circleObj).hi - xSpan(*sw->circleObj).lo, (track.hi - track.lo) * 0.75f)
            << "the knob has no room to travel";
    }
    EXPECT_GE(switches, 3);
}

TEST(Controls, TheNightSliderHandleStaysOnItsTrackAndFollowsADragFromIt) {
    screencheck::GameDriver d(screencheck::Setup{"en", 750, 1334});
    d.startOnMenu();
    d.go("Setting1");
    platform::Slider& slider = *d.g.settings.nightSlider;
    platform::GameObject* handle = slider.gameObject().findChild("Handle");
    ASSERT_NE(handle, nullptr);
    const Span track = xSpan(slider.gameObject());
    for (float t : {0.f, 1.f}) {
        SCOPED_TRACE(t);
        slider.setNormalizedValue(t);
        const Span h = xSpan(*handle);
        EXPECT_GE(h.lo, track.lo - 0.01f);
        EXPECT_LE(h.hi, track.hi + 0.01f);
    }
    // The pill's rounded ends and the dark fill's ends hide under the handle's disc (the
    // middle 80% of its picture) at either end, so nothing pokes out beside it.
    platform::GameObject* pill = slider.gameObject().findChild("Track");
    platform::GameObject* fill = slider.gameObject().findChild("Fill");
    ASSERT_NE(pill, nullptr);
    ASSERT_NE(fill, nullptr);
    auto disc = [&] {
        const Span h = xSpan(*handle);
        const float mid = (h.lo + h.hi) / 2, r = (h.hi - h.lo) / 2 * 0.8f;
        return Span{mid - r, mid + r};
    };
    slider.setNormalizedValue(0);
    EXPECT_GE(xSpan(*pill).lo, disc().lo) << "the pill's start shows left of the handle at 0";
    EXPECT_GE(xSpan(*fill).lo, disc().lo) << "the fill shows left of the handle at 0";
    EXPECT_LE(xSpan(*fill).hi, disc().hi) << "the fill shows right of the handle at 0";
    slider.setNormalizedValue(1);
    EXPECT_LE(xSpan(*pill).hi, disc().hi) << "the pill's end shows right of the handle at 1";
    EXPECT_GE(xSpan(*fill).hi, disc().lo) << "the fill stops short of the handle at 1";
    EXPECT_LE(xSpan(*fill).hi, disc().hi) << "the fill shows right of the handle at 1";

    // At 0, the player presses the handle's middle and drags it a quarter of the track.
    slider.setNormalizedValue(0);
    const platform::Vec2 start = handle->canvasCenter();
    const float travel = (track.hi - track.lo) - (xSpan(*handle).hi - xSpan(*handle).lo);
    d.input().queueDrag(start, start + platform::Vec2{travel / 4, 0}, 5);
    d.h.frame();
    EXPECT_NEAR(slider.normalizedValue(), 0.25f, 0.01f);
}

// The rows' captions and controls stand in the buttons' column, well inside the card's
// rounded edge, a caption never reaching its control.
TEST(Controls, TheSettingsRowsLineUpWithTheButtonsBelowThem) {
    for (const char* lang : {"en", "ja"}) {
        SCOPED_TRACE(lang);
        screencheck::GameDriver d(screencheck::Setup{lang, 750, 1334});
        d.startOnMenu();
        d.go("Setting1");
        const Span column = xSpan(d.g.settings.backButton->gameObject());
        std::vector<std::pair<const platform::GameObject*, const platform::GameObject*>> rows; // caption, control
        for (ToggleSwitch* sw : d.g.settings.root->getComponentsInChildren<ToggleSwitch>())
            if (sw->gameObject().activeInHierarchy())
                rows.emplace_back(sw->gameObject().parent()->findChild("Label"), &sw->gameObject());
        rows.emplace_back(d.g.settings.nightSlider->gameObject().parent()->findChild("NightLabel"),
                          &d.g.settings.nightSlider->gameObject());
        rows.emplace_back(d.g.settings.textSize->gameObject().parent()->findChild("Label"),
                          &d.g.settings.textSize->gameObject());
        ASSERT_GE(rows.size(), 6u);
        for (auto [caption, control] : rows) {
            SCOPED_TRACE(control->path());
            ASSERT_NE(caption, nullptr);
            EXPECT_NEAR(xSpan(*control).hi, column.hi, 0.5f) << "the control does not end where the buttons do";
            EXPECT_NEAR(xSpan(*caption).lo, column.lo, 0.5f) << "the caption does not start where the buttons do";
            EXPECT_LE(xSpan(*caption).hi, xSpan(*control).lo) << "the caption runs into its control";
        }
    }
}

} // namespace
