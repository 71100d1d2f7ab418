#include "scene/MenuView.h"

#include "game/TavoroMenuItem.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/ScrollView.h"
#include "platform/views/View.h"
#include "platform/views/ViewButton.h"
#include "scene/FlowWidgets.h"
#include "scene/SceneParts.h"
#include "ui/BoinBoin.h"
#include "ui/SetTextFromDictionary.h"

using platform::Color;
using platform::GameObject;
using platform::Vec2;

namespace scene {

namespace {

// --- Layout (centre offsets from the view's centre unless anchored) ---
constexpr Vec2 kListPos{0, -70}, kListSize{720, 900}; // between the countdown and the play button
constexpr Vec2 kCountdownPos{0, -222}, kCountdownSize{700, 110}; // anchored to the top, under the title
constexpr Vec2 kCountdownLargeSize{700, 120};
// --- An entry's layout (design units, from its centre) ---
constexpr float kContentY = 18;       // the picture, the playable marker and the lock
constexpr float kPictureSize = 144;   // the solved picture
constexpr float kLockSize = 96;       // the art kit's lock
constexpr float kNumberY = -76;       // the level's number, on a strip under the picture
constexpr Vec2 kNumberSize{180, 40}, kNumberLargeSize{180, 48};
constexpr float kNumberText = 32, kNumberLarge = 40; // the level's number, normal and large text

class MenuTemplates : public platform::Component {
  public:
    platform::Template entry;
};

platform::Template makeEntryTemplate() {
    return {"MenuItem", [](GameObject& root) {
                platform::World& w = root.world();
                root.setActive(false); // wired before it wakes
                root.rect().sizeDelta = {kMenuEntrySize, kMenuEntrySize};
                flow::pictured(w, flow::panel(root, Color::white(), /*hit=*/true), "ui/panel");
                root.addComponent<platform::Button>();
                auto& ub = root.addComponent<platform::ViewButton>();
                ub.setNode("Game");

                // A solved picture's drop shadow, a little down and to the right of it.
                GameObject& shadow =
                    flow::box(w, root, "Shadow", {5, kContentY - 5}, {kPictureSize + 20, kPictureSize + 20});
                flow::pictured(w, flow::panel(shadow, Color::black().withAlpha(0.18f)), "ui/panel");
                GameObject& solved = flow::box(w, root, "Solved", {0, kContentY}, {kPictureSize, kPictureSize});
                GameObject& picture = flow::box(w, solved, "Picture", {0, 0}, {kPictureSize, kPictureSize});
                flow::panel(picture, Color::white());
                // The level being played: a round teal "go on" mark.
                GameObject& solving = flow::box(w, root, "Solving", {0, kContentY}, {110, 110});
                flow::panel(solving, kTeal).setPicture(scene::picture(w, "ui/button_round", kTeal));
                flow::icon(w, solving, "ui/icon_play", Color::white(), {60, 60}, {3, 2});
                GameObject& key = flow::box(w, root, "Key", {0, kContentY}, {kLockSize, kLockSize});
                auto& lock = flow::panel(key, Color::white());
                lock.setPicture(scene::picture(w, "ui/lock", kInkSoft));
                lock.setPreserveAspect(true);
                auto& number = flow::grows(flow::label(w, root, "Number", "", {0, kNumberY}, kNumberSize, kNumberText),
                                           kNumberLarge, 0, kNumberLargeSize);

                auto& bb = root.addComponent<BoinBoin>();
                bb.speed = 6;
                bb.width = 0.04f;
                bb.setEnabled(false);
                auto& item = root.addComponent<TavoroMenuItem>();
                item.solvedTarget = &solved;
                item.shadow = &shadow;
                item.solvingTarget = &solving;
                item.keyTarget = &key;
                item.numberText = &number;
                item.randomCaption = flow::say("ランダム", "Random");
                item.bb = &bb;
                root.setActive(true);
            }};
}

} // namespace

MenuView buildMenuView(platform::World& world) {
    MenuView m;
    GameObject& root = world.createObject("LevelSelect");
    root.rect().stretch();
    flow::panel(root, kPaper, true);
    m.root = &root;
    m.view = &root.addComponent<platform::View>();
    auto& templates = root.addComponent<MenuTemplates>();
    templates.entry = makeEntryTemplate();
    m.entryTemplate = &templates.entry;

    GameObject& top = flow::box(world, root, "Top", {0, 0}, {750, 140});
    top.rect().setAnchors({0.5f, 1});
    top.rect().anchoredPosition = {0, -90};
    flow::label(world, top, "Title", flow::say("ステージ", "LEVELS"), {0, 0}, {400, 80}, 52);
    GameObject& settings = flow::box(world, top, "SettingButton", {300, 0}, {84, 84});
    flow::panel(settings, Color::white(), true).setPicture(picture(world, "ui/button_round", Color::white()));
    flow::icon(world, settings, "ui/icon_gear", kInk, {50, 50}, {0, 2});
    m.settingsButton = &settings.addComponent<platform::ViewButton>();
    m.settingsButton->setNode("Setting1");

    // --- The entries ---
    // --- Days until new levels: shown only once every level is solved ---
    platform::Text& countdown = flow::label(world, root, "Countdown", "", kCountdownPos, kCountdownSize, 32);
    countdown.gameObject().rect().setAnchors({0.5f, 1});
    countdown.setBestFit(true);
    countdown.setBestFitRange(20, 32);
    flow::grows(countdown, 38, 30, kCountdownLargeSize);
    countdown.setEnabled(false);
    countdown.gameObject().addComponent<SetTextFromDictionary>().word = Words::TopDaysMessage;
    m.countdown = &countdown;

    GameObject& viewport = flow::box(world, root, "Scroll", kListPos, kListSize);
    flow::panel(viewport, kPaper.withAlpha(0), true); // drags anywhere in the list scroll it
    GameObject& content = world.createObject("Content", &viewport);
    content.rect().setAnchors({0.5f, 1});
    content.rect().pivot = {0.5f, 1};
    content.rect().sizeDelta = {3 * kMenuEntrySize + 2 * kMenuEntryGap, 0};
    auto& grid = content.addComponent<platform::GridLayout>(Vec2{kMenuEntrySize, kMenuEntrySize}, 3);
    grid.setSpacing({kMenuEntryGap, kMenuEntryGap});
    grid.setPadding(0, kMenuEntryGap);
    grid.setFitContent(true);
    auto& scroll = viewport.addComponent<platform::ScrollView>();
    scroll.setContent(&content);
    scroll.setViewport(&viewport); // entries scrolled out of the list take no taps (the top bar's lie there)
    scroll.setVertical(true);
    scroll.setHorizontal(false);
    m.scroll = &scroll;
    m.content = &content;

    m.playButton = &flow::captionButton(world, root, "PlayButton", flow::say("つづきから", "PLAY"), {0, 0},
                                        {360, 100}, kCoral);
    m.playButton->gameObject().rect().setAnchors({0.5f, 0});
    m.playButton->gameObject().rect().anchoredPosition = {0, 90};
    return m;
}

} // namespace scene
