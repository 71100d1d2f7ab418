// Counters and sums near the top of int: they stop at the limit instead of wrapping
// into negative numbers (a save or a rules text can hold any number).
#include "game/SolveRules.h"
#include "museum/CoinRules.h"
#include "museum/DailyBonusRules.h"
#include "platform/engine/Saturating.h"
#include "rules/RulesFixture.h"
#include "save/TavoroSaveData.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// The product kMin * -1 is one more than kMax, so it stops at kMax, while kMax * -1 fits and stays
// exact. -2 * kMax lies below the range and stops at kMin.
TEST(Saturating, SumsAndProductsStopAtTheEndsOfInt) {
    struct Case {
        int a, b, sum, product;
    };
    const Case cases[] = {
        {2, 3, 5, 6},          {kMax, 1, kMax, kMax},      {kMax - 1, 1, kMax, kMax - 1},
        {kMin, -1, kMin, kMax}, {kMax, -1, kMax - 1, -kMax}, {kMax, kMax, kMax, kMax},
        {-2, kMax, kMax - 2, kMin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + ", " + std::to_string(c.b));
        EXPECT_EQ(platform::saturatingAdd(c.a, c.b), c.sum);
        EXPECT_EQ(platform::saturatingMul(c.a, c.b), c.product);
    }
}

// Starts each counter or reward at or near the limit, where one ordinary step would overflow.
TEST(Limits, CountersAndRewardsStopAtTheLimit) {
    TavoroSaveData data;
    data.solved_count = kMax;
    SolveRules::recordSolve(data, 40, "040.png");
    EXPECT_EQ(data.solved_count, kMax);

    EXPECT_EQ(DailyBonusRules::calcReward(kMax), kMax);
    EXPECT_EQ(DailyBonusRules::calcReward(kMax - 30), kMax);
    TavoroLevel five = rules_test::level(3, 5);
    // Twice kMax / 2 is only kMax - 1, so reaching the limit takes a reward of more than double.
    // The same holds for three times kMax / 3 below.
    EXPECT_EQ(CoinRules::levelReward(kMax / 2, &five), kMax);
    EXPECT_EQ(CoinRules::offerTotal(kMax / 3), kMax);
    EXPECT_EQ(CoinRules::offerExtra(kMax), kMax);
}

// The walls show the pictures of the three offers, and the combination names the same three
// numbers. Two prices of kMax added in plain 32-bit arithmetic would come out as -2, so the sum
// has to saturate at each step.
TEST(Limits, TheBonusSumOfHugePricesAndNumbersStaysPositive) {
    using namespace DailyBonusRules;
    auto offers = rules_test::offers(3);
    // Only the number changes. The picture name stays that of stage 1, so the offer still matches
    // the first wall.
    offers[0].level.stageNo = kMax - 5; // a level number near the limit
    offers[0].level.imageName = rules_test::pictureName(1);
    const Walls walls{rules_test::pictureName(1), rules_test::pictureName(2), rules_test::pictureName(3)};
    const BonusCombination huge{"Huge", "Huge", kMax, {1, 2, 3}};
    struct Case {
        const char* name;
        std::vector<BonusCombination> rules;
        std::optional<int> days;
    };
    const Case cases[] = {
        {"a huge level number", {}, 10},
        {"a huge price", {huge}, 10},
        {"two huge prices and the opening bonus", {huge, huge}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BonusData bonus = computeBonus(offers, walls, c.days, c.rules);
        EXPECT_EQ(bonus.sumScore, kMax);
        // The visitor score is checked for sign alone, since a wrapped sum feeding into it could
        // turn it negative.
        EXPECT_GT(bonus.visitorScore, 0);
    }
}

} // namespace
