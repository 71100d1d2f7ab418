// The simulated ad network on screen: what a player of a real network would see.
//   - a bottom banner holding a sample advert, marked "Ad", while the network shows one
//     and a screen that keeps room for it (a banner slot) is on screen;
//   - rewarded videos and interstitials as a full-screen layer over everything (pop-ups
//     included) with the "Ad" mark, a countdown and a close button. Its backdrop takes
//     every tap, so the game below gets no pointer input and no key while it is up:
//     the keyboard reaches only its close button (KeyFocus.h).
// The layer follows the installed SimulatedAdNetwork: it listens to the network's
// events (so it is up in the very call that opens an ad) and refreshes each frame for
// the countdown. The sample adverts are drawn by this file, not loaded.
//
//     GameObject& bannerLayer = ...;      // over the screens, under the pop-ups
//     auto& ads = SimulatedAdLayer::build(world, world.root(), bannerLayer, texts);   // last, on top
//     ads.addBannerSlot(boardBannerArea);
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Weak.h"
#include "platform/engine/World.h"
#include "platform/services/AdMediation.h"

#include <string>
#include <vector>

namespace platform {

class Button;
class Image;
class SimulatedAdNetwork;
class Text;

// The layer's words, in the player's language. "{}" stands for the seconds left.
struct SimulatedAdTexts {
    std::string adMark = "Ad";
    std::string sampleTitle = "Sample advertisement";
    std::string sampleLine = "Kumo Tea: a calm cup between puzzles";
    std::string bannerLine = "Sample ad - Kumo Tea, a calm cup";
    std::string rewardIn = "Reward in {} s";
    std::string rewardEarned = "Reward earned";
    std::string endsIn = "Ad ends in {} s";
};

class SimulatedAdLayer : public Component, public AdMediationListener {
  public:
    // Builds the layer under `parent` (stretched over it) and returns its component; the
    // banner goes under `bannerParent`. Build it after everything else, so it is drawn
    // and hit on top; it keeps itself the last child of `parent`.
    static SimulatedAdLayer& build(World& world, GameObject& parent, GameObject& bannerParent,
                                   SimulatedAdTexts texts = {});
    // A screen's room for the banner: the banner shows only while one of them is on
    // screen (with none given, wherever the network shows it).
    void addBannerSlot(GameObject& slot) { slots_.emplace_back(&slot); }

    // --- What is on screen (tests, the app) ---
    bool fullScreenUp() const;                    // a video or an interstitial covers the game
    bool bannerUp() const;
    GameObject* fullScreen() const { return fullScreen_; }
    GameObject* banner() const { return banner_; }
    Button* closeButton() const { return close_; }
    Text* countdown() const { return countdown_; }
    Text* adMark() const { return adMark_; }
    Text* bannerMark() const { return bannerMark_; }

    // Matches the objects to the network's state now.
    void refresh();

    void update() override { refresh(); }
    void onDestroy() override;

    // --- Network events: the layer goes up or down inside the call ---
    void onRewardedVideoOpened() override { refresh(); }
    void onRewardedVideoRewarded(const AdPlacement&) override { refresh(); }
    void onRewardedVideoClosed() override { refresh(); }
    void onInterstitialOpened() override { refresh(); }
    void onInterstitialClosed() override { refresh(); }
    void onBannerLoaded() override { refresh(); }

  private:
    SimulatedAdNetwork* network();
    void keepOnTop();

    SimulatedAdTexts texts_;
    GameObject* fullScreen_ = nullptr;
    GameObject* banner_ = nullptr;
    Button* close_ = nullptr;
    // The banner's advert and the close button's cross are drawn the first time they
    // show (drawing them costs more than building the rest of the game's screens).
    Image* bannerAdvert_ = nullptr;
    Image* closeImage_ = nullptr;
    Text* countdown_ = nullptr;
    Text* adMark_ = nullptr;
    Text* bannerMark_ = nullptr;
    AdMediationService* subscribedTo_ = nullptr;
    std::vector<Weak<GameObject>> slots_;
};

} // namespace platform
