/*
 * Drives an AdManager through a simulated ad network and checks what it pays out, counts, logs and
 * retries. Each test builds its own AdScene, calls Init, then moves time forward and reads request
 * counts, the save record or the recorded analytics. Settings that must shape the first load go
 * into the AdScene constructor, because Init already requests an interstitial and a banner. A
 * rewarded video takes two steps, SetUserReward and then ShowRewardedVideo, and its outcome comes
 * back through the network's handlers.
 */
#include "AdScene.h"

#include "platform/engine/World.h"
#include "platform/render/ApplicationPause.h"
#include "platform/services/LocalRemoteConfig.h"
#include "services/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace {

using platform::AdAvailability;
using platform::AdSimulationSettings;

// A nonzero length lets a test act between a video's start and its reward. In a default AdScene
// the video is already over when ShowRewardedVideo returns.
AdSimulationSettings timedAds(double seconds = 5) {
    AdSimulationSettings s;
    s.videoSeconds = seconds;
    return s;
}

TEST(AdManager, InitTwiceSubscribesItsHandlersOnce) {
    AdScene s;
    EXPECT_EQ(AdManager::instance, s.ad);
    // Switched on first, so that finding it off below proves Init hides it.
    s.mouseHider->setActive(true);
    s.ad->Init();
    s.ad->Init();
    EXPECT_TRUE(s.ad->initialized);
    EXPECT_EQ(s.network->listenerCount(), 1);
    EXPECT_EQ(s.network->adUnits(), (std::vector<std::string>{"rewardedvideo", "interstitial", "banner"}));
    EXPECT_FALSE(s.mouseHider->activeSelf());
    EXPECT_EQ(s.bannerBG->rect().sizeDelta.y, 98);
    EXPECT_EQ(s.bannerBG->rect().sizeDelta.x, 750) << "the width is left alone";
    EXPECT_TRUE(s.network->bannerShown());

    // Shows the effect of a double subscription as well as the listener count: with handlers
    // attached twice, this one video would raise both counters to 2.
    s.ad->SetUserReward(UserReward::Get1Life, [](UserReward) {});
    s.ad->ShowRewardedVideo();
    EXPECT_EQ(s.record().count_reward_tap, 1) << "one video counts once";
    EXPECT_EQ(s.record().count_reward_watch, 1);

    EXPECT_TRUE(s.h.logContains("app key: VALID"));
    for (auto& line : s.h.logLines()) EXPECT_EQ(line.find("1a2b3c4d"), std::string::npos) << line;
}

