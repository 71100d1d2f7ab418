#include "scene/SettingsView.h"
#include "scene/FlowWidgets.h"
#include "scene/Palette.h"

#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/views/BackButton.h"
#include "platform/views/Graph.h"
#include "platform/views/Popup.h"
#include "platform/views/PopupManager.h"
#include "platform/views/View.h"
#include "platform/views/ViewButton.h"
#include "ui/ChoiceSwitch.h"
#include "ui/ClearDropDown.h"
#include "ui/LanguageDictionary.h"
#include "ui/NightMode.h"
#include "ui/NightModeSlider.h"
#include "ui/OptionTextSize.h"
#include "ui/TavoroSetting.h"
#include "ui/ToggleSwitch.h"

#include <string>

using platform::Color;
using platform::GameObject;
using platform::Image;
using platform::Text;
using platform::Vec2;

namespace scene {

namespace {

// --- Layout of the settings card (design units, from the card's centre) ---
constexpr Vec2 kPanelSize{690, 1240};
constexpr float kTitleY = 560;
constexpr float kRowHeight = 80; // an option's row: its caption and its control
constexpr float kVibrationY = 462, kSoundY = 378, kAutoFixY = 294, kNightY = 210;
constexpr float kTextSizeY = 126, kPaletteY = 42;
constexpr float kHelpY = -50;     // how to play, and the practice screen's entry button beside it
constexpr float kScreensY = -146; // level select and museum
constexpr float kBackY = -242;
constexpr float kResetProgressY = -338;
constexpr float kDeveloperY = -500; // developer mode, level group, reset, clear (development runs)
// The rows' captions start, and their switches and the slider end, where the buttons
// below do: one column, well inside the card's rounded edge.
constexpr float kColumnHalf = 280;
constexpr Vec2 kCaptionSize{300, kRowHeight};
constexpr float kCaptionX = -kColumnHalf + kCaptionSize.x / 2;
// --- Text sizes: normal, and with the large-text option ---
constexpr float kCaptionFont = 34, kCaptionFontLarge = 40; // an option's caption
constexpr float kButtonFont = 30, kButtonFontLarge = 35;   // a button's caption

const char* say(const char* ja, const char* en) {
    return LanguageDictionary::IsJapanese() ? ja : en;
}

GameObject& box(platform::World& w, GameObject& parent, const char* name, Vec2 pos, Vec2 size) {
    GameObject& o = w.createObject(name, &parent);
    o.rect().anchoredPosition = pos;
    o.rect().sizeDelta = size;
    return o;
}

Text& label(platform::World& w, GameObject& parent, const char* name, const std::string& text, Vec2 pos,
            Vec2 size, platform::TextAlign align = platform::TextAlign::MiddleLeft, float fontSize = kCaptionFont) {
    auto& t = box(w, parent, name, pos, size).addComponent<Text>(text, fontSize);
    t.setColor(kInk);
    t.setAlignment(align);
    return t;
}

// A caption that grows with the large-text option (best fit: never below its normal size).
Text& grows(Text& t, float large = kCaptionFontLarge) {
    auto& g = t.gameObject().addComponent<OptionTextSize>();
    g.normalSize = t.fontSize();
    g.largeSize = large;
    g.normalMinSize = g.largeMinSize = t.bestFitMinSize();
    return t;
}

Image& hitImage(GameObject& o, Color c) {
    auto& img = o.addComponent<Image>(c);
    img.setRaycastTarget(true);
    return img;
}

// A rounded button in colour `c` with its caption.
GameObject& buttonBox(platform::World& w, GameObject& parent, const char* name, const std::string& caption,
                      Vec2 pos, Vec2 size, Color c) {
    GameObject& o = box(w, parent, name, pos, size);
    flow::pictured(w, hitImage(o, c), "ui/button");
    // One line: a large caption too long for its button shrinks, but never below the normal size.
    auto& t = label(w, o, "Label", caption, {0, 0}, size, platform::TextAlign::MiddleCenter, kButtonFont);
    t.setWrap(false);
    t.setBestFit(true);
    t.setBestFitRange(kButtonFont, kButtonFont);
    grows(t, kButtonFontLarge);
    t.setColor(Color::white());
    return o;
}

platform::Button& plainButton(platform::World& w, GameObject& parent, const char* name,
                              const std::string& caption, Vec2 pos, Vec2 size, Color c) {
    return buttonBox(w, parent, name, caption, pos, size, c).addComponent<platform::Button>();
}

// An on/off switch: a pill twice as wide as it is tall, its knob as far in from the
// right end when on as from the left end when off.
constexpr Vec2 kSwitchSize{136, 72};
constexpr float kKnobSize = 64;
constexpr float kKnobTravel = kSwitchSize.x / 2 - kSwitchSize.y / 2; // knob x at either end
// The night slider: a thin pill under a round handle that fits the slider's height. The
// pill's rounded ends and its dark fill's ends lie under the handle at either end.
constexpr Vec2 kSliderSize{260, 60};
constexpr float kSliderTrackHeight = 16;
constexpr float kSliderHandle = 58;
constexpr float kSliderEndUnderHandle = kSliderHandle / 2 - kSliderTrackHeight / 2;

// A row with a caption on the left and an on/off switch on the right: the caption
// starts `half` left of the row's centre `at`, the switch ends `half` right of it.
ToggleSwitch& switchRow(platform::World& w, GameObject& parent, const char* name, const std::string& caption,
                        Vec2 at, float half = kColumnHalf, Vec2 captionSize = {},
                        float fontSize = kCaptionFont, float largeSize = kCaptionFontLarge) {
    GameObject& row = box(w, parent, name, at, {2 * half, kRowHeight});
    if (captionSize == Vec2{}) captionSize = {2 * half - kSwitchSize.x - 24, kRowHeight}; // up to the switch
    grows(label(w, row, "Label", caption, {-half + captionSize.x / 2, 0}, captionSize, platform::TextAlign::MiddleLeft,
                fontSize),
          largeSize);
    GameObject& track = box(w, row, "Switch", {half - kSwitchSize.x / 2, 0}, kSwitchSize);
    auto& back = flow::pictured(w, hitImage(track, kTeal), "ui/toggle_track");
    GameObject& knob = box(w, track, "Knob", {kKnobTravel, 0}, {kKnobSize, kKnobSize});
    auto& knobImage = knob.addComponent<Image>(Color::white());
    knobImage.setRaycastTarget(false);
    knobImage.setPicture(picture(w, "ui/toggle_knob", Color::white()));
    auto& sw = track.addComponent<ToggleSwitch>();
    sw.Left = -kKnobTravel;
    sw.Right = kKnobTravel;
    sw.circleObj = &knob;
    sw.backImage = &back;
    sw.LeftColor = kOff;
    sw.RightColor = kTeal;
    return sw;
}

// A two-choice control: a grey pill, a teal thumb under the chosen half, each half a
// button (so taps and the keyboard's focus reach it) with its caption.
constexpr Vec2 kChoiceSize{300, 72};
constexpr float kThumbInset = 4;

ChoiceSwitch& choiceRow(platform::World& w, GameObject& parent, const char* name, const std::string& caption,
                        float y, const std::string& left, const std::string& right, float leftSize, float rightSize) {
    GameObject& row = box(w, parent, name, {0, y}, {2 * kColumnHalf, kRowHeight});
    const Vec2 captionSize{2 * kColumnHalf - kChoiceSize.x - 20, kRowHeight}; // up to the control
    grows(label(w, row, "Label", caption, {-kColumnHalf + captionSize.x / 2, 0}, captionSize));
    GameObject& track = box(w, row, "Choice", {kColumnHalf - kChoiceSize.x / 2, 0}, kChoiceSize);
    flow::pictured(w, track.addComponent<Image>(kOff), "ui/toggle_track").setRaycastTarget(false);
    const float half = kChoiceSize.x / 2;
    GameObject& thumb = box(w, track, "Thumb", {-half / 2, 0}, {half - kThumbInset, kChoiceSize.y - 2 * kThumbInset});
    flow::pictured(w, thumb.addComponent<Image>(kTeal), "ui/segment_thumb").setRaycastTarget(false);
    auto& sw = track.addComponent<ChoiceSwitch>();
    sw.thumb = &thumb;
    sw.thumbX = {-half / 2, half / 2};
    sw.chosenTextColor = Color::white();
    sw.otherTextColor = kInk;
    const std::string captions[2] = {left, right};
    const float sizes[2] = {leftSize, rightSize};
    for (int i = 0; i < 2; ++i) {
        GameObject& choice = box(w, track, i == 0 ? "Left" : "Right", {(i == 0 ? -1.f : 1.f) * half / 2, 0},
                                 {half, kChoiceSize.y});
        auto& hit = hitImage(choice, Color::white().withAlpha(0)); // the whole half takes the tap
        auto& b = choice.addComponent<platform::Button>();
        b.setTargetGraphic(&hit);
        ChoiceSwitch* target = &sw;
        b.onClick().addPersistentListener([target, i] { target->Value(i); });
        sw.choices[size_t(i)] = &b;
        sw.captions[size_t(i)] =
            &label(w, choice, "Label", captions[i], {0, 0}, {half, kChoiceSize.y}, platform::TextAlign::MiddleCenter, sizes[i]);
    }
    return sw;
}

platform::Dropdown& dropdown(platform::World& w, GameObject& parent, const char* name, Vec2 pos, Vec2 size) {
    GameObject& o = box(w, parent, name, pos, size);
    flow::pictured(w, hitImage(o, kPaper), "ui/button");
    auto& caption = label(w, o, "Caption", "", {0, 0}, size, platform::TextAlign::MiddleCenter, 28);
    auto& dd = o.addComponent<platform::Dropdown>();
    dd.setCaption(&caption);
    return dd;
}

void buildDeveloperControls(platform::World& w, GameObject& panel, SettingsView& s) {
    // Two rows: developer mode and the level group, then the reset and clear tools.
    GameObject& dev = box(w, panel, "Developer", {0, kDeveloperY}, {640, 160});
    TavoroSetting* setting = s.setting;
    s.devMode = &switchRow(w, dev, "DevMode", say("開発モード", "Developer mode"), {-100, 40}, 180, {200, kRowHeight},
                           24, 24);
    s.devMode->onChangeValue.addPersistentListener([setting](bool v) { setting->setNetwork(v); });

    s.levelGroup = &dropdown(w, dev, "LevelGroup", {kColumnHalf - 80, 40}, {160, 64});
    for (int g = 0; g < kLevelGroups; ++g)
        s.levelGroup->addOption(say("グループ", "Group ") + std::to_string(g));
    s.levelGroup->onValueChanged().addPersistentListener(
        [setting](int v) { setting->setOptionLevelGroup(v); });
    setting->toggleNetwork = s.devMode;
    setting->levelGroupList = s.levelGroup;

    s.resetButton = &plainButton(w, dev, "Reset", say("リセット", "Reset"), {-200, -40}, {160, 64}, kCoral);
    s.resetButton->onClick().addPersistentListener([setting] { setting->resetSave(); });
    s.clearAllButton =
        &plainButton(w, dev, "ClearAll", say("全クリア", "Clear all"), {-30, -40}, {170, 64}, kCoral);
    s.clearAllButton->onClick().addPersistentListener([setting] { setting->clearAllStage(); });

    auto& clearList = dropdown(w, dev, "ClearTo", {110, -40}, {100, 64});
    s.clearDropDown = &clearList.gameObject().addComponent<ClearDropDown>();
    s.clearDropDown->dd = &clearList;
    ClearDropDown* clear = s.clearDropDown;
    s.clearToButton =
        &plainButton(w, dev, "ClearToButton", say("まで", "Clear"), {225, -40}, {110, 64}, kCoral);
    s.clearToButton->onClick().addPersistentListener([clear] { clear->DoClear(); });
}

// The reset of a player's progress waits for a yes in its pop-up; a no (or Escape)
// leaves everything as it was.
void askToResetProgress(TavoroSetting& setting) {
    auto& popups = platform::PopupManager::of(setting.world());
    platform::Popup* p = popups.hasTemplate(kResetProgressPopup) ? popups.get(kResetProgressPopup) : nullptr;
    if (!p) {
        setting.world().log().warning(std::string(kResetProgressPopup) + ": the pop-up is not in the game's data");
        return;
    }
    platform::Weak<TavoroSetting> target(&setting);
    p->bindButtons({{}, [target] {
                        TavoroSetting* t = target.get();
                        if (!t) return;
                        t->resetSave(); // leaves the settings as their back button does
                        // A fresh start begins at the level select, never on a board whose
                        // level the reset has just locked again.
                        if (platform::Graph* g = platform::Graph::find(t->world()); g && g->hasNode("LevelSelect"))
                            g->activate("LevelSelect");
                    }});
    p->show();
}

} // namespace

SettingsView buildSettingsView(platform::World& w, const SettingsViewOptions& options) {
    SettingsView s;
    GameObject& parent = options.parent ? *options.parent : w.root();

    // The overlay darkens every screen and never takes a tap.
    GameObject& overlay = w.createObject("NightOverlay", &w.root());
    overlay.rect().stretch();
    overlay.addComponent<Image>(Color(0, 0, 0.05f, 0)).setRaycastTarget(false);
    s.nightOverlay = &overlay;
    s.nightMode = &overlay.addComponent<NightMode>();

    GameObject& root = w.createObject("SettingView", &parent);
    root.setActive(false); // wired before it wakes; a graph node shows it
    root.rect().stretch();
    hitImage(root, kPaper); // takes the taps meant for the screen below
    s.root = &root;
    s.view = &root.addComponent<platform::View>("SettingView");

    // Made before the switches so that it shows the options before their first step.
    s.setting = &box(w, root, "Setting", {0, 0}, {0, 0}).addComponent<TavoroSetting>();
    TavoroSetting* setting = s.setting;

    GameObject& panel = box(w, root, "Panel", {0, 0}, kPanelSize);
    flow::card(w, panel);
    label(w, panel, "Title", say("設定", "Settings"), {0, kTitleY}, {600, 90}, platform::TextAlign::MiddleCenter,
          48);

    s.vibration = &switchRow(w, panel, "Vibration", say("振動", "Vibration"), {0, kVibrationY});
    s.audio = &switchRow(w, panel, "Sound", say("サウンド", "Sound"), {0, kSoundY});
    s.autoFix = &switchRow(w, panel, "AutoFix", say("自動バツ", "Auto cross"), {0, kAutoFixY});
    s.vibration->onChangeValue.addPersistentListener([setting](bool v) { setting->setVibration(v); });
    s.audio->onChangeValue.addPersistentListener([setting](bool v) { setting->setSound(v); });
    s.autoFix->onChangeValue.addPersistentListener([setting](bool v) { setting->setAutoFix(v); });
    setting->toggleVibration = s.vibration;
    setting->toggleAudio = s.audio;
    setting->toggleAutoFix = s.autoFix;

    // The darkness slider: the overlay follows it while dragging, the value is kept at release.
    grows(label(w, panel, "NightLabel", say("ナイトモード", "Night mode"), {kCaptionX, kNightY}, kCaptionSize));
    GameObject& sliderObj = box(w, panel, "NightSlider", {kColumnHalf - kSliderSize.x / 2, kNightY}, kSliderSize);
    hitImage(sliderObj, Color::white().withAlpha(0)); // the whole row takes presses and drags
    // A thin pill with the dark part filled up to the handle, which stays on the pill.
    GameObject& track = w.createObject("Track", &sliderObj);
    track.rect().anchorMin = {0, 0.5f};
    track.rect().anchorMax = {1, 0.5f};
    track.rect().sizeDelta = {-2 * kSliderEndUnderHandle, kSliderTrackHeight};
    flow::pictured(w, track.addComponent<Image>(kLine), "ui/slider_track").setRaycastTarget(false);
    GameObject& fill = w.createObject("Fill", &sliderObj);
    // from under the handle at 0 to under the handle now (the slider moves its right end)
    fill.rect().anchorMin = {kSliderHandle / 2 / kSliderSize.x, 0.5f};
    fill.rect().anchorMax = {kSliderHandle / 2 / kSliderSize.x, 0.5f};
    fill.rect().sizeDelta = {kSliderTrackHeight, kSliderTrackHeight};
    flow::pictured(w, fill.addComponent<Image>(kInk), "ui/slider_track").setRaycastTarget(false);
    GameObject& handle = w.createObject("Handle", &sliderObj);
    handle.rect().sizeDelta = {kSliderHandle, kSliderHandle};
    auto& handleImage = handle.addComponent<Image>(Color::white());
    handleImage.setRaycastTarget(false);
    handleImage.setPicture(picture(w, "ui/slider_handle", Color::white()));
    s.nightSlider = &sliderObj.addComponent<platform::Slider>();
    s.nightSlider->setRange(0, kNightSliderMax);
    s.nightSlider->setFill(&fill);
    s.nightSlider->setHandle(&handle);
    NightMode* night = s.nightMode;
    s.nightSlider->onValueChanged().addPersistentListener([night](float v) { night->SetNightMode(v); });
    s.nightModeSlider = &sliderObj.addComponent<NightModeSlider>();

    // Text size and the colour-blind-safe colours: each screen follows the option at once.
    // The two sizes' captions are drawn at the sizes they choose between.
    s.textSize = &choiceRow(w, panel, "TextSize", say("文字サイズ", "Text size"), kTextSizeY, say("標準", "Normal"),
                            say("大", "Large"), 28, 36);
    s.textSize->onChangeValue.addPersistentListener([setting](int v) { setting->setTextSize(v); });
    s.safePalette = &switchRow(w, panel, "SafePalette", say("色覚サポート", "Color-blind mode"), {0, kPaletteY});
    s.safePalette->onChangeValue.addPersistentListener([setting](bool v) { setting->setSafePalette(v); });
    setting->choiceTextSize = s.textSize;
    setting->toggleSafePalette = s.safePalette;

    s.howToPlayButton =
        &plainButton(w, panel, "HowToPlay", say("遊び方", "How to play"), {-145, kHelpY}, {270, 90}, kTeal);
    s.practiceSlot = &box(w, panel, "PracticeSlot", {145, kHelpY}, {270, 90});
    s.howToPlayButton->onClick().addPersistentListener([setting] { setting->howToPlayTapped(); });

    s.levelSelectButton =
        &buttonBox(w, panel, "LevelSelect", say("レベル選択", "Level select"), {-145, kScreensY}, {270, 90}, kTeal)
             .addComponent<platform::ViewButton>();
    s.levelSelectButton->onClick().addPersistentListener([setting] { setting->selectLevelTapped(); });
    s.museumButton = &buttonBox(w, panel, "Museum", say("美術館", "Museum"), {145, kScreensY}, {270, 90}, kTeal)
                          .addComponent<platform::ViewButton>();
    s.museumButton->onClick().addPersistentListener([setting] { setting->selectMuseumTapped(); });
    flow::icon(w, s.museumButton->gameObject(), "ui/icon_home", Color::white(), {44, 44}, {-95, 1});

    s.backButton = &buttonBox(w, panel, "Back", say("戻る", "Back"), {0, kBackY}, {560, 90}, kInk)
                        .addComponent<platform::ViewButton>();
    flow::backArrow(w, s.backButton->gameObject());
    s.backButton->addHide(*s.view);
    setting->backButton = s.backButton;
    root.addComponent<platform::BackButton>().setViewButton(*s.backButton); // Escape: the same

    // Every player may start over; the pop-up "ResetProgress" asks first.
    s.resetProgressButton = &plainButton(w, panel, "ResetProgress", say("はじめからやり直す", "Reset progress"),
                                         {0, kResetProgressY}, {560, 90}, kCoral);
    s.resetProgressButton->onClick().addPersistentListener([setting] { askToResetProgress(*setting); });

    if (options.developerControls) buildDeveloperControls(w, panel, s);
    if (options.applySavedVolume) TavoroSetting::ApplySavedVolume(w);
    overlay.setAsLastSibling(); // over the settings view too
    return s;
}

} // namespace scene
