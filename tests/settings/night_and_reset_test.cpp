// The night overlay's darkness through the slider and across a restart, the reset
// and clear flows, and the developer's clear drop-down.
#include "SettingsScene.h"

#include "ui/ChoiceSwitch.h"

#include "platform/ui/Image.h"
#include "ui/ClearDropDown.h"
#include "ui/NightMode.h"
#include "ui/TavoroSetting.h"
#include "ui/ToggleSwitch.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

namespace {

// Reads the alpha off the overlay's own image, so the tests judge the darkness that is drawn,
// apart from the slider's value and the saved option. The overlay object must carry an Image.
float overlayAlpha(const SettingsScene& t) {
    return t.s.nightOverlay->getComponent<platform::Image>()->alpha();
}

// The canvas point on the slider for a value of its range: the handle's centre travels
// between the ends inset by half its width.
platform::Vec2 sliderPoint(const SettingsScene& t, float value) {
    const platform::GameObject& o = t.s.nightSlider->gameObject();
    const platform::Rect r = o.localRect();
    const platform::GameObject* handle = o.findChild("Handle");
    // Without a child named "Handle" the inset is 0 and the value is spread over the full width of
    // the slider.
    const float half = handle ? handle->rect().sizeDelta.x / 2 : 0;
    // The value's share of the range, 0 at the minimum and 1 at the maximum; the two limits must
    // differ.
    const float f =
        (value - t.s.nightSlider->minValue()) / (t.s.nightSlider->maxValue() - t.s.nightSlider->minValue());
    // With a left edge at -100, a width of 200 and a handle 20 wide, a share of 0.35 gives -100 +
    // 10 + 180 * 0.35 = -27. The sum is in the slider's own space, so it has to be converted
    // before it can serve as a pointer position.
    return o.localToCanvas().apply({r.x + half + (r.width - 2 * half) * f, 0});
}

TEST(NightMode, ASliderReleasedAt035IsSavedAndTheNextStartIsThatDark) {
    // Declared outside the block because it is the one thing carried over from the first scene,
    // which is destroyed at the closing brace.
    std::string savedFile;
    {
        SettingsScene t;
        t.open();
        t.input().queueDrag(sliderPoint(t, 0.6f), sliderPoint(t, 0.35f), 6); // pressed off the handle, which sits at 0
        t.h.frame();
        EXPECT_NEAR(t.s.nightSlider->value(), 0.35f, 1e-3);
        EXPECT_NEAR(overlayAlpha(t), 0.35f, 1e-3) << "the overlay follows the slider";
        EXPECT_NEAR(t.record().option.night_mode, 0.35f, 1e-3);
        EXPECT_NEAR(t.fileOptions()["night_mode"].get<float>(), 0.35f, 1e-3) << "saved when the drag ends";
        std::ifstream in(t.h.dataDir() / "savedata.json");
        std::stringstream ss;
        ss << in.rdbuf();
        savedFile = ss.str();
    }
    // The next start reads the same file.
    platform::HeadlessWorld next;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // Init loads the record.
    std::ofstream(next.dataDir() / "savedata.json") << savedFile;
    platform::Services::reset();
    TavoroSaveManager::Init();
    // Built without SettingsScene and with no slider input, so the darkness checked below has to
    // come from the loaded record.
    scene::SettingsView s = scene::buildSettingsView(next.world());
    next.frame();
    EXPECT_NEAR(s.nightOverlay->getComponent<platform::Image>()->alpha(), 0.35f, 1e-3);
    platform::Services::reset();
}

TEST(NightMode, DraggingWithoutReleasingDarkensButDoesNotSave) {
    SettingsScene t;
    t.open();
    t.input().queuePress(sliderPoint(t, 0.45f)); // off the handle: it jumps there
    t.input().queueMove(sliderPoint(t, 0.3f));
    t.input().queueMove(sliderPoint(t, 0.6f));
    // The press and both moves are handled in this one frame, and the last position, 0.6, decides
    // the darkness. With no release queued the drag is still open.
    t.h.frame();
    EXPECT_NEAR(overlayAlpha(t), 0.6f, 1e-3);
    // The overlay is already at 0.6 while the record still holds the default: the option is
    // written on release, not during the drag.
    EXPECT_EQ(t.record().option.night_mode, 0.f);
    t.input().queueRelease(sliderPoint(t, 0.6f));
    t.h.frame();
    EXPECT_NEAR(t.record().option.night_mode, 0.6f, 1e-3);
}

TEST(NightMode, SetNightModeKeepsTheOverlayColour) {
    SettingsScene t;
    auto* img = t.s.nightOverlay->getComponent<platform::Image>();
    // Taken before the frame runs, so the comparison below also fails if the frame itself alters
    // the red, green or blue.
    const platform::Color before = img->color();
    t.h.frame();
    t.s.nightMode->SetNightMode(0.5f);
    EXPECT_EQ(img->color(), before.withAlpha(0.5f));
    EXPECT_FALSE(img->raycastTarget()) << "the overlay never takes a tap";
}

// Whatever darkness reaches the overlay (a record changed in memory, not only the
// slider), it is 0 to 1: past 1 the screen would be black, NaN would be drawn as such.
TEST(NightMode, TheOverlayStaysWithinNoneToFullNight) {
    SettingsScene t;
    t.h.frame();
    struct Case {
        float value, alpha;
    };
    // One scene serves all the cases, so each call must replace what the last one left: after NaN
    // has given 0, 0.4 must show as 0.4 again. NaN needs its own case because every ordered
    // comparison with it is false, so a plain limit by comparisons can let it through.
    for (const Case c : {Case{1e30f, 1}, Case{1.5f, 1}, Case{-0.5f, 0}, Case{std::numeric_limits<float>::quiet_NaN(), 0},
                         Case{0.4f, 0.4f}}) {
        SCOPED_TRACE(c.value);
        t.s.nightMode->SetNightMode(c.value);
        EXPECT_FLOAT_EQ(overlayAlpha(t), c.alpha);
    }
}

TEST(SettingsReset, ResetGivesANewRecordReloadsLeavesAndShowsTheDefaultsSilently) {
    // Coins and the solved count are changed along with the options, so the comparison with a
    // fresh record below shows that the whole record is replaced and not just its options.
    SettingsScene t([](TavoroSaveData& r) {
        r.coin = 999;
        r.solved_count = 12;
        r.option.enable_audio = false;
        r.option.enable_auto_fix = false;
        r.option.night_mode = 0.5f;
        r.option.text_size = kTextSizeLarge;
        r.option.enable_safe_palette = true;
    });
    t.open();
    t.h.run(0.6);
    // These stop the test if the seeded options are not on show, since the defaults seen after the
    // reset would then prove nothing.
    ASSERT_FALSE(t.s.audio->IsOn());
    ASSERT_EQ(t.s.textSize->Value(), 1);
    ASSERT_TRUE(t.s.safePalette->IsOn());
    // The listeners are added after the view has opened, so the count covers the reset alone.
    int switchEvents = 0;
    for (ToggleSwitch* sw : {t.s.vibration, t.s.audio, t.s.autoFix, t.s.safePalette})
        sw->onChangeValue.addListener([&](bool) { ++switchEvents; });
    t.s.textSize->onChangeValue.addListener([&](int) { ++switchEvents; });

    t.tap(t.s.resetButton->gameObject());
    EXPECT_EQ(t.calls.reloads, 1) << "the controller is reloaded";
    EXPECT_EQ(t.vibrations(), 1) << "one light vibration, none from the switches";
    // Sound, auto-fix, the palette and the text size all go back to their defaults here, so four
    // controls move and none may raise its change event.
    EXPECT_EQ(switchEvents, 0);
    EXPECT_TRUE(t.s.audio->IsOn());
    EXPECT_TRUE(t.s.autoFix->IsOn());
    EXPECT_TRUE(t.s.vibration->IsOn());
    EXPECT_EQ(t.s.textSize->Value(), 0) << "normal text again";
    EXPECT_FALSE(t.s.safePalette->IsOn());
    EXPECT_TRUE(t.record() == TavoroSaveData{});
    EXPECT_EQ(t.fileOptions()["enable_audio"], true);
    // Leaving takes game time, so the root is checked only after half a second has run.
    t.h.run(0.5);
    EXPECT_FALSE(t.s.root->activeSelf()) << "the view is left as if back was tapped";
}

TEST(SettingsReset, ClearAllAsksTheControllerAndLeaves) {
    SettingsScene t;
    t.open();
    t.tap(t.s.clearAllButton->gameObject());
    // What is checked is that the request reaches the controller once; the clearing itself is the
    // controller's part.
    EXPECT_EQ(t.calls.clearAll, 1);
    EXPECT_EQ(t.vibrations(), 1);
    t.h.run(0.5);
    EXPECT_FALSE(t.s.root->activeSelf());
}

TEST(SettingsReset, TheClearListOffersEveryLevelAndClearsUpToTheChosenOne) {
    struct Case {
        const char* name;
        int levels;
        int choose; // position; < 0: leave it
        // The level numbers the controller should be asked to clear up to, one entry for each
        // request; empty means no request at all.
        std::vector<int> cleared;
    };
    const Case cases[] = {
        {"150 levels, choose 150", 150, 149, {150}},
        {"150 levels, the first", 150, 0, {1}},
        {"no catalogue: nothing to clear", 0, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsScene t;
        // Set before the view opens, because the list is read right after opening and must already
        // match this catalogue.
        t.calls.levelCount = c.levels;
        t.open();
        const auto& options = t.s.clearDropDown->dd->options();
        ASSERT_EQ(int(options.size()), c.levels);
        if (c.levels > 0) {
            EXPECT_EQ(options.front(), "1");
            EXPECT_EQ(options.back(), std::to_string(c.levels));
        }
        // Positions count from 0 and levels from 1, so position 149 stands for the entry "150" and
        // must ask for level 150.
        if (c.choose >= 0) t.s.clearDropDown->dd->setValue(c.choose);
        // Tapped in the empty case too, where the button must make no request.
        t.tap(t.s.clearToButton->gameObject());
        EXPECT_EQ(t.calls.clearTo, c.cleared);
    }
}

} // namespace
