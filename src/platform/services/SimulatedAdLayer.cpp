/*
 * Puts the simulated network's state on screen as a banner and a full-screen overlay. build()
 * makes both object trees once, hidden; refresh() then reads the installed network and switches
 * them on or off, and it can run any number of times because it changes only what differs. Taps go
 * the other way, to clickBanner() and pressClose(), and the network's events bring control back to
 * refresh(). The layer keeps no ad state of its own. The pictures are painted from shapes and
 * shared through function statics.
 */
#include "platform/services/SimulatedAdLayer.h"

#include "platform/render/ArtKit.h"
#include "platform/render/Sdf.h"
#include "platform/render/ShapePainter.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace platform {

namespace {

// --- The layer's numbers (design units) ---
constexpr float kBannerHeight = 100;
constexpr Vec2 kMarkSize{96, 48};
constexpr Vec2 kCloseSize{88, 88};
// Counted from the top edge, where y grows upwards, so the row's centre lies 70 below the top.
constexpr float kTopRow = -70;            // the mark, the countdown and the close button
constexpr Vec2 kCreativeSize{560, 560};
constexpr float kCreativeY = 90;
const Color kBackdrop{0.06f, 0.07f, 0.10f, 0.97f};
const Color kMark = palette::gold;
const Color kCaption = Color::white();

// The sample advert: a tea cup steaming before hills under the sun, on a sky card.
// `units` is the picture's side in design units; drawn at 2 pixels a unit.
std::shared_ptr<const Picture> drawSampleAdvert(float units) {
    // For the full-screen advert of 560 units s is 5.6, so at(50, 50) is {280, 280}; for the
    // banner's 80 units s is 0.8. In the picture y grows downwards, unlike in the layout.
    const float s = units / 100; // the drawing is laid out on a 100 x 100 grid
    ShapePainter p(units, units, 2);
    auto at = [s](float x, float y) { return Vec2{x * s, y * s}; };
    const Color skyTop = palette::sky, skyLow = Color::hex(0xFBEFD9);
    p.fill([&](Vec2 q) { return sdf::roundBox(q, at(50, 50), at(50, 50), 8 * s); },
           [&](Vec2 q) {
               // The sky blends from top to low over the upper 70 % of the card: at 560 units k is
               // 0.5 at y = 196 and stays 1 from y = 392 down.
               const float k = std::clamp(q.y / (units * 0.7f), 0.f, 1.f);
               return Color{lerp(skyTop.r, skyLow.r, k), lerp(skyTop.g, skyLow.g, k), lerp(skyTop.b, skyLow.b, k), 1};
           });
    p.fill([&](Vec2 q) { return sdf::circle(q, at(72, 26), 11 * s); }, palette::gold);
    // The card's outline again, to clip the hills: the left one reaches from x = -30 and the right
    // one to x = 140, well past the rounded card.
    auto card = [&](Vec2 q) { return sdf::roundBox(q, at(50, 50), at(50, 50), 8 * s); };
    p.fill([&](Vec2 q) { return sdf::intersect(sdf::circle(q, at(22, 110), 52 * s), card(q)); }, palette::teal);
    p.fill([&](Vec2 q) { return sdf::intersect(sdf::circle(q, at(85, 120), 55 * s), card(q)); }, palette::tealDark);
    // the cup, its handle and saucer
    p.fill([&](Vec2 q) { return sdf::outline(sdf::circle(q, at(66, 70), 7 * s), 3 * s); }, palette::card);
    // Painted after the handle, since later fills cover earlier ones: the cup's right edge is at x
    // = 66, the centre of the ring, so only the ring's outer half shows.
    p.fill([&](Vec2 q) { return sdf::roundBox(q, at(50, 70), at(16, 12), 6 * s); }, palette::card);
    p.fill([&](Vec2 q) { return sdf::roundBox(q, at(50, 84), at(26, 3), 3 * s); }, palette::card);
    p.fill([&](Vec2 q) { return sdf::roundBox(q, at(50, 66), at(10, 2), 1 * s); }, palette::coral);
    // steam
    for (int k = 0; k < 3; ++k) {
        // Three wisps at x = 42, 50 and 58, each of two strokes that bend 3 to the right and back
        // as they rise from y = 52 to 34.
        const float x = 42 + 8 * float(k);
        p.fill([&](Vec2 q) { return sdf::segment(q, at(x, 52), at(x + 3, 42), 2.5f * s); }, palette::card.withAlpha(0.8f));
        p.fill([&](Vec2 q) { return sdf::segment(q, at(x + 3, 42), at(x, 34), 2.5f * s); }, palette::card.withAlpha(0.8f));
    }
    return std::make_shared<Picture>(p.picture("ads/sample_advert"));
}

// The close button's cross on a light disc.
std::shared_ptr<const Picture> drawCloseButton() {
    ShapePainter p(kCloseSize.x, kCloseSize.y, 2);
    const Vec2 c = kCloseSize * 0.5f;
    p.fill([&](Vec2 q) { return sdf::circle(q, c, 40); }, Color::white().withAlpha(0.92f));
    // The two strokes are united into one shape and filled once. They run 14 units each way from
    // the centre {44, 44}, so from 30 to 58.
    p.fill([&](Vec2 q) {
        return sdf::unite(sdf::segment(q, c + Vec2{-14, -14}, c + Vec2{14, 14}, 7),
                          sdf::segment(q, c + Vec2{-14, 14}, c + Vec2{14, -14}, 7));
    }, palette::ink);
    return std::make_shared<Picture>(p.picture("ads/close"));
}

// Makes a child of fixed size, placed from one anchor point of its parent. Anchor {0, 1} is the
// top left corner, so the mark at {90, -70} sits 90 in and 70 down.
GameObject& place(World& w, GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject& o = w.createObject(name, &parent);
    o.rect().setAnchors(anchor);
    o.rect().anchoredPosition = pos;
    o.rect().sizeDelta = size;
    return o;
}

// Best fit lets a long translation shrink to half the given size, so 30 may go down to 15, before
// it outgrows its box.
Text& caption(World& w, GameObject& parent, const char* name, const std::string& text, Vec2 anchor, Vec2 pos,
              Vec2 size, float fontSize, Color colour) {
    Text& t = place(w, parent, name, anchor, pos, size).addComponent<Text>(text, fontSize);
    t.setColor(colour);
    t.setAlignment(TextAlign::MiddleCenter);
    t.setBestFit(true);
    t.setBestFitRange(fontSize * 0.5f, fontSize);
    return t;
}

// The yellow "Ad" mark with its word.
Text& adMarkOn(World& w, GameObject& parent, const std::string& word, Vec2 anchor, Vec2 pos) {
    GameObject& mark = place(w, parent, "AdMark", anchor, pos, kMarkSize);
    // Not a raycast target, so the mark's image does not keep a tap from the banner or backdrop
    // behind it.
    mark.addComponent<Image>(kMark).setRaycastTarget(false);
    return caption(w, mark, "Label", word, {0.5f, 0.5f}, {0, 0}, kMarkSize, 30, palette::ink);
}

// Replaces the first "{}" only: "Reward in {} s" with 5 gives "Reward in 5 s". A pattern without
// one comes back unchanged.
std::string withSeconds(const std::string& pattern, int seconds) {
    std::string s = pattern;
    if (auto at = s.find("{}"); at != std::string::npos) s.replace(at, 2, std::to_string(seconds));
    return s;
}

} // namespace

