/*
 * Holds the coin arithmetic without any state: callers pass in a balance, reward or time and apply
 * the result themselves. The level reward is the input for the offer and burst sizes. Reward
 * products saturate instead of overflowing.
 */
#include "museum/CoinRules.h"

#include "platform/engine/Saturating.h"

#include <algorithm>
#include <cmath>

namespace CoinRules {

int countYes(std::span<const Tavoro::CellStatus> marks) {
    return int(std::count(marks.begin(), marks.end(), Tavoro::CellStatus::Yes));
}

int levelReward(int yesCount, const TavoroLevel* level) {
    // The small boards are quick to solve; tripling keeps them worth playing.
    const int factor = level && level->Width() == 5 ? 3 : 1;
    // 12 filled cells on a board 5 wide pay 36; the offer then adds 108, for a total of 144.
    return platform::saturatingMul(yesCount, factor);
}

int offerExtra(int reward) {
    return platform::saturatingMul(reward, kOfferMultiplier - 1);
}
int offerTotal(int reward) {
    return platform::saturatingMul(reward, kOfferMultiplier);
}
int rewardBurstPieces(int reward) {
    // Integer division: a reward of 15 throws 7 pieces.
    return reward / 2;
}
int offerBurstPieces(int reward) {
    return offerExtra(reward);
}

bool hintCostsCoins(int balance) {
    return balance >= kHintPrice;
}
int balanceAfterHint(int balance) {
    return hintCostsCoins(balance) ? balance - kHintPrice : balance;
}

int museumBurstPieces(int coins, bool basic) {
    const float factor = basic ? 0.3f : 0.8f;
    // The cast drops the fraction: 25 coins in a basic burst give 7.5, so 7 pieces.
    return int(factor * float(coins));
}

int labelValue(int balance) {
    return std::min(balance, kLabelMax);
}

int labelStep(int current, int target) {
    // From 100 down to 0, sixes run until 28, then ones. Both thresholds exceed the step of 6, so
    // the label cannot overshoot its target.
    if (current > target) return current - (current - 31 > target ? 6 : 1);
    if (current < target) return current + (current + 51 < target ? 6 : 1);
    return current;
}

float labelPulse(double t) {
    // Clamping off the negative half of the sine makes the label swell and rest, without shrinking
    // below its own size; a cycle lasts about 0.16 s.
    return 0.08f * std::clamp(float(std::sin(40.0 * t)), 0.f, 1.f);
}

} // namespace CoinRules
