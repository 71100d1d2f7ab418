/*
 * Checks the coin arithmetic: what a solved level pays, what a hint costs, how many pieces fly in
 * a burst, and how the balance label counts towards its value. A level's reward comes from its
 * filled cells and feeds the offer total, the offer extra and both burst sizes, so a change to
 * levelReward moves them all. The label tests call labelStep repeatedly, feeding each result back
 * in, to follow the whole count.
 */
#include "museum/CoinRules.h"
#include "rules/RulesFixture.h"

#include <gtest/gtest.h>

using namespace CoinRules;

TEST(LevelReward, FilledCellsTripledOnFiveByFive) {
    const auto five = rules_test::level(12, 5);
    const auto ten = rules_test::level(40, 10);
    const auto fifteen = rules_test::level(90, 15);
    struct Case {
        const char* name;
        int yes;
        const TavoroLevel* level;
        int reward, offerTotal, firstBurst, offerBurst;
    };
    // Twelve cells on 5 x 5 pay 12 x 3 = 36; other sizes, and a null level, pay the plain count.
    // The offer total is four times the reward. The first burst is half the reward rounded down,
    // so 1 gives 0 and 7 gives 3, and the offer burst is the remaining three times.
    const Case cases[] = {
        {"5 x 5 with 12 filled", 12, &five, 36, 144, 18, 108},
        {"10 x 10 with 1 filled: no piece flies", 1, &ten, 1, 4, 0, 3},
        {"15 x 15 with 100 filled", 100, &fifteen, 100, 400, 50, 300},
        {"no level", 7, nullptr, 7, 28, 3, 21},
        {"no rows", 0, &five, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = levelReward(c.yes, c.level);
        EXPECT_EQ(n, c.reward);
        EXPECT_EQ(offerTotal(n), c.offerTotal);
        EXPECT_EQ(n + offerExtra(n), offerTotal(n)) << "the base credit and the x4 extra add up to 4 N";
        EXPECT_EQ(rewardBurstPieces(n), c.firstBurst);
        EXPECT_EQ(offerBurstPieces(n), c.offerBurst);
    }
}

TEST(LevelReward, CountsOnlyYesMarks) {
    using C = Tavoro::CellStatus;
    const std::vector<C> marks{C::Yes, C::Cross, C::None, C::Yes, C::Yes, C::Cross};
    EXPECT_EQ(countYes(marks), 3);
    EXPECT_EQ(countYes({}), 0);
}

TEST(Hints, PaidWithCoinsFrom200) {
    struct Case {
        int balance;
        bool coins;
        int after;
    };
    // A hint costs 200. One coin less and it is not paid with coins at all, so 199 stays 199
    // instead of being partly spent.
    for (auto c : {Case{200, true, 0}, Case{199, false, 199}, Case{1000, true, 800}, Case{0, false, 0}}) {
        SCOPED_TRACE(c.balance);
        EXPECT_EQ(hintCostsCoins(c.balance), c.coins);
        EXPECT_EQ(balanceAfterHint(c.balance), c.after) << "never below 0";
    }
}

TEST(MuseumCredits, BurstPieces) {
    struct Case {
        int coins;
        bool basic;
        int pieces;
    };
    // Basic credits show three tenths of the coins and the others eight tenths, rounded down: 332
    // gives 99 or 265, and a single coin gives none. Ten coins must give exactly 3, so rounding
    // error may not pull it down to 2.
    for (auto c : {Case{200, true, 60}, Case{50, true, 15}, Case{50, false, 40}, Case{332, true, 99},
                   Case{332, false, 265}, Case{1, true, 0}, Case{10, true, 3}}) {
        SCOPED_TRACE(c.coins);
        EXPECT_EQ(museumBurstPieces(c.coins, c.basic), c.pieces);
    }
}

TEST(BalanceLabel, CapsAt99999) {
    EXPECT_EQ(labelValue(100000), 99999);
    EXPECT_EQ(labelValue(99999), 99999);
    EXPECT_EQ(labelValue(200), 200);
}

TEST(BalanceLabel, CountsInStepsOfSixThenOne) {
    auto run = [](int from, int to) {
        std::vector<int> shown;
        // The limit of 10000 ends the loop if a step ever passes the target or stalls, so a broken
        // labelStep fails the checks instead of hanging.
        for (int v = from; v != to && shown.size() < 10000;) {
            v = labelStep(v, to);
            shown.push_back(v);
        }
        return shown;
    };
    struct Case {
        const char* name;
        int from, to;
        std::vector<int> head; // the first values shown
        int switchAt;          // the first value after the last step of 6
        std::size_t frames;
    };
    // Counting up uses steps of 6 while the gap is above 51, counting down while it is above 31.
    // From 0 to 100, nine steps reach 54, where the gap is 46, so the ones begin at 55. From 500
    // to 300, twenty-nine steps reach 326 and the ones begin at 325.
    const Case cases[] = {
        {"up from 0 to 100", 0, 100, {6, 12, 18}, 55, 9 + 46},
        {"down from 500 to 300", 500, 300, {494, 488, 482}, 325, 29 + 26},
        {"one up", 7, 8, {8}, 8, 1},
        {"gap of exactly 51 up goes by ones", 0, 51, {1, 2, 3}, 1, 51},
        {"gap of 52 up starts with a 6", 0, 52, {6, 7}, 7, 1 + 46},
        {"gap of exactly 31 down goes by ones", 31, 0, {30, 29}, 30, 31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto shown = run(c.from, c.to);
        ASSERT_GE(shown.size(), c.head.size());
        EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + std::ptrdiff_t(c.head.size())), c.head);
        EXPECT_EQ(shown.back(), c.to);
        EXPECT_EQ(shown.size(), c.frames);
        // After the first step of 1 every step is 1.
        auto firstOne = std::find_if(shown.begin(), shown.end(), [&, prev = c.from](int v) mutable {
            // prev starts at the case's first balance, so the very first step is measured too;
            // that is how a count made only of ones is recognised.
            bool one = std::abs(v - prev) == 1;
            prev = v;
            return one;
        });
        ASSERT_NE(firstOne, shown.end());
        EXPECT_EQ(*firstOne, c.switchAt);
        for (auto it = firstOne; it + 1 != shown.end(); ++it)
            EXPECT_EQ(std::abs(*(it + 1) - *it), 1);
    }
    // At its target the label stays put, with no step of 1 past it.
    EXPECT_EQ(labelStep(42, 42), 42);
}

TEST(BalanceLabel, PulsesOnlyOnThePositiveHalfOfTheWave) {
    EXPECT_FLOAT_EQ(labelPulse(0), 0.f);
    // Here 40 t is a quarter turn, the top of the wave, so 0.08 is the largest pulse.
    EXPECT_NEAR(labelPulse(3.14159265358979 / 80), 0.08f, 1e-6) << "sin(40 t) = 1";
    EXPECT_FLOAT_EQ(labelPulse(3 * 3.14159265358979 / 80), 0.f) << "sin(40 t) = -1 clamps to 0";
}
