/*
 * Drives banner, interstitial and rewarded ads through the installed ad network and reports the
 * results to analytics. Init must run first: it starts the network, subscribes this object as
 * listener and requests the first banner and interstitial. After that the network's callbacks
 * carry the work, setting flags, requesting new loads and updating the counters in the save
 * record. A reward is prepared before its video is shown, marked when earned and paid out when the
 * video closes. Closed interstitials and earned rewards both feed one score kept in the save
 * record.
 */
#include "services/AdManager.h"

#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "save/TavoroSaveManager.h"
#include "services/AdRules.h"
#include "services/AnalyticsManager.h"
#include "services/ServicesGameLink.h"

#include <array>

using platform::Services;

AdManager* AdManager::instance = nullptr;

namespace {
// Initialising this constant registers the hook before any manager exists; the returned true only
// gives it a value. The hook drops the static pointer on a world reset, so it can't outlive the
// world's objects.
const bool kResetHook = [] {
    platform::World::addResetHook("AdManager", [] { AdManager::instance = nullptr; });
    return true;
}();

// The milestone rules return an empty string when a count reaches no milestone, and then no event
// is sent.
void sendIfAny(const std::string& event) {
    if (!event.empty()) AnalyticsManager::SendLog(event);
}
} // namespace

AdManager::AdManager() {
    (void)kResetHook;
    instance = this;
}

AdManager::~AdManager() {
    // the network may have been replaced (or dropped) since Init: only unsubscribe from the one we joined
    if (subscribedTo_ && Services::installedAds() == subscribedTo_) subscribedTo_->removeListener(this);
    // A newer manager may already have taken over the pointer, and destroying the older one must
    // leave it in place.
    if (instance == this) instance = nullptr;
}

void AdManager::Init() {
    auto& ads = Services::ads();
    world().log().info("AdManager Init");
    // Interstitial waiting time counts from here, so start-up itself counts as the last ad shown.
    pastAdShownTime = world().time();
    ads.setAdaptersDebug(true);
    ads.shouldTrackNetworkState(true);
    ads.setConsent(true);
    static const std::array<std::string, 3> units{"rewardedvideo", "interstitial", "banner"};
    ads.init(Services::settings().adAppKey, units);
    ads.validateIntegration();
    // Init runs again after the tracking prompt: the handlers must not be subscribed twice
    if (subscribedTo_ != &ads) {
        ads.addListener(this);
        subscribedTo_ = &ads;
    }
    if (bannerBG) {
        const platform::Vec2 canvas = platform::ScreenInfo::canvas; // not the window
        bannerBG->rect().sizeDelta.y = bannerBackdropHeight(canvas.x, canvas.y);
    }
    LoadBanner();
    LoadInterstitial();
    setMouseHider(false);
    initialized = true;
}

void AdManager::onApplicationPause(bool paused) {
    // Pauses that arrive before Init are dropped, as the network has not been started yet.
    if (initialized) Services::ads().onApplicationPause(paused);
}

void AdManager::setMouseHider(bool shown) {
    if (mouseHider) mouseHider->setActive(shown);
}

// --- Banner ---

void AdManager::LoadBanner() {
    Services::ads().loadBanner(platform::BannerSize::Adaptive, platform::BannerPosition::Bottom);
}

void AdManager::DisplayBanner() {
    if (!bannerLoaded) LoadBanner();
    // Recorded even while the banner is still loading, because onBannerLoaded reads it to choose
    // between showing and hiding.
    isHidingBanner = false;
    Services::ads().displayBanner();
}

void AdManager::HideBanner() {
    isHidingBanner = true;
    Services::ads().hideBanner();
}

void AdManager::onBannerLoaded() {
    // Must be set before DisplayBanner runs below, which would otherwise request another load.
    bannerLoaded = true;
    // a load that completes honours the last show or hide request
    if (isHidingBanner) HideBanner();
    else DisplayBanner();
}

void AdManager::onBannerLoadFailed(const platform::AdError&) {
    bannerLoaded = false;
    // one retry at a time: every screen asks for the banner, and each of those failed
    // loads would otherwise start a retry chain of its own that never ends offline
    if (!isInvoking(&AdManager::LoadBanner)) invoke(&AdManager::LoadBanner, 5.0);
}

// --- Interstitial ---

void AdManager::LoadInterstitial() {
    double fixedTime = world().fixedTime();
    if (!interstitialLoadAllowed(fixedTime, pastLoadedTime)) return;
    // Stamped only when a request really goes out, so refused calls don't push the next permitted
    // one further back. The failure handlers come through here too and are held to the same limit.
    pastLoadedTime = fixedTime;
    Services::ads().loadInterstitial();
}

bool AdManager::IsInterstitialReady() { return Services::ads().isInterstitialReady(); }

void AdManager::ShowIntervalInterstitial() {
    auto remote = AnalyticsManager::GetRemoteValue("interstitial_interval");
    // the defaults reach the service asynchronously: until they do, the interval is 60 s
    double interval = remote.source() == platform::RemoteValueSource::Static ? 60.0 : remote.doubleValue();
    // With a stamp of 500 and a clock restarted at 3, the stamp becomes 3, so the wait runs from 3
    // instead of lasting until the clock passes 500 again.
    double now = world().time();
    // a clock that went back (a new world, a reset) must not hold ads back for ever
    if (now < pastAdShownTime) pastAdShownTime = now;
    if (interstitialIntervalPassed(now, pastAdShownTime, interval)) Services::ads().showInterstitial();
}