SimulatedAdLayer& SimulatedAdLayer::build(World& world, GameObject& parent, GameObject& bannerParent,
                                          SimulatedAdTexts texts) {
    GameObject& root = world.createObject("AdLayer", &parent);
    root.rect().stretch();
    auto& layer = root.addComponent<SimulatedAdLayer>();
    layer.texts_ = std::move(texts);
    // Read the words through the member from here on; the parameter has been moved from.
    const SimulatedAdTexts& t = layer.texts_;

    // --- Banner: the sample advert across the bottom; a tap is a banner click ---
    GameObject& banner = world.createObject("AdBanner", &bannerParent);
    // Anchored along the whole bottom edge: a width delta of 0 means as wide as the parent, and
    // the pivot at the bottom makes the 100 units of height grow upwards.
    banner.rect().anchorMin = {0, 0};
    banner.rect().anchorMax = {1, 0};
    banner.rect().pivot = {0.5f, 0};
    banner.rect().sizeDelta = {0, kBannerHeight};
    auto& bannerBack = banner.addComponent<Image>(palette::card);
    bannerBack.setRaycastTarget(true);
    layer.bannerMark_ = &adMarkOn(world, banner, t.adMark, {0, 0.5f}, {64, 0});
    // The centres set the row: the mark spans x = 16 to 112 and the advert 120 to 200. Its image
    // stays without a picture until refresh() first shows the banner.
    GameObject& thumb = place(world, banner, "Advert", {0, 0.5f}, {160, 0}, {80, 80});
    layer.bannerAdvert_ = &thumb.addComponent<Image>();
    caption(world, banner, "Line", t.bannerLine, {0, 0.5f}, {440, 0}, {500, 70}, 30, palette::ink);
    auto& bannerButton = banner.addComponent<Button>();
    bannerButton.setTargetGraphic(&bannerBack);
    // The listener holds the layer by reference, so the layer has to live as long as the banner
    // can be tapped. With another ad back end installed network() is null and the tap does
    // nothing.
    bannerButton.onClick().addPersistentListener([&layer] {
        if (auto* n = layer.network()) n->clickBanner();
    });
    banner.setActive(false);
    layer.banner_ = &banner;

    // --- Full screen: a backdrop that takes every tap, the advert, mark, countdown, close ---
    GameObject& full = world.createObject("AdFullScreen", &root);
    full.rect().stretch();
    full.addComponent<Image>(kBackdrop).setRaycastTarget(true);
    layer.adMark_ = &adMarkOn(world, full, t.adMark, {0, 1}, {90, kTopRow});
    layer.countdown_ = &caption(world, full, "Countdown", "", {0.5f, 1}, {0, kTopRow}, {420, 60}, 34, kCaption);
    GameObject& creative = place(world, full, "Advert", {0.5f, 0.5f}, {0, kCreativeY}, kCreativeSize);
    // Taps on the advert fall through to the backdrop, which swallows them; the close button is
    // the only control here. refresh() finds this object by the name "Advert", so keep the two in
    // step.
    creative.addComponent<Image>().setRaycastTarget(false);
    // Hung from the advert's lower edge: 90 - 280 = -190, so the title is centred at -240 and the
    // line below it at -300.
    caption(world, full, "Title", t.sampleTitle, {0.5f, 0.5f}, {0, kCreativeY - kCreativeSize.y / 2 - 50},
            {600, 60}, 40, kCaption);
    caption(world, full, "Line", t.sampleLine, {0.5f, 0.5f}, {0, kCreativeY - kCreativeSize.y / 2 - 110},
            {640, 50}, 30, kCaption.withAlpha(0.8f));
    GameObject& close = place(world, full, "CloseButton", {1, 1}, {-70, kTopRow}, kCloseSize);
    auto& closeImage = close.addComponent<Image>();
    closeImage.setRaycastTarget(true);
    layer.closeImage_ = &closeImage;
    layer.close_ = &close.addComponent<Button>();
    layer.close_->setTargetGraphic(&closeImage);
    layer.close_->onClick().addPersistentListener([&layer] {
        if (auto* n = layer.network()) n->pressClose();
        // The network's closed event has refreshed the layer already; this call also covers a
        // network that is no longer there.
        layer.refresh();
    });
    full.setActive(false);
    layer.fullScreen_ = &full;

    // Needs banner_ and fullScreen_ set, or it returns at once. It also subscribes to the network,
    // so an ad already playing shows right away.
    layer.refresh();
    return layer;
}

