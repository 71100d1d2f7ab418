/*
 * Checks the number rules behind ad reporting and pacing with literal inputs: score thresholds
 * crossed by one change, exact-count milestone names, the interstitial interval, the load throttle
 * and the banner backdrop height. No service or engine world is set up, so the tests don't depend
 * on one another's order.
 */
#include "services/AdRules.h"

#include <gtest/gtest.h>

namespace {

TEST(AdRules, ScoreThresholdsFireOnlyWhenFirstReached) {
    struct Case {
        const char* name;
        int oldScore, newScore;
        std::vector<int> crossed;
    };
    // A threshold is crossed when it lies above the old score and at or below the new one: 19 to
    // 20 yields 20, while 10 to 11 yields nothing.
    const Case cases[] = {
        {"9 to 11 through one reward", 9, 11, {10}},
        {"10 to 11", 10, 11, {}},
        {"49 to 51", 49, 51, {50}},
        {"exactly reaching 20", 19, 20, {20}},
        {"0 to 50 at once, highest first", 0, 50, {50, 40, 30, 20, 10}},
        {"past the last threshold", 50, 70, {}},
        {"no change", 30, 30, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(adScoreThresholdsCrossed(c.oldScore, c.newScore), c.crossed);
    }
    EXPECT_EQ(adScore(8, 1), 10);
}

TEST(AdRules, MilestonesAreExactCounts) {
    EXPECT_EQ(rewardTappedMilestone(5), "reward_tapped_5");
    EXPECT_EQ(rewardTappedMilestone(6), "");
    EXPECT_EQ(rewardTappedMilestone(15), "reward_tapped_15");
    EXPECT_EQ(rewardWatchedMilestone(15), "reward_watched_15");
    EXPECT_EQ(rewardWatchedMilestone(10), "");
    EXPECT_EQ(interWatchedMilestone(10), "inter_watched_10");
    EXPECT_EQ(interWatchedMilestone(25), "inter_watched_25");
    EXPECT_EQ(interWatchedMilestone(5), "");
}

TEST(AdRules, IntervalIsStrictAndTheLoadThrottleIsFiveSeconds) {
    // An elapsed time equal to the interval is still refused, yet the load check below accepts
    // exactly 5.0, so the two comparisons differ at their limit.
    EXPECT_FALSE(interstitialIntervalPassed(59, 0, 60));
    EXPECT_FALSE(interstitialIntervalPassed(60, 0, 60));
    EXPECT_TRUE(interstitialIntervalPassed(61, 0, 60));
    EXPECT_TRUE(interstitialIntervalPassed(60.000001, 0, 60));
    EXPECT_TRUE(interstitialLoadAllowed(0, -100));
    EXPECT_FALSE(interstitialLoadAllowed(4.98, 0));
    EXPECT_TRUE(interstitialLoadAllowed(5.0, 0));
}

TEST(AdRules, BannerBackdropHeightFollowsTheScreen) {
    struct Case {
        float w, h, height;
    };
    // A wider shape doesn't simply mean a taller backdrop: width over height of 0.70 gives 98,
    // 0.714 gives 82 and 0.75 gives 110.
    const Case cases[] = {{750, 1334, 98}, {1080, 1920, 82}, {700, 1399, 98}, {1000, 1400, 82},
                          {1536, 2048, 110}, {700, 1000, 98}, {741, 1000, 110}};
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(bannerBackdropHeight(c.w, c.h), c.height);
    }
}

} // namespace
