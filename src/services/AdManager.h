// The game's one component that talks to the ad network: it keeps the bottom banner
// loaded and shown or hidden on request, shows an interstitial between levels no
// more often than the remote "interstitial_interval", and runs the rewarded-video
// handshake (a purpose and a callback are registered, and the callback runs only
// once the video has earned its reward and closed). It counts what the player
// watched in the save record and reports milestones, the ad score and paid
// impressions. One instance, reached through `instance`.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ApplicationPause.h"
#include "platform/services/AdMediation.h"
#include "services/GetUserRewardDelegate.h"
#include "services/UserReward.h"

#include <functional>

namespace platform {
class Button;
}

class AdManager : public platform::Component,
                  public platform::AdMediationListener,
                  public platform::ApplicationPauseHandler {
  public:
    static AdManager* instance;

    // --- Set in the game's data ---
    platform::GameObject* mouseHider = nullptr;   // blocks input while DelayedCall waits
    platform::GameObject* bannerBG = nullptr;     // the backdrop behind the banner

    // --- State ---
    UserReward _userReward = UserReward::None;    // the pending video's purpose
    GetUserRewardDelegate _onUserReward;          // the pending callback
    double pastAdShownTime = 0;                   // game time the last full-screen ad ended (or Init ran)
    bool initialized = false;
    bool isHidingBanner = false;                  // the last banner request was "hide"
    bool bannerLoaded = false;
    bool getReworded = false;                     // the current video has earned its reward
    double pastLoadedTime = -100;                 // fixed-step time of the last interstitial load request

    AdManager();
    ~AdManager() override;

    // --- Set-up ---
    // Initialises the network with the app key (a setting) and the three ad units,
    // subscribes the handlers (once, however often Init runs), sizes the banner
    // backdrop, loads a banner and an interstitial.
    void Init();
    void onApplicationPause(bool paused) override;   // pause and resume reach the network once initialised

    // --- Banner ---
    void LoadBanner();
    void DisplayBanner();
    void HideBanner();

    // --- Interstitial ---
    void LoadInterstitial();                      // at most one request per 5 s of fixed time
    bool IsInterstitialReady();
    // Shows one when more than the remote interval has passed since the last full-screen ad.
    void ShowIntervalInterstitial();
    void ReetPastAdShowTime();                    // the interval starts again now

    // --- Rewarded video ---
    bool IsRewardedVideoAvailable();
    void SetUserReward(UserReward userReward, GetUserRewardDelegate callback);
    void ShowRewardedVideo();                     // after SetUserReward
    // One more chance for a video: waits 3 s behind mouseHider when none is ready,
    // then plays one for `onSucceeded`, or opens the no-video pop-up and calls `onFailed`.
    platform::Routine DelayedCall(platform::Button* button, std::function<void()> onSucceeded,
                                  std::function<void()> onFailed);
    void callbackUserReward();
    void updateAdScore();

    // --- Network events ---
    void onBannerLoaded() override;
    void onBannerLoadFailed(const platform::AdError& error) override;
    void onInterstitialLoadFailed(const platform::AdError& error) override;
    void onInterstitialShowFailed(const platform::AdError& error) override;
    void onInterstitialClosed() override;
    void onRewardedVideoStarted() override;
    void onRewardedVideoRewarded(const platform::AdPlacement& placement) override;
    void onRewardedVideoClosed() override;
    void onRewardedVideoShowFailed(const platform::AdError& error) override;
    void onImpressionSuccess(const platform::ImpressionData* data) override;

  private:
    void setMouseHider(bool shown);
    platform::AdMediationService* subscribedTo_ = nullptr;
};