// Finds the network and subscribes to it in one step. Returns null when no ad service is installed
// or it is of another type.
SimulatedAdNetwork* SimulatedAdLayer::network() {
    // looked up each time: tests replace the network, and adding a listener twice keeps one
    auto* simulated = dynamic_cast<SimulatedAdNetwork*>(Services::installedAds());
    if (simulated) simulated->addListener(this);
    subscribedTo_ = simulated;
    return simulated;
}

void SimulatedAdLayer::onDestroy() {
    // Compared before it is used: after a replacement or a reset the remembered pointer may refer
    // to a destroyed network, and then it must not be followed.
    if (subscribedTo_ && Services::installedAds() == subscribedTo_) subscribedTo_->removeListener(this);
    subscribedTo_ = nullptr;
}

bool SimulatedAdLayer::fullScreenUp() const { return fullScreen_ && fullScreen_->activeInHierarchy(); }

bool SimulatedAdLayer::bannerUp() const { return banner_ && banner_->activeInHierarchy(); }

void SimulatedAdLayer::keepOnTop() {
    // pop-ups and effects made after the layer would otherwise be drawn (and hit) over it
    GameObject* parent = gameObject().parent();
    // Moves only when something else has become last, so a frame with nothing new leaves the order
    // alone.
    if (parent && gameObject().siblingIndex() != int(parent->childCount()) - 1) gameObject().setAsLastSibling();
}

