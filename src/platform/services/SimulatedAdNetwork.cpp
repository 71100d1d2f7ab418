/*
 * Imitates an ad network by answering each request at once from its settings and telling the
 * listeners. A load sets a flag, a show uses it up and enters begin(), update() counts the time,
 * and finish() ends the ad. playing_ ties these together: at most one full-screen ad runs, and
 * state is changed before the event about it, because handlers read it back or call in again.
 * init() has to come first, or loads and shows fail. SimulatedAdClock, at the end, feeds update()
 * from the world's clock.
 */
#include "platform/services/SimulatedAdNetwork.h"

#include "platform/services/Services.h"

#include <algorithm>

namespace platform {

// The log is kept by reference and must outlive the network; the settings are the network's own
// copy.
SimulatedAdNetwork::SimulatedAdNetwork(Log& log, AdSimulationSettings settings)
    : log_(log), settings_(settings) {}

template <class F> void SimulatedAdNetwork::emit(F&& f) {
    // a copy: a handler may add or remove listeners
    auto listeners = listeners_;
    // The second look-up skips a listener that an earlier handler removed during this event. One
    // added meanwhile is not in the copy and hears from the next event on.
    for (auto* l : listeners)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) f(*l);
}

// Stores only whether the key was given and well-formed, not the key. A bad key still initializes
// the network; it shows up just in the integration report.
void SimulatedAdNetwork::init(std::string_view appKey, std::span<const std::string> adUnits) {
    keyGiven_ = !appKey.empty();
    keyValid_ = isValidAdAppKey(appKey);
    units_.assign(adUnits.begin(), adUnits.end());
    initialized_ = true;
}

void SimulatedAdNetwork::validateIntegration() {
    // the report says whether a key was given and is well-formed, never the key
    log_.info("--------------- Ad integration check ---------------");
    log_.info(std::string("app key: ") + (!keyGiven_ ? "MISSING" : keyValid_ ? "VALID" : "MALFORMED"));
    std::string units;
    for (auto& u : units_) units += (units.empty() ? "" : ", ") + u;
    log_.info("ad units: " + (units.empty() ? std::string("none") : units));
    log_.info("adapter simulated: VERIFIED");
    log_.info(std::string("consent: ") + (consent_ ? "given" : "not given"));
    log_.info("----------------------------------------------------");
}

