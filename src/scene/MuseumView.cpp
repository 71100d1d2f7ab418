/*
 * Builds the museum room as a tree of inactive objects and hands back pointers to the parts its
 * caller has to wire. Small helpers make images and tags, and four templates describe what is
 * created later: picker entries, visitors, bonus lines and the daily dialog. buildMuseumView
 * assembles wall, floor, slots, visitors, coins and picker in that order, so later pieces lie over
 * earlier ones. TavoroMuseum is the hub: it receives pointers to nearly every part, and the open
 * and close buttons all call its ClickButton. The builder itself keeps no state beyond its static
 * templates, which every world shares.
 */
#include "scene/MuseumView.h"
#include "scene/HideAfter.h"

#include "museum/CoinCounter.h"
#include "museum/CoinEffect.h"
#include "museum/CoinSystemMuseum.h"
#include "museum/DailyBonusLine.h"
#include "museum/DailyReword.h"
#include "museum/MuseumBuyBadge.h"
#include "museum/MuseumItem.h"
#include "museum/TavoroMuseum.h"
#include "museum/Visiter.h"
#include "museum/WallImage.h"
#include "platform/resources/Resources.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Animation.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/ScrollView.h"
#include "platform/views/Popup.h"
#include "platform/views/PopupManager.h"
#include "platform/views/View.h"
#include "scene/CoinView.h"
#include "scene/FlowWidgets.h"
#include "ui/TweenPlayer.h"

#include <memory>
#include <string>

using platform::Color;
using platform::GameObject;
using platform::Vec2;
namespace flow = scene::flow;

