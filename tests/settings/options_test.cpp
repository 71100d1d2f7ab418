// The settings screen on the headless world: the switches, what they write to the
// save record and its file, and the light vibration each change gives.
#include "SettingsScene.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/ChoiceSwitch.h"
#include "ui/OptionTextSize.h"
#include "ui/TavoroSetting.h"
#include "ui/ToggleSwitch.h"

#include <gtest/gtest.h>

namespace {

TEST(SettingsOptions, ANewPlayerSeesEverythingOnAndNoDarkening) {
    SettingsScene t;
    // Counting starts before the view opens, so an event raised while the saved options are being
    // put on the switches would be caught.
    int events = 0;
    for (ToggleSwitch* sw : {t.s.vibration, t.s.audio, t.s.autoFix})
        sw->onChangeValue.addListener([&](bool) { ++events; });
    t.open();
    t.h.run(0.6);
    for (ToggleSwitch* sw : {t.s.vibration, t.s.audio, t.s.autoFix}) {
        EXPECT_TRUE(sw->IsOn());
        EXPECT_FLOAT_EQ(sw->circleObj->rect().anchoredPosition.x, sw->Right);
        EXPECT_EQ(sw->backImage->color(), sw->RightColor);
    }
    // Kept out of the loops above because its default differs: a new record has this option off.
    EXPECT_FALSE(t.s.devMode->IsOn()) << "the developer switch shows the saved option, not its own default";
    EXPECT_EQ(t.s.textSize->Value(), 0) << "normal text";
    EXPECT_FALSE(t.s.safePalette->IsOn()) << "the usual colours";
    EXPECT_EQ(t.s.nightOverlay->getComponent<platform::Image>()->alpha(), 0.f);
    EXPECT_FLOAT_EQ(t.s.nightSlider->value(), 0.f);
    EXPECT_EQ(events, 0) << "showing the options is not a change";
    EXPECT_EQ(t.vibrations(), 0);
    EXPECT_EQ(t.h->masterVolume(), 1.f);
}

TEST(SettingsOptions, EachSwitchWritesItsOptionToTheRecordAndTheFile) {
    // The pointers to members let one loop body serve every switch: control picks the switch in
    // the view, field the option in the record, and key the same option's name in the file.
    struct Case {
        const char* name;
        ToggleSwitch* scene::SettingsView::*control;
        const char* key;
        bool TavoroUserOption::*field;
        bool initial;   // the option before the tap
        int vibrations; // light vibrations the tap gives
    };
    // The vibration switch obeys its own new value. Turned off, it gives 0 vibrations, and turned
    // on it gives 1, so the option has to be updated before the vibration is asked for. The other
    // rows leave vibration at its default, on, and so expect 1.
    const Case cases[] = {
        {"vibration off: no vibration", &scene::SettingsView::vibration, "enable_vibration",
         &TavoroUserOption::enable_vibration, true, 0},
        {"vibration on: one vibration", &scene::SettingsView::vibration, "enable_vibration",
         &TavoroUserOption::enable_vibration, false, 1},
        {"sound off", &scene::SettingsView::audio, "enable_audio", &TavoroUserOption::enable_audio, true, 1},
        {"sound on", &scene::SettingsView::audio, "enable_audio", &TavoroUserOption::enable_audio, false, 1},
        {"auto-cross off", &scene::SettingsView::autoFix, "enable_auto_fix",
         &TavoroUserOption::enable_auto_fix, true, 1},
        {"developer mode on", &scene::SettingsView::devMode, "enable_dev_mode",
         &TavoroUserOption::enable_dev_mode, false, 1},
        {"colour-blind-safe colours on", &scene::SettingsView::safePalette, "enable_safe_palette",
         &TavoroUserOption::enable_safe_palette, false, 1},
        {"colour-blind-safe colours off", &scene::SettingsView::safePalette, "enable_safe_palette",
         &TavoroUserOption::enable_safe_palette, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Seeds just the option under test; the rest of the record keeps its defaults.
        SettingsScene t([&](TavoroSaveData& r) { r.option.*c.field = c.initial; });
        t.open();
        // Member access binds tighter than the pointer-to-member operator, so c.control is read
        // first and then applied to the view. The result is itself a pointer, hence the outer
        // dereference.
        ToggleSwitch& sw = *(t.s.*c.control);
        ASSERT_EQ(sw.IsOn(), c.initial);
        t.h.frame();
        EXPECT_FLOAT_EQ(sw.circleObj->rect().anchoredPosition.x, c.initial ? sw.Right : sw.Left)
            << "the knob stands at its end from the first step, no slide on opening";
        t.tap(sw.gameObject());
        EXPECT_EQ(sw.IsOn(), !c.initial);
        // The expected value is the opposite of the seeded one, so a tap that did nothing fails
        // here as well as on the switch.
        EXPECT_EQ(t.record().option.*c.field, !c.initial);
        EXPECT_EQ(t.fileOptions()[c.key], !c.initial) << "saved the moment it changed";
        EXPECT_EQ(t.vibrations(), c.vibrations);
        // Only the sound switch has an effect outside the save: the master volume goes to 0 or 1
        // with it.
        if (c.control == &scene::SettingsView::audio) {
            EXPECT_EQ(t.h->masterVolume(), c.initial ? 0.f : 1.f);
        }
    }
}

// The text size: a tap on either half of its control chooses that size, which is
// written at once; a tap on the size already chosen changes nothing.
TEST(SettingsOptions, TheTextSizeControlWritesTheChosenSize) {
    struct Case {
        const char* name;
        int saved; // text_size before the taps
        std::vector<int> taps; // halves tapped: 0 normal, 1 large
        int expected;
        int vibrations;
    };
    // Vibrations are counted per change and not by the net result: "there and back" ends on the
    // size it began with and still gives 2, while tapping the size already chosen gives 0.
    const Case cases[] = {
        {"normal to large", kTextSizeNormal, {1}, kTextSizeLarge, 1},
        {"large back to normal", kTextSizeLarge, {0}, kTextSizeNormal, 1},
        {"large again is no change", kTextSizeLarge, {1}, kTextSizeLarge, 0},
        {"there and back", kTextSizeNormal, {1, 0}, kTextSizeNormal, 2},
        {"a newer game's size shows as normal, large replaces it", 2, {1}, kTextSizeLarge, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsScene t([&](TavoroSaveData& r) { r.option.text_size = c.saved; });
        t.open();
        ChoiceSwitch& sw = *t.s.textSize;
        // Any saved value other than large shows as position 0, which is how the unknown size 2
        // appears as normal.
        EXPECT_EQ(sw.Value(), c.saved == kTextSizeLarge ? 1 : 0) << "shows the saved size";
        int events = 0;
        // Added after opening, so showing the saved size is not part of the count.
        sw.onChangeValue.addListener([&](int) { ++events; });
        for (int half : c.taps) {
            t.tap(sw.choices[size_t(half)]->gameObject());
            // Gives the thumb time to finish its travel, since its position is compared with the
            // end point straight after.
            t.h.run(0.3);
            EXPECT_EQ(sw.Value(), half);
            EXPECT_FLOAT_EQ(sw.thumb->rect().anchoredPosition.x, sw.thumbX[size_t(half)]) << "the thumb under it";
            EXPECT_EQ(sw.captions[size_t(half)]->color(), sw.chosenTextColor);
            // There are two halves, so 1 - half is the one not tapped: 1 for 0 and 0 for 1.
            EXPECT_EQ(sw.captions[size_t(1 - half)]->color(), sw.otherTextColor);
        }
        EXPECT_EQ(t.record().option.text_size, c.expected);
        EXPECT_EQ(t.fileOptions()["text_size"], c.expected) << "saved the moment it changed";
        EXPECT_EQ(events, c.vibrations) << "one change event per change";
        EXPECT_EQ(t.vibrations(), c.vibrations);
    }
}

// The settings' own captions follow the text size at once, and the control's halves
// keep the sizes they show.
TEST(SettingsOptions, CaptionsGrowTheMomentLargeTextIsChosen) {
    SettingsScene t;
    t.open();
    // The caption is not inside the switch, so the search goes up to the switch's parent and down
    // to its "Label"; the back button below holds its own label as a child. Both pointers are kept
    // across the changes of size, so the same text objects must be resized and not replaced.
    platform::Text* caption = t.s.vibration->gameObject().parent()->findChild("Label")->getComponent<platform::Text>();
    platform::Text* back = t.s.backButton->gameObject().findChild("Label")->getComponent<platform::Text>();
    const float captionBefore = caption->fontSize(), backBefore = back->fontSize();
    // Copied before the first tap, because these two captions must stay as they are while the
    // others grow.
    const float halves[2] = {t.s.textSize->captions[0]->fontSize(), t.s.textSize->captions[1]->fontSize()};
    t.tap(t.s.textSize->choices[1]->gameObject());
    t.h.frame();
    // Asks for more than a tenth of growth without fixing the factor: a caption of 20 must end
    // above 22.
    EXPECT_GT(caption->fontSize(), captionBefore * 1.1f);
    EXPECT_GT(back->fontSize(), backBefore * 1.1f);
    EXPECT_EQ(t.s.textSize->captions[0]->fontSize(), halves[0]);
    EXPECT_EQ(t.s.textSize->captions[1]->fontSize(), halves[1]);
    t.tap(t.s.textSize->choices[0]->gameObject());
    t.h.frame();
    // Compared exactly, so going back must restore the original size and leave no rounding from
    // scaling up and down.
    EXPECT_EQ(caption->fontSize(), captionBefore);
    EXPECT_EQ(back->fontSize(), backBefore);
}

TEST(SettingsOptions, WithVibrationOffNoSwitchVibrates) {
    SettingsScene t([](TavoroSaveData& r) { r.option.enable_vibration = false; });
    t.open();
    t.tap(t.s.audio->gameObject());
    t.tap(t.s.autoFix->gameObject());
    EXPECT_EQ(t.vibrations(), 0);
    // Shows that both taps really changed their options, so the zero above means silence and not
    // missed taps.
    EXPECT_FALSE(t.record().option.enable_audio);
    EXPECT_FALSE(t.record().option.enable_auto_fix);
}

TEST(SettingsOptions, TheSavedSoundOptionIsOnTheVolumeFromTheStart) {
    SettingsScene t([](TavoroSaveData& r) { r.option.enable_audio = false; });
    // The view is not opened here: building the scene alone must already apply the saved option to
    // the volume.
    EXPECT_EQ(t.h->masterVolume(), 0.f) << "a player who turned the sound off does not hear the start";
}

TEST(SettingsOptions, LevelGroupIsSavedAndShown) {
    SettingsScene t([](TavoroSaveData& r) { r.option.level_group = 2; });
    t.open();
    EXPECT_EQ(t.s.levelGroup->value(), 2);
    // Set through the control's value instead of a tap, and it must still take the whole path of a
    // change: record, file and one vibration. Opening with group 2 adds none, or the count would
    // be 2.
    t.s.levelGroup->setValue(1);
    EXPECT_EQ(t.record().option.level_group, 1);
    EXPECT_EQ(t.fileOptions()["level_group"], 1);
    EXPECT_EQ(t.vibrations(), 1);
}

TEST(SettingsNavigation, ButtonsReportThemselvesAndOpenHowToPlay) {
    SettingsScene t;
    t.open();
    // The three taps share one open view, so neither of the first two may take the player away
    // from the third button.
    t.tap(t.s.levelSelectButton->gameObject());
    t.tap(t.s.museumButton->gameObject());
    t.tap(t.s.howToPlayButton->gameObject());
    EXPECT_EQ(t.analytics->count("setting_level_select_tapped"), 1);
    EXPECT_EQ(t.analytics->count("setting_museum_tapped"), 1);
    // Comparing the whole list checks two things at once: the tutorial was asked for exactly once,
    // and with false.
    EXPECT_EQ(t.calls.tutorialArgs, std::vector<bool>{false});
}

TEST(SettingsNavigation, BackHidesTheView) {
    SettingsScene t;
    t.open();
    t.tap(t.s.backButton->gameObject());
    t.h.run(0.5);
    EXPECT_FALSE(t.s.root->activeSelf());
}

TEST(SettingsLink, RequestsWithoutAControllerAreLoggedNotLost) {
    // Declared outside the block because the callback holds a reference to it, and it is read
    // again after the first world is gone.
    int reloads = 0;
    {
        platform::HeadlessWorld first;
        SettingsGameLink::connectReloadGame([&] { ++reloads; });
        SettingsGameLink::reloadGame();
    }
    EXPECT_EQ(reloads, 1);
    platform::HeadlessWorld h; // the last world's controller is gone with it
    SettingsGameLink::reloadGame();
    SettingsGameLink::clearToTheStage(3);
    // Each of the two requests leaves one line in the log of the world that is running now.
    EXPECT_EQ(h->log().count("but no game controller does it"), 2);
    // Still 1 from the first world, so the callback connected there was not called by the second
    // request.
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(SettingsGameLink::levelCount(), 0) << "no controller, no catalogue";
}

} // namespace
