// The ad mediation service: a bottom banner, interstitials, rewarded videos and
// paid-impression reports. Events reach listeners on the main thread; a service may
// answer inside the call that caused the event.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

struct AdError {
    int code = 0;
    std::string message;
};

struct AdPlacement {
    std::string name = "DefaultRewardedVideo";
    std::string rewardName = "Virtual Item";
    int rewardAmount = 1;
};

// What the service reports about one paid impression.
struct ImpressionData {
    std::string adNetwork;          // the network that served the ad
    std::string adUnit;             // "rewarded_video", "interstitial", "banner"
    std::string instanceName;       // the network's instance of the unit
    std::optional<double> revenue;  // USD; absent when the network did not report it
};

enum class BannerSize { Adaptive };
enum class BannerPosition { Bottom, Top };

// Override the events you care about; the others do nothing.
class AdMediationListener {
  public:
    virtual ~AdMediationListener() = default;
    // --- Banner ---
    virtual void onBannerLoaded() {}
    virtual void onBannerLoadFailed(const AdError&) {}
    virtual void onBannerClicked() {}
    virtual void onBannerPresented() {}
    virtual void onBannerDismissed() {}
    virtual void onBannerLeftApplication() {}
    // --- Interstitial ---
    virtual void onInterstitialReady() {}
    virtual void onInterstitialLoadFailed(const AdError&) {}
    virtual void onInterstitialOpened() {}
    virtual void onInterstitialClosed() {}
    virtual void onInterstitialShowSucceeded() {}
    virtual void onInterstitialShowFailed(const AdError&) {}
    virtual void onInterstitialClicked() {}
    // --- Rewarded video ---
    virtual void onRewardedVideoOpened() {}
    virtual void onRewardedVideoClosed() {}
    virtual void onRewardedVideoStarted() {}
    virtual void onRewardedVideoEnded() {}
    virtual void onRewardedVideoRewarded(const AdPlacement&) {}
    virtual void onRewardedVideoShowFailed(const AdError&) {}
    virtual void onRewardedVideoClicked(const AdPlacement&) {}
    virtual void onRewardedVideoAvailabilityChanged(bool) {}
    // --- Paid impressions (data is null when the network sent none) ---
    virtual void onImpressionSuccess(const ImpressionData*) {}
};

class AdMediationService {
  public:
    virtual ~AdMediationService() = default;

    // --- Set-up ---
    virtual void setAdaptersDebug(bool on) = 0;
    virtual void shouldTrackNetworkState(bool on) = 0;
    virtual void setConsent(bool consent) = 0;
    virtual void init(std::string_view appKey, std::span<const std::string> adUnits) = 0;
    virtual void validateIntegration() = 0;                 // writes a diagnostic report to the log
    virtual void addListener(AdMediationListener* listener) = 0;    // adding one twice keeps one
    virtual void removeListener(AdMediationListener* listener) = 0;
    virtual void onApplicationPause(bool paused) = 0;
    virtual std::string platformName() const = 0;           // the "ad_platform" of impression reports

    // --- Banner ---
    virtual void loadBanner(BannerSize size, BannerPosition position) = 0;
    virtual void displayBanner() = 0;
    virtual void hideBanner() = 0;

    // --- Interstitial ---
    virtual void loadInterstitial() = 0;
    virtual bool isInterstitialReady() = 0;
    virtual void showInterstitial() = 0;

    // --- Rewarded video ---
    virtual bool isRewardedVideoAvailable() = 0;
    virtual void showRewardedVideo() = 0;

    // --- On screen ---
    // A rewarded video or an interstitial covers the screen: the game takes no input
    // (pointer or keys) until it closes.
    virtual bool isShowingFullScreenAd() const { return false; }
};

} // namespace platform