namespace scene {

namespace {

// These two colours fill the wall or the floor when the resources hold no picture for it.
constexpr Color kWall = Color::hex(0xE9DCC6);
constexpr Color kWood = Color::hex(0xA0714B);
constexpr double kGotSeconds = 1; // the "+" over a visitor whose bubble was collected
// A picker entry: the artwork in its frame above, its price on a strip of its own below,
// so the frame of the selected slot's artwork never covers the price.
constexpr Vec2 kEntrySize{150, 180};
// The 144-unit frame is centred here too, so its lower edge is at 20 - 72 = -52. The price strip,
// 30 high around -70, ends at -55, and at -53 when it grows to 34 high. Moving the picture down or
// enlarging the frame by more than a unit or so makes them overlap.
constexpr float kEntryPictureY = 20;
constexpr float kEntryPicture = 120;
constexpr float kEntryFrame = 144; // the frame around the picture
constexpr float kEntryPriceY = -70;

// Looks a picture up by name and, when there is none, first registers an 8 by 8 block of the
// fallback colour under that name. The first caller's fallback therefore sticks: a later call with
// another colour gets the block already registered.
std::shared_ptr<const platform::Picture> art(platform::World& w, const std::string& name, Color fallback) {
    auto& res = w.resources();
    if (!res.hasPicture(name)) res.addPicture(name, platform::Picture(8, 8, fallback));
    return res.picture(name);
}

// Adds a new Image to the object, so it suits objects that have none yet. Taps are ignored unless
// `hit` is set, which lets decoration lie over a button without blocking it.
platform::Image& picture(platform::World& w, GameObject& o, const std::string& name, Color fallback,
                         bool hit = false) {
    auto& img = o.addComponent<platform::Image>();
    img.setPicture(art(w, name, fallback));
    img.setRaycastTarget(hit);
    return img;
}

// Makes a coloured tag with an optional white caption as large as the tag itself. An empty caption
// creates no label object, as for the lock's veil.
GameObject& mark(platform::World& w, GameObject& parent, const char* name, const std::string& caption, Vec2 pos,
                 Vec2 size, Color c) {
    GameObject& o = flow::box(w, parent, name, pos, size);
    flow::pictured(w, flow::panel(o, c), "ui/tag");
    if (!caption.empty()) flow::label(w, o, "Label", caption, {0, 0}, size, 22, Color::white());
    // Tags start hidden, so a new entry or visitor shows no state until its component has chosen
    // one.
    o.setActive(false);
    return o;
}

// One picker entry: the artwork, its price, the state marks, the frame and the slot marks.
platform::Template entryTemplate() {
    // The builder captures nothing and takes the world from the object it fills, so one template
    // can serve every entry in every world.
    return {"MuseumItem", [](GameObject& root) {
                platform::World& w = root.world();
                root.rect().sizeDelta = kEntrySize;
                flow::pictured(w, flow::panel(root, Color::white(), true), "ui/panel");
                auto& item = root.addComponent<MuseumItem>();
                GameObject& pic = flow::box(w, root, "Image", {0, kEntryPictureY}, {kEntryPicture, kEntryPicture});
                item.image = &pic.addComponent<platform::Image>();
                item.image->setPreserveAspect(true);
                item.price.push_back(
                    &flow::grows(flow::label(w, root, "Price", "", {0, kEntryPriceY}, {140, 30}, 22), 27, 0, {140, 34}));
                // The veil is as large as the entry and comes after the picture and price, so it
                // darkens both. The lock is created next and stays bright above it.
                item.lockPanel = &mark(w, root, "LockPanel", "", {0, 0}, kEntrySize, Color::black().withAlpha(0.45f));
                item.lockObj = &flow::box(w, root, "Lock", {0, kEntryPictureY}, {60, 60});
                picture(w, *item.lockObj, "ui/lock", kInkSoft);
                item.lockObj->setActive(false);
                // This tag and the two after it share the place (0, 70). They are alternatives:
                // two shown together would lie on top of each other.
                item.movieObj = &mark(w, root, "Movie", flow::say("動画", "Video"), {0, 70}, {110, 34}, kCoral);
                item.noMoneyObj =
                    &mark(w, root, "NoMoney", flow::say("コイン不足", "Need coins"), {0, 70}, {130, 34}, kInkSoft);
                item.unActiveObj = &mark(w, root, "Buyable", flow::say("買える", "Buy"), {0, 70}, {110, 34}, kTeal);
                item.wakuObj = &flow::box(w, root, "Waku", {0, kEntryPictureY}, {kEntryFrame, kEntryFrame});
                picture(w, *item.wakuObj, "ui/museum_frame", kGold);
                item.wakuObj->setActive(false);
                // The index is the wall slot, counted from 0, while the caption counts from 1:
                // "Slot0" reads "1". The order of this list must match the order of the walls. All
                // three marks share one place in the entry's upper right.
                for (int k = 0; k < 3; ++k)
                    item.slector.push_back(&mark(w, root, ("Slot" + std::to_string(k)).c_str(), std::to_string(k + 1),
                                                 {50, 65}, {40, 40}, kGold));
                root.addComponent<platform::Button>();
            }};
}

// One visitor: the figure with its animation states, the tap target and the bubbles.
platform::Template visiterTemplate() {
    // The figure's own Image, the one given to root here, is what the animation states repaint;
    // the bubbles are children and move along with it.
    return {"Visiter", [](GameObject& root) {
                platform::World& w = root.world();
                root.rect().sizeDelta = {90, 130};
                auto& img = picture(w, root, "ui/visitor/stand_0", kInk, true);
                auto& anim = root.addComponent<platform::Animation>();
                struct StateArt {
                    const char* name;
                    int frames;
                    float length;
                    bool loop;
                };
                // Each row gives the name, the number of frames, the length and whether it loops;
                // jump alone plays once. The name doubles as the start of the picture names, so
                // "walk_r" with 4 frames needs walk_r_0 to walk_r_3, and a missing one becomes a
                // block of ink colour.
                for (StateArt s : {StateArt{"stand", 2, 1.2f, true}, StateArt{"walk_r", 4, 0.6f, true},
                                   StateArt{"walk_l", 4, 0.6f, true}, StateArt{"jump", 3, 0.5f, false},
                                   StateArt{"stand2", 2, 1.6f, true}}) {
                    std::vector<std::shared_ptr<const platform::Picture>> pics;
                    for (int i = 0; i < s.frames; ++i)
                        pics.push_back(art(w, std::string("ui/visitor/") + s.name + "_" + std::to_string(i), kInk));
                    // The state function runs long after this builder has returned, so it holds a
                    // pointer to the Image and its own shared copies of the frames, not references
                    // to locals.
                    platform::Image* target = &img;
                    anim.addState({s.name, s.length, s.loop, [pics, target](GameObject&, float t) {
                                       // Treats t as the share of the state that has played. With
                                       // 4 frames, t = 0.6 gives 2.4 and so frame 2; t = 1 would
                                       // give 4, one past the end, and the minimum brings it back
                                       // to frame 3.
                                       const size_t i = std::min(pics.size() - 1, size_t(t * float(pics.size())));
                                       target->setPicture(pics[i]);
                                   }});
                }
                auto& v = root.addComponent<Visiter>();
                v.button = &flow::box(w, root, "Button", {0, 0}, {90, 130});
                // The bubbles take taps too: a player taps the coin, not the figure under it.
                v.coin = &flow::box(w, root, "Coin", {0, 95}, {50, 50});
                picture(w, *v.coin, kCoinPicture, kGold, true);
                v.cloud = &mark(w, root, "Cloud", flow::say("動画", "Video"), {0, 100}, {100, 46}, kCoral);
                v.gold = &mark(w, root, "Gold", "+200", {0, 140}, {80, 30}, kGold);
                // mark() has no parameter for taps, so the two tags are made tappable here; the
                // coin got the same through picture().
                for (GameObject* bubble : {v.cloud, v.gold})
                    if (auto* tag = bubble->getComponent<platform::Image>()) tag->setRaycastTarget(true);
                // Lies exactly where the coin bubble is, so the "+" appears in the spot the player
                // has just tapped.
                v.got = &flow::box(w, root, "Got", {0, 95}, {50, 50});
                flow::label(w, *v.got, "Label", "+", {0, 0}, {50, 50}, 30, kGold);
                // HideAfter reads the wait when it is enabled, so it is set here, before the
                // object is switched off and later shown.
                v.got->addComponent<HideAfter>().seconds = kGotSeconds; // a brief "+", then gone
                v.got->setActive(false);
                v.coin->setActive(false);
                // The shake acts on the root's scale, so the bubbles shake along with the figure.
                auto& dot = root.addComponent<platform::TweenAnimation>([](GameObject& o) {
                    return platform::Tweens::shakeScale(o, 0.4, 0.2f, 6, 0);
                });
                v.dotAnim = &dot;
            }};
}

// One line of the daily bonus dialog.
platform::Template bonusLineTemplate() {
    return {"DailyBonusLine", [](GameObject& root) {
                platform::World& w = root.world();
                root.rect().sizeDelta = {520, 50};
                auto& line = root.addComponent<DailyBonusLine>();
                // In the 520-wide line the title covers -260 to 100 and the amount 120 to 260,
                // which leaves a gap of 20. A long title shrinks, down to size 20, instead of
                // running into the amount.
                line.title = &flow::label(w, root, "Title", "", {-80, 0}, {360, 50}, 28);
                line.title->setBestFit(true);
                line.title->setBestFitRange(20, 28);
                flow::grows(*line.title, 34, 26);
                line.coin = &flow::grows(flow::label(w, root, "Coin", "0", {190, 0}, {140, 50}, 28, kGold), 34);
            }};
}

platform::Template dailyRewardTemplate(std::shared_ptr<platform::Template> line) {
    // The closure owns a share of the line template because the dialog keeps only a raw pointer to
    // it. As long as this template exists, that pointer stays valid.
    return {"DailyReward", [line](GameObject& root) {
                platform::World& w = root.world();
                root.rect().stretch();
                // The dimmed panel covers the whole screen and takes taps, so the museum behind
                // cannot be used while the dialog is open.
                flow::panel(root, Color::black().withAlpha(0.45f), true);
                auto& popup = root.addComponent<platform::Popup>();
                GameObject& card = flow::box(w, root, "Card", {0, 0}, {640, 900});
                flow::card(w, card, Color::white(), true);
                flow::label(w, card, "Title", flow::say("今日のボーナス", "Today's bonus"), {0, 380}, {600, 70}, 44);
                flow::grows(flow::label(w, card, "VisitorCaption", flow::say("作品", "Artworks"), {-120, 290}, {300, 50}, 30), 36);
                auto& visitorText = flow::grows(flow::label(w, card, "Visitor", "0", {170, 290}, {160, 50}, 30, kGold), 36);
                // The area is 320 high and a row is 56, so five rows take 280 and a sixth would
                // reach past the bottom edge.
                GameObject& lines = flow::box(w, card, "BonusRoot", {0, 80}, {540, 320});
                auto& grid = lines.addComponent<platform::GridLayout>(Vec2{520, 56}, 1);
                (void)grid;
                // Centred on the same point as the rows, so it has to be hidden whenever there are
                // bonus lines.
                auto& none = flow::grows(flow::label(w, card, "None", flow::say("ボーナスなし", "No bonus today"), {0, 80},
                                                     {540, 50}, 28, kInkSoft),
                                         34);
                flow::grows(flow::label(w, card, "SumCaption", flow::say("合計", "Total"), {-120, -140}, {300, 60}, 36), 42);
                auto& sumText = flow::grows(flow::label(w, card, "Sum", "0", {170, -140}, {200, 60}, 40, kGold), 46);
                flow::grows(flow::label(w, card, "X2Caption", flow::say("動画で", "Video:"), {-120, -220}, {300, 50}, 28), 34);
                auto& x2 = flow::grows(flow::label(w, card, "X2", "0", {170, -220}, {200, 50}, 32, kCoral), 38);
                auto& lose = flow::captionButton(w, card, "LoseIt", flow::say("受け取る", "Take it"), {-150, -350},
                                                 {260, 100}, kInkSoft);
                auto& get = flow::captionButton(w, card, "Get", flow::say("動画で2倍", "x2 (video)"), {150, -350},
                                                {260, 100}, kCoral);
                popup.addButton(lose);
                popup.addButton(get);
                popup.setBackButton(lose); // Escape takes the coins, as declining the video does
                auto& content = card.addComponent<DailyReword>();
                // Apart from the line template, these pointers lead to objects inside the same
                // dialog and live exactly as long as it does.
                content.bonusRoot = &lines;
                content.lineTemplate = line.get();
                content.x2text = &x2;
                content.visitorText = &visitorText;
                content.sumText = &sumText;
                content.noneText = &none.gameObject();
                content.showButtons = {&lose.gameObject(), &get.gameObject()};
            }};
}

} // namespace

MuseumScene buildMuseumView(platform::World& world) {
    MuseumScene m;
    GameObject& root = world.createObject("Museum");
    root.rect().stretch();
    // Switched off before any component is added, so none wakes while its pointers are still null.
    // Nothing in this function switches it on again; that is left to whoever shows the view.
    root.setActive(false);
    picture(world, root, "ui/museum_wall", kWall);
    m.view = &root.addComponent<platform::View>();
    m.coins = &root.addComponent<CoinSystemMuseum>();
    auto& museum = root.addComponent<TavoroMuseum>();
    m.museum = &museum;

    GameObject& floor = flow::box(world, root, "Floor", {0, -360}, {750, 300});
    picture(world, floor, "ui/museum_floor", kWood);

    // The close area behind the open picker dims the room; the walls and their numbers
    // stand over it, so with the picker open a tap on a wall still chooses that slot.
    GameObject& closeBG = flow::box(world, root, "CloseBG", {0, 0}, {750, 1334});
    flow::panel(closeBG, Color::black().withAlpha(0.3f), true);
    m.closeArea = &closeBG.addComponent<platform::Button>();
    museum.panelButtonCloseBG = &closeBG;

    // --- Walls and slot numbers ---
    for (int i = 0; i < 3; ++i) {
        // Gives centres at -230, 0 and 230. The frames are 220 wide, so neighbouring ones stay 10
        // apart.
        const float x = float(i - 1) * 230;
        GameObject& slot = flow::box(world, root, "Wall" + std::to_string(i), {x, 260}, {200, 200});
        picture(world, slot, "ui/museum_slot", kLine, true);
        auto& wall = slot.addComponent<WallImage>();
        GameObject& pic = flow::box(world, slot, "Image", {0, 0}, {170, 170});
        wall.image = &pic.addComponent<platform::Image>();
        wall.image->setPreserveAspect(true);
        wall.image->setRaycastTarget(false); // the slot behind takes the taps
        wall.image->setEnabled(false);       // until an artwork hangs there
        wall.waku = &flow::box(world, slot, "Waku", {0, 0}, {220, 220});
        picture(world, *wall.waku, "ui/museum_frame", kGold);
        GameObject& flash = flow::box(world, slot, "Flash", {0, 0}, {200, 200});
        flash.addComponent<platform::Image>(Color::white().withAlpha(0.8f));
        flash.addComponent<platform::TweenAnimation>([](GameObject& o) {
            auto* img = o.getComponent<platform::Image>();
            // The fade ends at 0, so the starting alpha is put back whenever the tween is built;
            // without this a repeated flash would fade from 0 to 0 and stay invisible.
            img->setAlpha(0.8f);
            return platform::Tweens::fade(*img, 0, 0.6);
        });
        wall.effect = &flash.addComponent<TweenPlayer>();
        // Walls, wall images, number buttons and number images are each appended once per pass, so
        // the same index means the same slot in all four lists.
        m.walls.push_back(&slot.addComponent<platform::Button>());
        museum.wallImages.push_back(&wall);

        GameObject& number = flow::box(world, root, "Number" + std::to_string(i), {x, 110}, {70, 70});
        auto& numberImg = flow::panel(number, kInk, true);
        // The qualified name selects the function in scene that returns a picture. The helper in
        // this file would add a second Image to an object whose panel already is one.
        numberImg.setPicture(scene::picture(world, "ui/button_round", kInk));
        flow::label(world, number, "Label", std::to_string(i + 1), {0, 2}, {70, 70}, 34, Color::white());
        m.numbers.push_back(&number.addComponent<platform::Button>());
        museum.numbers.push_back(&numberImg);
    }

    // --- Visitors ---
    GameObject& visitors = flow::box(world, root, "Visitors", {0, -300}, {750, 300});
    museum.visiterRoot = &visitors;
    // Static because the museum keeps only the address: the template has to outlive this call and
    // every visitor made from it.
    static const platform::Template kVisiter = visiterTemplate();
    museum.visiterTemplate = &kVisiter;

    // --- Coins ---
    GameObject& coinLabel = flow::box(world, root, "CoinCounter", {230, 590}, {220, 60});
    GameObject& coinIcon = flow::box(world, root, "CoinIcon", {90, 590}, {56, 56});
    picture(world, coinIcon, kCoinPicture, kGold);
    coinLabel.addComponent<platform::Text>("0", 40).setColor(kInk);
    // The coin system and the museum share this one counter, so both work on the same label.
    m.coins->coinCounter = &attachCoinCounter(coinLabel);
    museum.coinCounter = m.coins->coinCounter;
    m.coins->coinEffect = &makeCoinEffect(world, root, {0, 0, -1}, {3.8f, 9.8f, -1});

    // --- Picker ---

    GameObject& panel = world.createObject("Panel", &root);
    // Anchored to the bottom edge by its own top edge, the drawer hangs just below the view and is
    // out of sight at first. Raising it by its height of 300 brings it fully in.
    panel.rect().setAnchors({0.5f, 0});
    panel.rect().pivot = {0.5f, 1};
    panel.rect().sizeDelta = {750, 300};
    flow::pictured(world, flow::panel(panel, Color::white(), true), "ui/banner"); // a drawer with a rounded top
    museum.panel = &panel;
    GameObject& viewport = flow::box(world, panel, "Viewport", {0, 0}, {730, 260});
    flow::panel(viewport, kPaper.withAlpha(0), true); // a drag or the wheel anywhere in the strip scrolls it
    GameObject& content = world.createObject("Content", &viewport);
    // Pinned by its left edge, so the strip grows to the right as entries are added and the first
    // one stays at the start.
    content.rect().setAnchors({0, 0.5f});
    content.rect().pivot = {0, 0.5f};
    // One row that extends by columns. Entries are 150 wide with gaps of 12, so a new one begins
    // every 162 units; the 730-wide viewport holds four whole entries and part of a fifth, a hint
    // that the strip scrolls.
    auto& grid = content.addComponent<platform::GridLayout>(kEntrySize, 1, platform::GridLayout::Fill::ColumnsFirst);
    grid.setSpacing({12, 0});
    grid.setFitContent(true);
    auto& scroll = viewport.addComponent<platform::ScrollView>();
    scroll.setViewport(&viewport);
    scroll.setContent(&content);
    scroll.setHorizontal(true);
    scroll.setVertical(false);
    museum.content = &content;
    museum.scrollRect = &scroll;
    static const platform::Template kEntry = entryTemplate();
    museum.itemTemplate = &kEntry;

    // Shares its place and size with the close button below, so only one of the two should be
    // active at a time; the museum gets both objects to switch them.
    m.homeButton = &flow::captionButton(world, root, "Home", flow::say("作品を飾る", "Artworks"), {-200, -590},
                                        {300, 100}, kTeal);
    m.closeButton = &flow::captionButton(world, root, "Close", flow::say("閉じる", "Close"), {-200, -590},
                                         {300, 100}, kInkSoft);
    museum.panelButtonHome = &m.homeButton->gameObject();
    museum.panelButtonClose = &m.closeButton->gameObject();
    // All three buttons call the same method, so ClickButton has to work out for itself whether to
    // open or close. The captured reference names the component on the root, not a local, and
    // stays valid after this function returns.
    m.homeButton->onClick().addPersistentListener([&museum] { museum.ClickButton(); });
    m.closeButton->onClick().addPersistentListener([&museum] { museum.ClickButton(); });
    m.closeArea->onClick().addPersistentListener([&museum] { museum.ClickButton(); });
    // Gets no listener here. Like the wall and number buttons, it goes back in the scene struct
    // for the caller to connect.
    m.playButton = &flow::captionButton(world, root, "Play", flow::say("パズルへ", "Puzzles"), {200, -590},
                                        {300, 100}, kCoral);

    // As a child of the home button the badge vanishes with it. It reaches 14 units past the
    // button's upper right corner (140 + 24 against 150, 40 + 24 against 50) and lets taps through
    // to the button.
    GameObject& badge = flow::box(world, *museum.panelButtonHome, "Badge", {140, 40}, {48, 48});
    picture(world, badge, "ui/badge", kCoral);
    badge.addComponent<MuseumBuyBadge>();
    museum.badge = &badge;

    // --- The daily dialog's sparkle (the game puts it with the pop-ups) ---
    platform::ParticleSettings sparkle;
    sparkle.burst = 60;
    sparkle.color = kGold;
    sparkle.picture = art(world, kCoinPicture, kGold);
    sparkle.size = 36;
    // Created without the museum as its parent, so hiding the museum does not hide the sparkle.
    GameObject& psObj = world.createObject("MuseumParticles");
    psObj.rect().sizeDelta = {10, 10};
    psObj.rect().anchoredPosition = {0, 200};
    museum.ps = &psObj.addComponent<platform::ParticleEffect>(sparkle);

    // --- Daily bonus pop-up ---
    static const auto kLine = std::make_shared<platform::Template>(bonusLineTemplate());
    // Popups are registered per world, so each world needs this call even though the line template
    // is shared. The dialog is only made known here, not opened.
    platform::PopupManager::of(world).registerTemplate(dailyRewardTemplate(kLine));
    return m;
}

} // namespace scene