void SimulatedAdLayer::refresh() {
    if (!fullScreen_ || !banner_) return;
    SimulatedAdNetwork* net = network();
    // Without a network the default overlay says Nothing, which takes a full-screen ad down.
    const SimulatedAdNetwork::Overlay o = net ? net->overlay() : SimulatedAdNetwork::Overlay{};
    const bool full = o.playing != SimulatedAdNetwork::Playing::Nothing;
    if (full) {
        keepOnTop();
        auto* advert = fullScreen_->find("Advert");
        if (auto* image = advert ? advert->getComponent<Image>() : nullptr; image && !image->picture()) {
            static const std::shared_ptr<const Picture> big = drawSampleAdvert(kCreativeSize.x);
            image->setPicture(big);
        }
        if (closeImage_ && !closeImage_->picture()) {
            static const std::shared_ptr<const Picture> cross = drawCloseButton();
            closeImage_->setPicture(cross);
        }
        // Rounds up, so 4.2 shows 5 and 0 appears only at the end. The small offset keeps a
        // remainder such as 5.0000000001 from showing 6.
        const int seconds = int(std::ceil(o.remainingSeconds - 1e-6));
        const bool video = o.playing == SimulatedAdNetwork::Playing::RewardedVideo;
        // At 0 a video says the reward is earned, while an interstitial's line goes empty. This
        // text stays up if the ad waits for the close button.
        std::string line = video ? (seconds > 0 ? withSeconds(texts_.rewardIn, seconds) : texts_.rewardEarned)
                                 : (seconds > 0 ? withSeconds(texts_.endsIn, seconds) : std::string());
        // Runs every frame, but the text is set only when the whole second changes.
        if (countdown_->text() != line) countdown_->setText(line);
    }
    if (fullScreen_->activeSelf() != full) fullScreen_->setActive(full);
    // With no slots given there is room everywhere. A slot that yields null counts as no room but
    // stays in the list, so losing every slot hides the banner.
    bool room = slots_.empty();
    for (auto& slot : slots_)
        room |= slot.get() && slot->activeInHierarchy();
    // displayBanner() and hideBanner() send no event, so their effect shows at the next refresh.
    const bool bannerShown = !full && room && net && net->bannerLoaded() && net->bannerShown();
    if (bannerShown && bannerAdvert_ && !bannerAdvert_->picture()) {
        static const std::shared_ptr<const Picture> small = drawSampleAdvert(80);
        bannerAdvert_->setPicture(small);
    }
    if (banner_->activeSelf() != bannerShown) banner_->setActive(bannerShown);
}

} // namespace platform
