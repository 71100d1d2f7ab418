/*
 * Drives the simulated ad network through a listener and compares the exact order of its callbacks
 * with expected word lists. Network wires a log, the ad network and a Recorder together and
 * initialises three ad units. Each test then loads or shows ads, moves time on with update() where
 * a video has a length, and reads what the recorder heard. The list is not cleared in between, so
 * an expectation covers everything since the Network was built.
 */
#include "platform/engine/Log.h"
#include "platform/services/SimulatedAdNetwork.h"

#include <gtest/gtest.h>

namespace {

using platform::AdAvailability;
using platform::AdSimulationSettings;
using platform::SimulatedAdNetwork;

// Writes every event it hears as one word.
struct Recorder : platform::AdMediationListener {
    // One word per callback in order of arrival, so a single comparison catches a missing, extra
    // or misplaced event.
    std::vector<std::string> heard;
    void onBannerLoaded() override { heard.push_back("banner_loaded"); }
    void onBannerLoadFailed(const platform::AdError&) override { heard.push_back("banner_failed"); }
    void onInterstitialReady() override { heard.push_back("inter_ready"); }
    void onInterstitialLoadFailed(const platform::AdError&) override { heard.push_back("inter_load_failed"); }
    void onInterstitialOpened() override { heard.push_back("inter_opened"); }
    void onInterstitialShowSucceeded() override { heard.push_back("inter_shown"); }
    void onInterstitialShowFailed(const platform::AdError&) override { heard.push_back("inter_show_failed"); }
    void onInterstitialClosed() override { heard.push_back("inter_closed"); }
    void onRewardedVideoOpened() override { heard.push_back("video_opened"); }
    void onRewardedVideoStarted() override { heard.push_back("video_started"); }
    void onRewardedVideoEnded() override { heard.push_back("video_ended"); }
    void onRewardedVideoRewarded(const platform::AdPlacement&) override { heard.push_back("video_rewarded"); }
    void onRewardedVideoClosed() override { heard.push_back("video_closed"); }
    void onRewardedVideoShowFailed(const platform::AdError&) override { heard.push_back("video_show_failed"); }
    // The pointer is tested before revenue is read. Null data and data without revenue give the
    // same word, so the list cannot tell these two apart.
    void onImpressionSuccess(const platform::ImpressionData* d) override {
        heard.push_back(d && d->revenue ? "impression" : "impression_without_revenue");
    }
};

using Words = std::vector<std::string>;

// Member order matters: ads takes the log in its constructor, so log is declared first and, as
// destruction runs in reverse, also outlives it. The listener is registered in the constructor
// body, once recorder exists.
struct Network {
    explicit Network(AdSimulationSettings s) : ads(log, s) {
        log.setEcho(false);
        ads.addListener(&recorder);
        ads.addListener(&recorder);   // twice: still heard once
        const std::string units[] = {"rewardedvideo", "interstitial", "banner"};
        ads.init("1a2b3c4d", units);
    }
    platform::Log log;
    SimulatedAdNetwork ads;
    Recorder recorder;
};

TEST(SimulatedAdNetwork, ARewardedVideoPlaysItsWholeSequence) {
    AdSimulationSettings s;
    s.videoSeconds = 5;
    Network n(s);
    ASSERT_TRUE(n.ads.isRewardedVideoAvailable());
    n.ads.showRewardedVideo();
    // The impression is reported when the video starts, not when it ends, so it is already here
    // before any time has passed.
    EXPECT_EQ(n.recorder.heard, (Words{"video_opened", "video_started", "impression"}));
    EXPECT_EQ(n.ads.overlay().playing, SimulatedAdNetwork::Playing::RewardedVideo);
    // 3 of the 5 seconds pass, which leaves 2 on the overlay and adds no event.
    n.ads.update(3);
    EXPECT_DOUBLE_EQ(n.ads.overlay().remainingSeconds, 2);
    EXPECT_FALSE(n.ads.isRewardedVideoAvailable()) << "one at a time";
    // This reaches 5 seconds exactly. The end, the reward and the close all arrive inside this one
    // update, with the reward before the close.
    n.ads.update(2);
    EXPECT_EQ(n.recorder.heard, (Words{"video_opened", "video_started", "impression", "video_ended",
                                       "video_rewarded", "video_closed"}));
    EXPECT_EQ(n.ads.overlay().playing, SimulatedAdNetwork::Playing::Nothing);
}

TEST(SimulatedAdNetwork, ClosingEarlyEarnsNoReward) {
    AdSimulationSettings s;
    s.videoSeconds = 5;
    // A negative revenue makes the impression arrive without a revenue value, which the recorder
    // spells as its own word.
    s.revenue = -1;
    Network n(s);
    n.ads.showRewardedVideo();
    // 4.9 of 5 seconds is just short of the end, so pressing close gives "video_closed" with
    // neither "video_ended" nor "video_rewarded" before it.
    n.ads.update(4.9);
    n.ads.pressClose();
    EXPECT_EQ(n.recorder.heard,
              (Words{"video_opened", "video_started", "impression_without_revenue", "video_closed"}));
}

TEST(SimulatedAdNetwork, AvailabilitySettings) {
    struct Case {
        const char* name;
        AdAvailability availability;
        Words heard;   // after asking twice and showing, then loading and showing an interstitial
    };
    const Case cases[] = {
        {"always", AdAvailability::Always,
         {"video_opened", "video_started", "impression", "video_ended", "video_rewarded", "video_closed",
          "inter_ready", "inter_opened", "inter_shown", "impression", "inter_closed"}},
        {"never", AdAvailability::Never, {"video_show_failed", "inter_load_failed", "inter_show_failed"}},
        {"every second time", AdAvailability::EveryNth,
         {"video_opened", "video_started", "impression", "video_ended", "video_rewarded", "video_closed",
          "inter_load_failed", "inter_show_failed"}},
        {"fail to show", AdAvailability::FailToShow, {"video_show_failed", "inter_ready", "inter_show_failed"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdSimulationSettings s;
        // In instant mode the whole video sequence runs inside showRewardedVideo, so this test
        // needs no update() calls.
        s.instant = true;
        s.availability = c.availability;
        s.everyNth = 2;
        Network n(s);
        // This first answer is ignored because it depends on the setting. With everyNth = 2 the
        // second request is the one that must succeed, and the interstitial load that follows
        // fails again.
        n.ads.isRewardedVideoAvailable();
        bool second = n.ads.isRewardedVideoAvailable();
        // FailToShow also reports a video as available; it fails only at the show, as its word
        // list says.
        EXPECT_EQ(second, c.availability != AdAvailability::Never);
        n.ads.showRewardedVideo();
        n.ads.loadInterstitial();
        // Showing after a failed load is still answered, with "inter_show_failed", so the game
        // always hears an outcome in these cases.
        n.ads.showInterstitial();
        EXPECT_EQ(n.recorder.heard, c.heard);
    }
}

TEST(SimulatedAdNetwork, BannerAndTheIntegrationReport) {
    AdSimulationSettings s;
    s.bannerFails = true;
    Network n(s);
    n.ads.loadBanner(platform::BannerSize::Adaptive, platform::BannerPosition::Bottom);
    // settings() gives access to the live settings, so the change reaches the next load: the same
    // network first fails, then loads its banner.
    n.ads.settings().bannerFails = false;
    n.ads.loadBanner(platform::BannerSize::Adaptive, platform::BannerPosition::Bottom);
    EXPECT_EQ(n.recorder.heard, (Words{"banner_failed", "banner_loaded"}));
    n.ads.displayBanner();
    EXPECT_TRUE(n.ads.bannerShown());
    n.ads.hideBanner();
    EXPECT_FALSE(n.ads.bannerShown());

    n.ads.validateIntegration();
    EXPECT_TRUE(n.log.contains("app key: VALID"));
    EXPECT_TRUE(n.log.contains("ad units: rewardedvideo, interstitial, banner"));
    // The report gives a verdict on the key, but the key itself must not appear in the log.
    EXPECT_FALSE(n.log.contains("1a2b3c4d"));
    const std::string none[] = {"banner"};
    // A second init replaces the key that the report judges, so the verdict changes from VALID to
    // MISSING.
    n.ads.init("", none);
    n.ads.validateIntegration();
    EXPECT_TRUE(n.log.contains("app key: MISSING"));
}

} // namespace
