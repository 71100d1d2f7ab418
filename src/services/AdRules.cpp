/*
 * Pure decisions behind the ads: each result depends on the arguments alone, so the caller owns
 * the counts and clock readings.
 */
#include "services/AdRules.h"

int adScore(int interstitialsWatched, int rewardedWatched) { return interstitialsWatched + 2 * rewardedWatched; }

std::vector<int> adScoreThresholdsCrossed(int oldScore, int newScore) {
    std::vector<int> out;
    // Highest first: a rise from 8 to 21 gives 20, then 10. An equal or lower new score gives an
    // empty list.
    for (int n : {50, 40, 30, 20, 10})
        if (oldScore < n && n <= newScore) out.push_back(n);
    return out;
}

namespace {
// The match is exact, so a caller that asks twice while the count is 5 gets the name twice.
std::string milestone(const char* prefix, int count, int first, int second) {
    return count == first || count == second ? std::string(prefix) + std::to_string(count) : std::string();
}
} // namespace

std::string rewardTappedMilestone(int count) { return milestone("reward_tapped_", count, 5, 15); }
std::string rewardWatchedMilestone(int count) { return milestone("reward_watched_", count, 5, 15); }
std::string interWatchedMilestone(int count) { return milestone("inter_watched_", count, 10, 25); }

bool interstitialIntervalPassed(double now, double pastAdShownTime, double interval) {
    return now > pastAdShownTime + interval;
}

// Exactly 5 s later is allowed: after a request at 10, a time of 14.9 is refused and 15 passes.
bool interstitialLoadAllowed(double fixedTime, double pastLoadedTime) { return !(fixedTime < pastLoadedTime + 5.0); }

float bannerBackdropHeight(float screenWidth, float screenHeight) {
    // The height is tested first so that zero never divides; such a screen ends up with 98.
    bool tablet = screenHeight > 0 && screenWidth / screenHeight > 0.74f;
    if (tablet) return 110;
    return screenHeight < 1400 ? 98 : 82;
}
