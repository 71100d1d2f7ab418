/*
 * Builds the layers that lie above the game's screens and hands back pointers to them. The banner,
 * pop-up and tap-blocking objects are created under the canvas root in drawing order, and the
 * simulated ad layer is built after them so that it ends up on top. Once that layer has made its
 * pieces, a recursive walk gives them the game's pictures, and the banner slots are registered
 * last.
 */
#include "scene/AdView.h"

#include "platform/services/SimulatedAdLayer.h"
#include "platform/ui/Image.h"
#include "platform/views/PopupManager.h"
#include "scene/FlowWidgets.h"

namespace scene {

namespace {

platform::SimulatedAdTexts adTexts() {
    platform::SimulatedAdTexts t;
    t.adMark = flow::say("広告", "Ad");
    t.sampleTitle = flow::say("サンプル広告", "Sample advertisement");
    t.sampleLine = flow::say("くも茶 — パズルの合間にほっと一杯", "Kumo Tea: a calm cup between puzzles");
    t.bannerLine = flow::say("サンプル広告 くも茶 ほっと一杯", "Sample ad - Kumo Tea, a calm cup");
    t.rewardIn = flow::say("報酬まであと {} 秒", "Reward in {} s");
    t.rewardEarned = flow::say("報酬を獲得しました", "Reward earned");
    t.endsIn = flow::say("広告終了まで {} 秒", "Ad ends in {} s");
    return t;
}

// The simulated network's plain pieces wear the game's pictures: its banner the card
// strip of the banner area, its "Ad" marks small rounded tags (their colour kept).
void dressAdPieces(platform::World& world, platform::GameObject& o) {
    const std::string& name = o.name();
    // A piece that already has a picture is left alone. The banner's colour becomes white so that
    // it does not tint the strip.
    if (name == "AdBanner" || name == "AdMark")
        if (auto* img = o.getComponent<platform::Image>(); img && !img->picture()) {
            if (name == "AdBanner") img->setColor(platform::Color::white());
            flow::pictured(world, *img, name == "AdBanner" ? "ui/banner" : "ui/tag");
        }
    // The walk goes on below pieces that were dressed or skipped, so marks are found at any depth.
    for (size_t i = 0; i < o.childCount(); ++i) dressAdPieces(world, o.child(i));
}

} // namespace

AdLayers buildAdLayers(platform::World& world, std::initializer_list<platform::GameObject*> bannerSlots) {
    AdLayers layers;
    platform::GameObject& banner = world.createObject("BannerLayer", &world.root());
    banner.rect().stretch();
    platform::GameObject& popups = world.createObject("PopupLayer", &world.root());
    popups.rect().stretch();
    platform::PopupManager::of(world).setLayer(&popups);
    layers.popupLayer = &popups;

    // Clear, but it takes every tap while the ad manager waits for a video.
    platform::GameObject& hider = world.createObject("MouseHider", &world.root());
    hider.rect().stretch();
    hider.addComponent<platform::Image>(platform::Color::clear()).setRaycastTarget(true);
    hider.setActive(false);
    layers.mouseHider = &hider;

    layers.ads = &platform::SimulatedAdLayer::build(world, world.root(), banner, adTexts());
    // This must follow the build, because the banner layer was created empty. The banner's tree
    // and the ad layer's own object are walked separately.
    dressAdPieces(world, banner);
    dressAdPieces(world, layers.ads->gameObject());
    // Null slots are skipped, so a caller may pass a screen's missing banner area.
    for (platform::GameObject* slot : bannerSlots)
        if (slot) layers.ads->addBannerSlot(*slot);
    return layers;
}

} // namespace scene
