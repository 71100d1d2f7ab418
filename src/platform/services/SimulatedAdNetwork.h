// The desktop's ad network: no network at all, but the full event sequence of a real
// one. Availability, failures, video length and revenue come from the settings.
// A full-screen ad plays for `videoSeconds` of the time given to update();
// SimulatedAdLayer draws it over the game (overlay() says what to draw), and its close
// button calls pressClose(). With `instant` every ad plays to its end inside the show call.
//
// Event order: rewarded video: opened, started, impression ... ended, rewarded,
// closed (a close before the end skips ended and rewarded). Interstitial: opened,
// show succeeded, impression ... closed.
#pragma once

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/services/AdMediation.h"
#include "platform/services/ServiceSettings.h"

#include <vector>

namespace platform {

class SimulatedAdNetwork : public AdMediationService {
  public:
    enum class Playing { Nothing, Interstitial, RewardedVideo };
    struct Overlay {
        Playing playing = Playing::Nothing;
        double remainingSeconds = 0;   // the countdown; 0 once the ad has run its length
        bool closable = true;          // the close button is shown
    };

    SimulatedAdNetwork(Log& log, AdSimulationSettings settings);

    void setAdaptersDebug(bool on) override { adaptersDebug_ = on; }
    void shouldTrackNetworkState(bool on) override { trackNetwork_ = on; }
    void setConsent(bool consent) override { consent_ = consent; }
    void init(std::string_view appKey, std::span<const std::string> adUnits) override;
    void validateIntegration() override;
    void addListener(AdMediationListener* listener) override;
    void removeListener(AdMediationListener* listener) override;
    void onApplicationPause(bool paused) override { paused_ = paused; }
    std::string platformName() const override { return "tavoro_simulated_mediation"; }

    void loadBanner(BannerSize size, BannerPosition position) override;
    void displayBanner() override { bannerShown_ = true; }
    void hideBanner() override { bannerShown_ = false; }

    void loadInterstitial() override;
    bool isInterstitialReady() override;
    void showInterstitial() override;

    bool isRewardedVideoAvailable() override;
    void showRewardedVideo() override;

    // --- Playing (the app's loop and the overlay) ---
    void update(double seconds);     // runs the countdown of the ad on screen
    void pressClose();               // the overlay's close button
    void clickBanner();              // a tap on the banner's sample advert
    Overlay overlay() const;
    bool isShowingFullScreenAd() const override { return playing_ != Playing::Nothing; }
    int adsBegun() const { return begun_; } // full-screen ads put on screen so far

    // --- State (tests, diagnostics) ---
    AdSimulationSettings& settings() { return settings_; }
    bool initialized() const { return initialized_; }
    bool consent() const { return consent_; }
    bool paused() const { return paused_; }
    bool bannerLoaded() const { return bannerLoaded_; }
    bool bannerShown() const { return bannerShown_; }
    int bannerLoadRequests() const { return bannerLoads_; }
    int interstitialLoadRequests() const { return interstitialLoads_; }
    int listenerCount() const { return int(listeners_.size()); }
    const std::vector<std::string>& adUnits() const { return units_; }

  private:
    template <class F> void emit(F&& f);
    bool answerAvailable(int& counter);
    void begin(Playing what);
    void finish(bool watchedToEnd);
    void impression(const char* unit);

    Log& log_;
    AdSimulationSettings settings_;
    std::vector<AdMediationListener*> listeners_;
    std::vector<std::string> units_;
    bool initialized_ = false, adaptersDebug_ = false, trackNetwork_ = false, consent_ = false, paused_ = false;
    bool keyGiven_ = false, keyValid_ = false;
    bool bannerLoaded_ = false, bannerShown_ = false;
    bool interstitialReady_ = false;
    bool videoAvailable_ = false;
    int bannerLoads_ = 0, interstitialLoads_ = 0;
    int videoQuestions_ = 0, interstitialAnswers_ = 0;
    Playing playing_ = Playing::Nothing;
    double elapsed_ = 0;
    bool reachedEnd_ = false;
    int begun_ = 0;
};

} // namespace platform

namespace platform {

// Runs the installed simulated network's countdown on the world's clock, once a
// frame after routines (installDesktopServices makes it), so the app's ads play in
// game time. It looks the network up each frame, so replacing it is safe. While an
// ad is on screen it wants every frame: its countdown moves with the clock, and a
// window that sleeps once its picture stands still would stop it at one number.
// An ad put on screen during a frame has been up for none of it: the frame that ends
// a window's sleep carries the whole sleep, and the tap that woke it comes at its end.
class SimulatedAdClock : public WorldSystem {
  public:
    explicit SimulatedAdClock(World& world) : world_(world) {}
    void onLateUpdate() override;
    bool wantsFrames() const override;

  private:
    World& world_;
    int seen_ = 0; // the network's ads begun, as of the last frame
};

} // namespace platform