// The interval must be exceeded, not just reached: with the default of 60 s, an interstitial is
// refused at 60 and shown at 61. A rewarded video restarts the count, so one at 30 s moves the
// limit to 90, where 90 - 30 = 60 is still refused and 91 passes.
TEST(AdManager, InterstitialIntervalAndRewardedVideosPostponingIt) {
    struct Case {
        const char* name;
        double videoAt;   // < 0: no rewarded video
        double checkAt;
        bool shown;
    };
    const Case cases[] = {
        {"59 s after start", -1, 59, false},
        {"60 s after start", -1, 60, false},
        {"61 s after start", -1, 61, true},
        {"61 s, video rewarded at 30 s", 30, 61, false},
        {"90 s, video rewarded at 30 s", 30, 90, false},
        {"91 s, video rewarded at 30 s", 30, 91, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdScene s;
        s.ad->Init();
        // Only a negative time means no video; 0 would play one right at the start.
        if (c.videoAt >= 0) {
            s.advanceTo(c.videoAt);
            s.ad->SetUserReward(UserReward::Open3Cell, [](UserReward) {});
            s.ad->ShowRewardedVideo();
        }
        s.advanceTo(c.checkAt);
        // With an ad known to be ready, a count of 0 below can only come from the interval.
        ASSERT_TRUE(s.ad->IsInterstitialReady());
        s.ad->ShowIntervalInterstitial();
        EXPECT_EQ(s.record().count_inter_watch, c.shown ? 1 : 0);
        if (c.shown) {
            EXPECT_DOUBLE_EQ(s.ad->pastAdShownTime, c.checkAt) << "the interval starts again on close";
        }
    }
}

// Reward and close are both needed before the callback runs. Closing early pays nothing but leaves
// the registration in place, and a later SetUserReward replaces it, so the first callback stays at
// 0 even after the second video pays.
TEST(AdManager, ARewardedVideoCallsBackOnlyAfterItsRewardAndClose) {
    AdScene s(timedAds());
    s.ad->Init();
    int first = 0, second = 0;
    std::optional<UserReward> argument;

    s.ad->SetUserReward(UserReward::Get1Life, [&](UserReward) { ++first; });
    s.ad->ShowRewardedVideo();
    s.network->update(2);
    // Two of the five seconds have played, so the reward is not yet earned.
    s.network->pressClose();   // closed before the reward
    EXPECT_EQ(first, 0);
    EXPECT_EQ(s.record().count_reward_watch, 0);
    EXPECT_EQ(s.ad->_userReward, UserReward::Get1Life) << "the callback stays registered";

    s.ad->SetUserReward(UserReward::Open3Cell, [&](UserReward r) {
        ++second;
        argument = r;
    });
    s.ad->ShowRewardedVideo();
    EXPECT_EQ(second, 0) << "not while the video plays";
    s.network->update(5);   // the video reaches its end, earns the reward and closes
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // The pending purpose is reset before the callback is called, so the callback receives None
    // and not Open3Cell. Code that needs the purpose has to capture it itself instead of reading
    // the argument.
    EXPECT_EQ(argument, UserReward::None);
    EXPECT_EQ(s.ad->_userReward, UserReward::None);
    EXPECT_FALSE(s.ad->_onUserReward);
}

// A failed show drops the registration, unlike an early close, which keeps it. It does not count
// as a tap either, since no video started.
TEST(AdManager, AVideoThatFailsToShowGrantsNothing) {
    AdSimulationSettings failing = AdScene::instantAds();
    failing.availability = AdAvailability::FailToShow;
    AdScene s(failing);
    s.ad->Init();
    int calls = 0;
    s.ad->SetUserReward(UserReward::Get1Life, [&](UserReward) { ++calls; });
    s.ad->ShowRewardedVideo();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(s.ad->_userReward, UserReward::None);
    EXPECT_FALSE(s.ad->getReworded);
    EXPECT_EQ(s.record().count_reward_tap, 0);
}

// DelayedCall plays a video at once if one is ready. Otherwise it blocks input, asks again after
// three seconds, and then either plays the video or reports failure with the pop-up. Exactly one
// of the two callbacks runs in each case.
TEST(AdManager, DelayedCallWaitsThreeSecondsOnlyWhenNoVideoIsReady) {
    struct Case {
        const char* name;
        AdAvailability availability;
        bool waits;
        bool succeeds;
    };
    const Case cases[] = {
        {"a video at once", AdAvailability::Always, false, true},
        {"a video after the wait", AdAvailability::EveryNth, true, true},
        {"no video at all", AdAvailability::Never, true, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdSimulationSettings ads = AdScene::instantAds();
        ads.availability = c.availability;
        ads.everyNth = 2;   // the first question is answered no, the second yes
        AdScene s(ads);
        s.ad->Init();
        int succeeded = 0, failed = 0;
        s.ad->startRoutine(s.ad->DelayedCall(nullptr, [&] { ++succeeded; }, [&] { ++failed; }));
        // With a video ready, the whole routine finishes inside startRoutine, so this case checks
        // its results without moving the clock.
        if (!c.waits) {
            EXPECT_EQ(succeeded, 1);
            EXPECT_FALSE(s.mouseHider->activeSelf());
            EXPECT_EQ(s.record().count_reward_watch, 1);
            continue;
        }
        EXPECT_TRUE(s.mouseHider->activeSelf()) << "input is blocked while it waits";
        s.advanceTo(2.9);
        EXPECT_TRUE(s.mouseHider->activeSelf());
        EXPECT_EQ(succeeded + failed, 0);
        s.advanceTo(3.05);
        EXPECT_FALSE(s.mouseHider->activeSelf());
        EXPECT_EQ(succeeded, c.succeeds ? 1 : 0);
        EXPECT_EQ(failed, c.succeeds ? 0 : 1);
        // The pop-up belongs to the final failure; a video found on the second try must not raise
        // it.
        EXPECT_EQ(s.noVideoPopups, c.succeeds ? 0 : 1);
    }
}

// A reward adds two points and an interstitial one, so a reward can jump over a milestone. Going
// from 9 to 11 must still send ad_score_10, while going from 10 to 11 sends nothing because 10 was
// already reached.
TEST(AdManager, AdScoreMilestonesAndCounters) {
    struct Case {
        const char* name;
        int inter, reward, score;
        bool viaReward;   // else one interstitial closes
        int newScore;
        std::vector<std::string> sent;      // ad_score_N events
    };
    const Case cases[] = {
        {"score 10 to 11 by an interstitial", 8, 1, 10, false, 11, {}},
        {"score 9 to 11 by a reward", 9, 0, 9, true, 11, {"ad_score_10"}},
        {"score 49 to 51 by a reward", 49, 0, 49, true, 51, {"ad_score_50"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdScene s;
        s.ad->Init();
        auto& r = s.record();
        // The counters are set to agree with the score, as in 8 interstitials + 2 x 1 reward = 10.
        // They are written through a reference to the record, after Init and before the handler
        // runs.
        r.count_inter_watch = c.inter;
        r.count_reward_watch = c.reward;
        r.ad_score = c.score;
        if (c.viaReward) s.ad->onRewardedVideoRewarded({});
        else s.ad->onInterstitialClosed();
        EXPECT_EQ(r.ad_score, c.newScore);
        EXPECT_EQ(s.analytics->userProperty("ad_score"), std::to_string(c.newScore));
        std::vector<std::string> thresholds;
        // The two per-type events share the milestone prefix, so they are filtered out by name.
        for (auto& name : s.analytics->eventNames())
            if (name.starts_with("ad_score_") && name != "ad_score_reward" && name != "ad_score_inter")
                thresholds.push_back(name);
        EXPECT_EQ(thresholds, c.sent);
        if (c.viaReward) {
            EXPECT_EQ(s.analytics->count("ad_score"), 2) << "a reward weighs two points";
            EXPECT_EQ(s.analytics->count("ad_score_reward"), 1);
            EXPECT_EQ(s.analytics->userProperty("ad_score_reward"), std::to_string(c.reward + 1));
        } else {
            EXPECT_EQ(s.analytics->count("ad_score"), 1);
            EXPECT_EQ(s.analytics->userProperty("ad_score_inter"), std::to_string(c.inter + 1));
        }
    }
}

// The counters start one short of their milestones. The first call lands on 5 or 10 and sends the
// event; the second goes on to 6 or 11 and must not send it again.
TEST(AdManager, LifetimeMilestonesAreSentOnce) {
    AdScene s;
    s.ad->Init();
    s.record().count_reward_tap = 4;
    s.record().count_inter_watch = 9;
    s.ad->onRewardedVideoStarted();
    s.ad->onRewardedVideoStarted();
    s.ad->onInterstitialClosed();
    s.ad->onInterstitialClosed();
    EXPECT_EQ(s.analytics->count("reward_tapped_5"), 1);
    EXPECT_EQ(s.analytics->count("inter_watched_10"), 1);
    EXPECT_EQ(s.record().count_reward_tap, 6);
    EXPECT_EQ(s.record().count_inter_watch, 11);
}

// Requests fall at 0, 5, 10 and 15 s. The one at 15 succeeds because the failure setting is
// switched off at 10.1, and that ends the retries.
TEST(AdManager, AFailedBannerRetriesEveryFiveSeconds) {
    AdSimulationSettings ads = AdScene::instantAds();
    ads.bannerFails = true;
    AdScene s(ads);
    s.ad->Init();
    EXPECT_EQ(s.network->bannerLoadRequests(), 1);
    EXPECT_FALSE(s.ad->bannerLoaded);
    // Hiding before there is a banner must be remembered, or the load that succeeds at 15 s would
    // put one on a screen that asked for none.
    s.ad->HideBanner();   // the screen asks for no banner while it is still loading
    s.advanceTo(4.9);
    EXPECT_EQ(s.network->bannerLoadRequests(), 1);
    s.advanceTo(5.1);
    EXPECT_EQ(s.network->bannerLoadRequests(), 2);
    s.advanceTo(10.1);
    EXPECT_EQ(s.network->bannerLoadRequests(), 3);
    s.network->settings().bannerFails = false;
    s.advanceTo(15.1);
    EXPECT_EQ(s.network->bannerLoadRequests(), 4);
    EXPECT_TRUE(s.ad->bannerLoaded);
    EXPECT_FALSE(s.network->bannerShown()) << "the load honours the last hide request";
    // Runs past 20 and 25 s, when further retries would have been due.
    s.advanceTo(30);
    EXPECT_EQ(s.network->bannerLoadRequests(), 4) << "no more retries once loaded";
}

// A failed load asks for another straight away. The throttle drops that request, which is why the
// count is still 1 after Init although the load failed.
TEST(AdManager, InterstitialLoadsAreThrottledToOnePerFiveSecondsOfFixedTime) {
    AdSimulationSettings ads = AdScene::instantAds();
    ads.availability = AdAvailability::Never;   // every load fails and asks again
    AdScene s(ads);
    s.ad->Init();
    EXPECT_EQ(s.network->interstitialLoadRequests(), 1);
    s.advanceTo(4.9);
    s.ad->LoadInterstitial();
    EXPECT_EQ(s.network->interstitialLoadRequests(), 1);
    s.advanceTo(5.1);
    s.ad->LoadInterstitial();
    EXPECT_EQ(s.network->interstitialLoadRequests(), 2);
    // The stamp is taken from fixed time, so code comparing against pastLoadedTime must use the
    // same clock.
    EXPECT_DOUBLE_EQ(s.ad->pastLoadedTime, s.h->fixedTime());
    s.ad->LoadInterstitial();
    EXPECT_EQ(s.network->interstitialLoadRequests(), 2);
}

// Init at 0.015 s stamps 0.0, as no fixed step has run. At 5.01 s fixed time gives 5.00 - 0.0 =
// 5.00 and the load goes through, whereas game time would give 5.01 - 0.015 = 4.995 and refuse it.
// Exactly five seconds is enough here, unlike the interstitial interval.
TEST(AdManager, TheLoadThrottleCountsFixedStepsNotFrameTime) {
    AdSimulationSettings ads = AdScene::instantAds();
    ads.availability = AdAvailability::Never;
    AdScene s(ads);
    s.advanceTo(0.015);   // game time 0.015 s, no fixed step yet
    s.ad->Init();
    EXPECT_DOUBLE_EQ(s.ad->pastLoadedTime, 0.0);
    s.advanceTo(5.01);    // 250 fixed steps: fixed time 5.00, game time still short of 0.015 + 5
    EXPECT_DOUBLE_EQ(s.h->fixedTime(), 5.0);
    s.ad->LoadInterstitial();
    EXPECT_EQ(s.network->interstitialLoadRequests(), 2);
}

// Requests at 0, 1 and 2 s all fail, yet only one retry may be pending. If each failure kept its
// own timer, retries would also come at 6 and 7 s, making 7 requests by 10.1 s instead of 5.
TEST(AdManager, ABannerThatKeepsFailingHasOneRetryAtATime) {
    AdSimulationSettings ads = AdScene::instantAds();
    ads.bannerFails = true;
    AdScene s(ads);
    s.ad->Init();                       // request 1 fails, retry due at 5 s
    s.advanceTo(1);
    s.ad->DisplayBanner();              // every screen asks: request 2 fails too
    s.advanceTo(2);
    s.ad->DisplayBanner();              // request 3
    EXPECT_EQ(s.network->bannerLoadRequests(), 3);
    s.advanceTo(5.1);
    EXPECT_EQ(s.network->bannerLoadRequests(), 4);
    s.advanceTo(10.1);
    EXPECT_EQ(s.network->bannerLoadRequests(), 5);
    s.h.run(10);          // frame by frame to 20.1 s: retries at 15 and 20
    EXPECT_EQ(s.network->bannerLoadRequests(), 7) << "still one request per 5 s while it fails";
}

TEST(AdManager, ACallbackMayAskForTheNextVideo) {
    // the pending purpose is cleared before the callback runs, so a callback that
    // registers another video keeps that registration
    AdScene s;
    s.ad->Init();
    int first = 0, second = 0;
    s.ad->SetUserReward(UserReward::Get1Life, [&](UserReward) {
        ++first;
        s.ad->SetUserReward(UserReward::Open3Cell, [&](UserReward) { ++second; });
    });
    // The video ends inside this call, so the nested registration is already in place when it
    // returns.
    s.ad->ShowRewardedVideo();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(s.ad->_userReward, UserReward::Open3Cell);
    EXPECT_TRUE(s.ad->_onUserReward);
    s.ad->ShowRewardedVideo();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(s.ad->_userReward, UserReward::None);
}

TEST(AdManager, TheIntervalIsTheRemoteValueOnceActivated) {
    AdScene s;
    auto values = s.h.dataDir() / "remote_config.json";
    // The stream is a temporary, so the file is closed at the end of this statement, before the
    // config is built on it.
    std::ofstream(values) << R"({"interstitial_interval": 30})";
    auto rc = std::make_unique<platform::LocalRemoteConfig>(values);
    // Ownership moves to Services below; this pointer is kept only for waiting on the config.
    auto* remote = rc.get();
    platform::Services::install(std::move(rc));
    AnalyticsManager::Init();
    // Finishing background work can queue main-thread tasks, and those can start more work, so
    // both are repeated until a drain runs nothing.
    do remote->waitIdle();
    while (s.h->mainThread().drain() > 0);
    // Stops here if the value did not arrive, since the checks below would then measure the
    // default interval.
    ASSERT_EQ(AnalyticsManager::GetRemoteValue("interstitial_interval").doubleValue(), 30.0);

    s.ad->Init();
    s.advanceTo(30);
    s.ad->ShowIntervalInterstitial();
    EXPECT_EQ(s.record().count_inter_watch, 0);
    s.advanceTo(31);
    s.ad->ShowIntervalInterstitial();
    EXPECT_EQ(s.record().count_inter_watch, 1);
}

// Reported revenue produces one ad_impression event with six parameters in a fixed order; a
// negative revenue produces none.
TEST(AdManager, PaidImpressionsAreReportedWithTheirRevenue) {
    for (double revenue : {0.004, -1.0}) {
        SCOPED_TRACE(revenue);
        AdSimulationSettings ads = AdScene::instantAds();
        ads.revenue = revenue;   // negative: the network reports no revenue
        AdScene s(ads);
        platform::Services::settings().devRun = true;   // sent in every run
        s.ad->Init();
        // Just past the default 60 s interval, so the interstitial is really shown.
        s.advanceTo(61);
        s.ad->ShowIntervalInterstitial();
        auto events = s.analytics->events();
        std::vector<platform::RecordingAnalytics::Event> impressions;
        for (auto& e : events)
            if (e.name == "ad_impression") impressions.push_back(e);
        if (revenue < 0) {
            EXPECT_TRUE(impressions.empty());
            continue;
        }
        ASSERT_EQ(impressions.size(), 1u);
        auto& p = impressions[0].parameters;
        ASSERT_EQ(p.size(), 6u);
        std::vector<std::string> names;
        for (auto& param : p) names.push_back(param.name);
        // The order is checked first because the values below are read by index.
        EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format",
                                                   "currency", "value"}));
        EXPECT_EQ(std::get<std::string>(p[4].value), "USD");
        // std::get throws if another type is held, so this also requires the value to be sent as a
        // double and not as text.
        EXPECT_DOUBLE_EQ(std::get<double>(p[5].value), 0.004);
        EXPECT_EQ(std::get<std::string>(p[2].value), "interstitial");
    }
}

// A pause that arrives before Init is not passed on, and Init does not replay it. Afterwards both
// pause and resume go through, whether the handler is called directly or by way of the world.
TEST(AdManager, PauseReachesTheNetworkOnlyOnceInitialised) {
    AdScene s;
    s.ad->onApplicationPause(true);
    EXPECT_FALSE(s.network->paused());
    s.ad->Init();
    s.ad->onApplicationPause(true);
    EXPECT_TRUE(s.network->paused());
    s.ad->onApplicationPause(false);
    EXPECT_FALSE(s.network->paused());

    // the way the app tells it: going to the background and coming back
    EXPECT_GE(platform::sendApplicationPause(s.h.world(), true), 1);
    EXPECT_TRUE(s.network->paused());
    platform::sendApplicationPause(s.h.world(), false);
    EXPECT_FALSE(s.network->paused());
}

} // namespace

