// Coins: what a solved level pays (its filled cells, tripled on 5 x 5 boards), the x4
// offer that adds three times as much for a video, the hint price, how many coin pieces
// a burst throws, and how the balance label counts towards a new balance.
#pragma once

#include "board/Tavoro.h"
#include "board/TavoroLevel.h"

#include <span>

namespace CoinRules {

constexpr int kHintPrice = 200;     // one hint; from this balance on hints cost coins, not a video
constexpr int kLabelMax = 99999;    // the largest value a balance label shows
constexpr int kOfferMultiplier = 4; // the x4 offer: the reward plus three times it
constexpr int kStartBalance = 200;  // a new player's coins

// --- Level reward ---
// Marks that are Yes.
int countYes(std::span<const Tavoro::CellStatus> marks);
// The reward N for `yesCount` filled cells: tripled when the answer is 5 columns wide; a
// board with no level pays the plain count.
int levelReward(int yesCount, const TavoroLevel* level);
// The x4 offer's extra credit, 3 N, and what the clear screen shows as its total, 4 N.
int offerExtra(int reward);
int offerTotal(int reward);
// Pieces thrown: N / 2 for the reward, 3 N for the x4 extra.
int rewardBurstPieces(int reward);
int offerBurstPieces(int reward);

// --- Hints ---
// A hint is paid with coins (instead of a video) when the balance reaches the price.
bool hintCostsCoins(int balance);
// The balance after a paid hint.
int balanceAfterHint(int balance);

// --- Museum credits ---
// Pieces of a museum burst: the whole part of 0.3 x coins (basic) or 0.8 x coins (fever).
int museumBurstPieces(int coins, bool basic);

// --- Balance label ---
// What a label shows for a balance: capped at 99999.
int labelValue(int balance);
// One frame's step from `current` towards `target`: by 6 while the gap is over 31 going
// down or over 51 going up, else by 1.
int labelStep(int current, int target);
// The label's extra scale while counting, at game time t: 0.08 x clamp(sin(40 t), 0, 1).
float labelPulse(double t);

} // namespace CoinRules