void AdManager::ReetPastAdShowTime() { pastAdShownTime = world().time(); }

void AdManager::onInterstitialLoadFailed(const platform::AdError&) { LoadInterstitial(); }

void AdManager::onInterstitialShowFailed(const platform::AdError&) { LoadInterstitial(); }

void AdManager::onInterstitialClosed() {
    auto& record = TavoroSaveManager::SaveData();
    // Counted on closing, and before the milestone, user property and score below, which all read
    // the new count.
    record.count_inter_watch += 1;
    TavoroSaveManager::Save();
    sendIfAny(interWatchedMilestone(record.count_inter_watch));
    AnalyticsManager::SetUserProperty("ad_score_inter", std::to_string(record.count_inter_watch));
    AnalyticsManager::SendLog("ad_score_inter");
    AnalyticsManager::SendLog("ad_score");
    updateAdScore();
    pastAdShownTime = world().time();
    LoadInterstitial();
}

// --- Rewarded video ---

bool AdManager::IsRewardedVideoAvailable() { return Services::ads().isRewardedVideoAvailable(); }

void AdManager::SetUserReward(UserReward userReward, GetUserRewardDelegate callback) {
    // Clears the mark left by an earlier video, so closing the next one without a reward pays
    // nothing.
    getReworded = false;
    _userReward = userReward;
    _onUserReward = std::move(callback);
}

void AdManager::ShowRewardedVideo() { Services::ads().showRewardedVideo(); }

void AdManager::onRewardedVideoStarted() {
    auto& record = TavoroSaveManager::SaveData();
    record.count_reward_tap += 1;
    TavoroSaveManager::Save();
    sendIfAny(rewardTappedMilestone(record.count_reward_tap));
}

void AdManager::onRewardedVideoRewarded(const platform::AdPlacement&) {
    // Only marks the reward as earned; the callback waits for onRewardedVideoClosed.
    getReworded = true;
    auto& record = TavoroSaveManager::SaveData();
    record.count_reward_watch += 1;
    TavoroSaveManager::Save();
    sendIfAny(rewardWatchedMilestone(record.count_reward_watch));
    AnalyticsManager::SendLog("ad_score_reward");
    // a rewarded video weighs two score points
    AnalyticsManager::SendLog("ad_score");
    AnalyticsManager::SendLog("ad_score");
    AnalyticsManager::SetUserProperty("ad_score_reward", std::to_string(record.count_reward_watch));
    updateAdScore();
}

void AdManager::onRewardedVideoClosed() {
    // closed before its reward: nothing, and the callback stays until the next SetUserReward
    if (!getReworded) return;
    // A watched rewarded video also restarts the wait for the next interstitial.
    pastAdShownTime = world().time();
    callbackUserReward();
}

void AdManager::onRewardedVideoShowFailed(const platform::AdError&) {
    // With no reward pending, callbackUserReward returns early, so the stored callback is not run.
    _userReward = UserReward::None;
    getReworded = false;
}

void AdManager::callbackUserReward() {
    if (_userReward == UserReward::None) return;
    // Moved out and the fields cleared before the call, so the callback can itself prepare a new
    // reward without having it wiped afterwards, and a second close can't pay twice.
    GetUserRewardDelegate callback = std::move(_onUserReward);
    _userReward = UserReward::None;
    _onUserReward = nullptr;
    if (callback) callback(UserReward::None);
}

platform::Routine AdManager::DelayedCall(platform::Button* button, std::function<void()> onSucceeded,
                                         std::function<void()> onFailed) {
    setMouseHider(false);
    if (button) button->setInteractable(false);
    if (!IsRewardedVideoAvailable()) {
        // The hider covers the screen only during this single three-second wait, which gives a
        // video time to arrive before availability is checked again.
        setMouseHider(true);
        co_await platform::WaitSeconds{3};
    }
    setMouseHider(false);
    if (IsRewardedVideoAvailable()) {
        // Has to come before ShowRewardedVideo, since it resets the earned mark and stores what
        // the close will run.
        SetUserReward(UserReward::GetFreeMuseum, [onSucceeded](UserReward) {
            if (onSucceeded) onSucceeded();
        });
        ShowRewardedVideo();
    } else {
        ServicesGameLink::showNoVideo();
        if (onFailed) onFailed();
    }
    if (button) button->setInteractable(true);
}

// --- Ad score and impressions ---

void AdManager::updateAdScore() {
    auto& record = TavoroSaveManager::SaveData();
    // Read before the new score is stored: the thresholds between the two are logged, and saving
    // the new score keeps the next call from logging them again.
    int oldScore = record.ad_score;
    int newScore = adScore(record.count_inter_watch, record.count_reward_watch);
    AnalyticsManager::SetUserProperty("ad_score", std::to_string(newScore));
    for (int n : adScoreThresholdsCrossed(oldScore, newScore)) AnalyticsManager::SendLog("ad_score_" + std::to_string(n));
    record.ad_score = newScore;
    TavoroSaveManager::Save();
}

void AdManager::onImpressionSuccess(const platform::ImpressionData* data) {
    // Impressions without a revenue figure are not reported, as the event's value is read from it.
    if (!data || !data->revenue) return;
    platform::AnalyticsParameter params[] = {
        {"ad_platform", Services::ads().platformName()},
        {"ad_source", data->adNetwork},
        {"ad_unit_name", data->adUnit},
        {"ad_format", data->instanceName},
        {"currency", std::string("USD")},
        {"value", *data->revenue},
    };
    AnalyticsManager::SendEvent("ad_impression", params);
}