#include "platform/ui/Button.h"

namespace {

// The button is locked before startRoutine returns, so a second tap cannot start another wait. It
// must be released when the wait ends in failure too, or the player could not try again.
TEST(AdManager, DelayedCallLocksItsButtonWhileItWaits) {
    AdSimulationSettings ads = AdScene::instantAds();
    ads.availability = AdAvailability::Never;
    AdScene s(ads);
    s.ad->Init();
    auto& button = s.h->createObject("GetButton").addComponent<platform::Button>();
    int failed = 0;
    s.ad->startRoutine(s.ad->DelayedCall(&button, [] {}, [&] { ++failed; }));
    EXPECT_FALSE(button.interactable());
    s.advanceTo(3.05);
    EXPECT_TRUE(button.interactable());
    EXPECT_EQ(failed, 1);
}

} // namespace

namespace {

// The failure callback must run even when nothing is connected to show the pop-up, so the caller
// is not left waiting; the log line is the only trace of the lost pop-up.
TEST(AdManager, ANoVideoPopupThatNobodyShowsIsLoggedAndStillFails) {
    AdSimulationSettings ads = AdScene::instantAds();
    ads.availability = AdAvailability::Never;
    AdScene s(ads);
    ServicesGameLink::reset();   // no game controller has connected its pop-up
    s.ad->Init();
    int failed = 0;
    s.ad->startRoutine(s.ad->DelayedCall(nullptr, [] {}, [&] { ++failed; }));
    s.advanceTo(3.05);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(s.h.logContains("no-video pop-up asked for, but no game controller shows it"));
}

} // namespace