void SimulatedAdNetwork::addListener(AdMediationListener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void SimulatedAdNetwork::removeListener(AdMediationListener* listener) {
    std::erase(listeners_, listener);
}

// FailToShow answers yes here, so that the failure comes later, in the show call.
bool SimulatedAdNetwork::answerAvailable(int& counter) {
    switch (settings_.availability) {
    case AdAvailability::Always:
    case AdAvailability::FailToShow: return true;
    case AdAvailability::Never: return false;
    // With everyNth = 3 the answers run no, no, yes. The max keeps a setting of 0 from dividing by
    // zero.
    case AdAvailability::EveryNth: return ++counter % std::max(1, settings_.everyNth) == 0;
    }
    return false;
}

void SimulatedAdNetwork::loadBanner(BannerSize, BannerPosition) {
    ++bannerLoads_;
    if (!initialized_ || settings_.bannerFails) {
        bannerLoaded_ = false;
        emit([](AdMediationListener& l) { l.onBannerLoadFailed({510, "no banner fill"}); });
        return;
    }
    // Set before the event, since the ad layer reads bannerLoaded() inside its handler.
    bannerLoaded_ = true;
    emit([](AdMediationListener& l) { l.onBannerLoaded(); });
}

void SimulatedAdNetwork::loadInterstitial() {
    ++interstitialLoads_;
    // Before init() the availability question is not asked, so such a load does not advance the
    // every-nth count.
    if (!initialized_ || !answerAvailable(interstitialAnswers_)) {
        interstitialReady_ = false;
        emit([](AdMediationListener& l) { l.onInterstitialLoadFailed({509, "no interstitial fill"}); });
        return;
    }
    interstitialReady_ = true;
    emit([](AdMediationListener& l) { l.onInterstitialReady(); });
}

// An interstitial loaded while another ad plays keeps its flag and becomes ready once that ad
// closes.
bool SimulatedAdNetwork::isInterstitialReady() { return interstitialReady_ && playing_ == Playing::Nothing; }

void SimulatedAdNetwork::showInterstitial() {
    if (!isInterstitialReady() || settings_.availability == AdAvailability::FailToShow) {
        // A failed show uses up the loaded ad too; another load is needed before the next try.
        interstitialReady_ = false;
        emit([](AdMediationListener& l) { l.onInterstitialShowFailed({520, "interstitial not ready"}); });
        return;
    }
    // Cleared before begin(), whose events may lead a handler to load the next one; clearing it
    // afterwards would lose that ad.
    interstitialReady_ = false;
    begin(Playing::Interstitial);
}

// Asking is not free of effects: under EveryNth each question moves the count, so two calls in a
// row can differ. While an ad plays the answer is no and nothing is counted.
bool SimulatedAdNetwork::isRewardedVideoAvailable() {
    if (!initialized_ || playing_ != Playing::Nothing) return false;
    videoAvailable_ = answerAvailable(videoQuestions_);
    return videoAvailable_;
}

void SimulatedAdNetwork::showRewardedVideo() {
    // Always needs no question beforehand, but EveryNth shows a video only if the latest counted
    // question was answered yes. That yes is good for one show.
    bool canShow = initialized_ && playing_ == Playing::Nothing &&
                   (settings_.availability == AdAvailability::Always ||
                    (settings_.availability == AdAvailability::EveryNth && videoAvailable_));
    videoAvailable_ = false;
    if (!canShow) {
        emit([](AdMediationListener& l) { l.onRewardedVideoShowFailed({520, "no video to show"}); });
        return;
    }
    begin(Playing::RewardedVideo);
}

void SimulatedAdNetwork::impression(const char* unit) {
    // Lives on the stack for this event only, so a listener must copy what it wants to keep. A
    // negative revenue setting is not passed on, while 0 is sent as 0.
    ImpressionData data{"simulated_network", unit, std::string(unit) + "_1", std::nullopt};
    if (settings_.revenue >= 0) data.revenue = settings_.revenue;
    emit([&](AdMediationListener& l) { l.onImpressionSuccess(&data); });
}

void SimulatedAdNetwork::begin(Playing what) {
    playing_ = what;
    ++begun_;
    elapsed_ = 0;
    reachedEnd_ = false;
    log_.info(std::string("ad: ") + (what == Playing::RewardedVideo ? "rewarded video" : "interstitial") +
              " on screen for " + std::to_string(int(settings_.videoSeconds + 0.5)) + " s");
    if (what == Playing::RewardedVideo) {
        emit([](AdMediationListener& l) { l.onRewardedVideoOpened(); });
        emit([](AdMediationListener& l) { l.onRewardedVideoStarted(); });
        impression("rewarded_video");
    } else {
        emit([](AdMediationListener& l) { l.onInterstitialOpened(); });
        emit([](AdMediationListener& l) { l.onInterstitialShowSucceeded(); });
        impression("interstitial");
    }
    if (settings_.instant) {
        // Runs the whole length in one step. With closeAtEnd the ad is closed by then; otherwise
        // pressClose() does it.
        update(settings_.videoSeconds);
        if (playing_ != Playing::Nothing) pressClose();
    } else if (settings_.videoSeconds <= 0) {
        // An ad of no length reaches its end here instead of waiting for the next frame.
        update(0);
    }
}

void SimulatedAdNetwork::update(double seconds) {
    if (playing_ == Playing::Nothing || reachedEnd_) return;
    elapsed_ += seconds;
    // The tolerance absorbs rounding: ten steps of 0.1 add up to just under 1, yet must end a
    // video of 1 second.
    if (elapsed_ + 1e-9 < settings_.videoSeconds) return;
    // Set before the events, so a further update() cannot give the reward twice.
    reachedEnd_ = true;
    if (playing_ == Playing::RewardedVideo) {
        emit([](AdMediationListener& l) { l.onRewardedVideoEnded(); });
        AdPlacement placement;
        emit([&](AdMediationListener& l) { l.onRewardedVideoRewarded(placement); });
    }
    // Asked again because a handler may have closed the ad, and the closed event must not come
    // twice.
    if (settings_.closeAtEnd && playing_ != Playing::Nothing) finish(true);
}

void SimulatedAdNetwork::pressClose() {
    if (playing_ == Playing::Nothing) return;
    finish(reachedEnd_);
}

void SimulatedAdNetwork::clickBanner() {
    if (!bannerLoaded_ || !bannerShown_) return;
    log_.info("ad: banner clicked");
    emit([](AdMediationListener& l) { l.onBannerClicked(); });
}

void SimulatedAdNetwork::finish(bool) {
    Playing was = playing_;
    playing_ = Playing::Nothing;   // before the event: its handler may show the next ad
    if (was == Playing::RewardedVideo) emit([](AdMediationListener& l) { l.onRewardedVideoClosed(); });
    else emit([](AdMediationListener& l) { l.onInterstitialClosed(); });
}

SimulatedAdNetwork::Overlay SimulatedAdNetwork::overlay() const {
    if (playing_ == Playing::Nothing) return {};
    // Clamped at 0: after 5.02 s of a 5 s video the countdown reads 0, not -0.02.
    return {playing_, std::max(0.0, settings_.videoSeconds - elapsed_), true};
}

} // namespace platform

namespace platform {

void SimulatedAdClock::onLateUpdate() {
    auto* network = dynamic_cast<SimulatedAdNetwork*>(Services::installedAds());
    if (!network) return;
    // A changed count means an ad began since the last look, so this frame's time is left out.
    // After a sleep of 30 s the delta would otherwise end a 5 s ad at once.
    if (network->adsBegun() != seen_) {
        seen_ = network->adsBegun();
        return;
    }
    network->update(world_.deltaTime());
}

bool SimulatedAdClock::wantsFrames() const {
    auto* network = dynamic_cast<SimulatedAdNetwork*>(Services::installedAds());
    // Stays true after the countdown has ended, until the ad is closed.
    return network && network->overlay().playing != SimulatedAdNetwork::Playing::Nothing;
}

} // namespace platform
