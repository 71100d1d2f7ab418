// The ad manager's plain rules: the ad score and its milestones, the interstitial
// interval, the load throttle and the banner backdrop's height.
#pragma once

#include <string>
#include <vector>

// Interstitials closed count once, rewarded videos watched to their reward twice.
int adScore(int interstitialsWatched, int rewardedWatched);
// The thresholds 50, 40, 30, 20, 10 (in that order) that lie in (oldScore, newScore].
std::vector<int> adScoreThresholdsCrossed(int oldScore, int newScore);
// The milestone event for a lifetime count ("reward_tapped_5"), or "" when the count is none.
std::string rewardTappedMilestone(int count);    // 5, 15
std::string rewardWatchedMilestone(int count);   // 5, 15
std::string interWatchedMilestone(int count);    // 10, 25
// An interstitial may show only when strictly more than `interval` seconds have
// passed since the last full-screen ad ended (compared in double precision).
bool interstitialIntervalPassed(double now, double pastAdShownTime, double interval);
// At most one interstitial load request per 5 s of fixed-step time.
bool interstitialLoadAllowed(double fixedTime, double pastLoadedTime);
// 110 on a tablet (width / height > 0.74), else 98 under 1400 pixels high and 82 from 1400 on.
float bannerBackdropHeight(float screenWidth, float screenHeight);
