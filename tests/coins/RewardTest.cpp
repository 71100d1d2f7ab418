// The level reward at the clear: the clear screen's texts, the burst at 2.3 s, the
// credit 1.2 s later, the x4 offer through a rewarded video, and the saved balance.
#include "CoinFixture.h"

#include <limits>

namespace coinstest {
namespace {

using RewardTest = CoinFixture;

// Calls solved() directly, so the times count from t0 without the board's own solve path. The
// checks sit 0.05 s either side of two moments: the burst at 2.3 s and the credit at 2.3 + 1.2 =
// 3.5 s.
TEST_F(RewardTest, SolvedLevelPaysItsFilledCellsOnTheClock) {
    struct Case {
        const char* name;
        int level;
        int reward; // N
        const char* profit;
        // 4 N, the reward plus the 3 N that the offer would add: 36 + 108 = 144.
        const char* total;
        // Both cases fit N / 2 in whole numbers: 36 gives 18 and 1 gives 0. The credit must arrive
        // even when no piece flies.
        int pieces; // of the burst at 2.3 s
    };
    const Case cases[] = {
        {"5 x 5 with 12 filled cells: tripled", 7, 36, "+ 36", "144", 18},
        {"10 x 10 with one filled cell: no piece flies", 12, 1, "+ 1", "4", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setBalance(200);
        openAndFill(c.level);
        // GetPutCount() already holds the multiplied reward: 12 filled cells on the 5 x 5 give 36,
        // while the single cell on the 10 x 10 stays 1.
        EXPECT_EQ(coins->GetPutCount(), c.reward);
        const double t0 = h->time();
        coins->solved();
        EXPECT_EQ(coins->profitCoinText->text(), c.profit);
        EXPECT_EQ(coins->clearCoinText->text(), c.total);
        EXPECT_TRUE(coins->moreCoinButton->interactable());

        runTo(t0 + 2.25);
        EXPECT_EQ(liveCoins(), 0) << "no burst before 2.3 s";
        runTo(t0 + 2.35);
        EXPECT_EQ(liveCoins(), c.pieces);
        runTo(t0 + 3.45);
        EXPECT_EQ(balance(), 200) << "the credit waits for the count-up";
        runTo(t0 + 3.55);
        EXPECT_EQ(balance(), 200 + c.reward);
        EXPECT_EQ(savedBalance(), 200 + c.reward);
        EXPECT_EQ(liveCoins(), 0) << "every piece has landed and gone";
        EXPECT_TRUE(coins->moreCoinAnimator.front()->enabled()) << "the x4 button calls for attention";
        // The label trails the balance: a gap of 36 closes by ones, about 36 frames, well inside 3
        // s.
        h.run(3);
        EXPECT_EQ(labelText(), std::to_string(200 + c.reward));
    }
}

// Marks cells through drawCell() instead of calling solved(), so the field itself has to notice
// the last filled cell, start the reward and hide the hint button. The balance runs 10 + 36 = 46,
// then 46 + 108 = 154 with the offer.
TEST_F(RewardTest, SolvingTheBoardPaysThroughItsClearScreen) {
    setBalance(10);
    open(7);
    GameObject& clearScreen = *coins->moreCoinButton->gameObject().parent();
    EXPECT_FALSE(clearScreen.activeInHierarchy());
    // drawCell() takes column then row, the reverse of answer.isFilled(). Level 7 is not
    // symmetric, so swapping them would mark wrong cells and leave the board unsolved.
    for (int r = 0; r < field->answer.Height(); ++r)
        for (int c = 0; c < field->answer.Width(); ++c)
            if (field->answer.isFilled(r, c)) field->drawCell(c, r, true);
    ASSERT_TRUE(field->isSolved);
    const double t0 = h->time();
    EXPECT_EQ(coins->profitCoinText->text(), "+ 36");
    EXPECT_FALSE(h->findDeep("HintButton")->activeSelf()) << "no hint on a solved board";
    runTo(t0 + 3.6);
    EXPECT_EQ(balance(), 46);
    EXPECT_TRUE(clearScreen.activeInHierarchy()) << "shown when the board's glide ends";
    EXPECT_TRUE(field->coinCounter->activeInHierarchy());
    ASSERT_TRUE(coins->moreCoinButton->click());
    h.run(1.3);
    EXPECT_EQ(balance(), 46 + 108);
    h.run(2);
    EXPECT_EQ(labelText(), "154");
}

TEST_F(RewardTest, FourTimesOfferThroughARewardedVideo) {
    setBalance(200);
    openAndFill(7);
    const double t0 = h->time();
    coins->solved();
    runTo(t0 + 3.6);
    ASSERT_EQ(balance(), 236);

    const double tap = h->time();
    // solved() was called without the board, which is what shows the clear screen, so the button's
    // parent is activated by hand before the click.
    coins->moreCoinButton->gameObject().parent()->setActive(true); // the clear screen, as the board shows it
    // Cleared after the solve, so the counts below belong to the offer alone.
    analytics->clear();
    ASSERT_TRUE(coins->moreCoinButton->click());
    EXPECT_EQ(count("coin_4x_tapped"), 1);
    EXPECT_EQ(count("coin_4x_rewarded"), 1);
    EXPECT_EQ(screenReports("GameScreen_LV7"), 1) << "the board's screen again after the video";
    EXPECT_FALSE(coins->moreCoinButton->interactable());
    EXPECT_FLOAT_EQ(coins->moreCoinSprite.front()->alpha(), 0.3f);
    for (auto* t : coins->moreCoinText)
        EXPECT_FLOAT_EQ(t->alpha(), 0.3f);
    EXPECT_FALSE(coins->moreCoinAnimator.front()->enabled());
    // The base burst has landed by now, so the live pieces are the offer's own: 3 x 36 = 108, one
    // for each coin, where the base burst flew 18 for 36.
    h.frame();
    EXPECT_EQ(liveCoins(), 108) << "a fever burst of 3 N pieces";
    runTo(tap + 1.15);
    EXPECT_EQ(balance(), 236);
    runTo(tap + 1.25);
    EXPECT_EQ(balance(), 200 + 4 * 36);
    EXPECT_EQ(savedBalance(), 344);
    EXPECT_EQ(noVideoPopups, 0);
}

// Taken at 0.5 s, the offer's 108 falls due near 1.7 s, ahead of the base 36 at 3.5 s. Neither
// credit may cancel or overwrite the other.
TEST_F(RewardTest, FourTimesOfferBeforeTheBaseCreditStillPaysBoth) {
    setBalance(0);
    openAndFill(7);
    const double t0 = h->time();
    coins->solved();
    runTo(t0 + 0.5);
    coins->NeedMoreCoins();
    runTo(t0 + 5);
    EXPECT_EQ(balance(), 36 + 108);
}

TEST_F(RewardTest, FourTimesOfferTakenBeforeTheBaseCreditLeavesTheSpentButtonQuiet) {
    // The base credit calls attention to the x4 button; once the x4 is spent, the dimmed,
    // disabled button must not start pulsing again when the base credit arrives.
    setBalance(0);
    openAndFill(7);
    const double t0 = h->time();
    coins->solved();
    runTo(t0 + 0.5);
    coins->NeedMoreCoins();
    ASSERT_FALSE(coins->moreCoinButton->interactable());
    // Runs past the base credit at 3.5 s. The balance of 144 proves that credit has happened;
    // without it the quiet button below would show nothing.
    runTo(t0 + 5);
    ASSERT_EQ(balance(), 36 + 108);
    EXPECT_FALSE(coins->moreCoinButton->interactable());
    EXPECT_FLOAT_EQ(coins->moreCoinSprite.front()->alpha(), 0.3f);
    for (auto* a : coins->moreCoinAnimator)
        EXPECT_FALSE(a->enabled());
}

// Level 12 is worth 1 coin, so a reward worked out again when the credit falls due would not give
// 36.
TEST_F(RewardTest, RewardIsFixedAtTheSolveEvenIfAnotherLevelOpensBeforeTheCredit) {
    setBalance(0);
    openAndFill(7);
    const double t0 = h->time();
    coins->solved();
    std::string error;
    ASSERT_TRUE(scene::openLevel(h.world(), 12, &error)) << error; // an empty board
    runTo(t0 + 3.6);
    EXPECT_EQ(balance(), 36);
}

// open() runs 0.2 s, so t1 is about t0 + 1.2 s and the second solve comes while the first reward
// is still pending. One shared pending amount would lose the 36; the balance has to go 0, 36, 37.
TEST_F(RewardTest, TwoSolvesCloseTogetherEachPayTheirOwnReward) {
    setBalance(0);
    openAndFill(7); // N = 36
    const double t0 = h->time();
    coins->solved();
    runTo(t0 + 1);
    openAndFill(12); // N = 1
    const double t1 = h->time();
    coins->solved();
    runTo(t0 + 2.35);
    EXPECT_EQ(liveCoins(), 18) << "the first solve's burst";
    runTo(t0 + 3.55);
    EXPECT_EQ(balance(), 36);
    runTo(t1 + 3.55);
    EXPECT_EQ(balance(), 37);
}

TEST_F(RewardTest, FourTimesOfferWithoutAVideoOrCutShortGrantsNothing) {
    struct Case {
        const char* name;
        platform::AdAvailability availability;
        bool closeEarly;
        int popups;
    };
    const Case cases[] = {
        {"no video: the no-video pop-up, the button stays usable", platform::AdAvailability::Never, false, 1},
        {"video closed before its end", platform::AdAvailability::Always, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        noVideoPopups = 0;
        analytics->clear();
        network->settings().availability = c.availability;
        // With instant off, the video stays open until pressClose() ends it ahead of its reward.
        network->settings().instant = !c.closeEarly;
        setBalance(50);
        openAndFill(12);
        coins->solved();
        h.run(4);
        // 50 + 1 from the base credit; a granted offer would add 3 more and read 54.
        ASSERT_EQ(balance(), 51);
        coins->NeedMoreCoins();
        if (c.closeEarly) network->pressClose();
        h.run(2);
        EXPECT_EQ(balance(), 51);
        EXPECT_EQ(count("coin_4x_tapped"), 1);
        EXPECT_EQ(count("coin_4x_rewarded"), 0);
        EXPECT_EQ(noVideoPopups, c.popups);
        EXPECT_TRUE(coins->moreCoinButton->interactable()) << "the offer may be asked again";
        EXPECT_FLOAT_EQ(coins->moreCoinSprite.front()->alpha(), 1.f);
    }
}

// No video is available, so the extra 108 has to come without one: 36 + 108 = 144.
TEST_F(RewardTest, DeveloperModeGrantsTheExtraWithoutVideoOrEvent) {
    TavoroSaveManager::SaveData().option.enable_dev_mode = true;
    network->settings().availability = platform::AdAvailability::Never;
    setBalance(0);
    openAndFill(7);
    coins->solved();
    h.run(4);
    coins->NeedMoreCoins();
    h.run(2);
    EXPECT_EQ(balance(), 144);
    EXPECT_EQ(count("coin_4x_tapped"), 0);
    EXPECT_EQ(noVideoPopups, 0);
}

TEST_F(RewardTest, InitRestoresTheOfferButtonForTheNextLevel) {
    openAndFill(7);
    coins->solved();
    h.run(4);
    coins->NeedMoreCoins();
    ASSERT_FLOAT_EQ(coins->moreCoinSprite.front()->alpha(), 0.3f);
    open(12); // the next level's build
    EXPECT_FLOAT_EQ(coins->moreCoinSprite.front()->alpha(), 1.f);
    for (auto* t : coins->moreCoinText)
        EXPECT_FLOAT_EQ(t->alpha(), 1.f);
    // The build leaves the animator running and solved() stops it, so its state flips between the
    // two checks.
    EXPECT_TRUE(coins->moreCoinAnimator.front()->enabled());
    coins->solved();
    EXPECT_TRUE(coins->moreCoinButton->interactable());
    EXPECT_FALSE(coins->moreCoinAnimator.front()->enabled()) << "quiet until the base credit";
}

// The label does not poll the save: it moves on setCoin() or a jump to the balance, so a direct
// write leaves it at 10.
TEST_F(RewardTest, DeveloperBalanceSetterSavesWithoutTellingTheLabel) {
    setBalance(10);
    auto& dev = h->createObject("AddMoney").addComponent<AddMoney>();
    dev.target = 5000;
    dev.SetMoney();
    h.run(1);
    EXPECT_EQ(balance(), 5000);
    EXPECT_EQ(savedBalance(), 5000);
    EXPECT_EQ(labelText(), "10");
}

// top - 10 + 36 is beyond int, and signed overflow is undefined in C++, so the sum has to stop at
// top. savedBalance() reads with std::stoi, which throws on a number that int can't hold, so a
// larger value in the file fails too.
TEST_F(RewardTest, ABalanceNearTheLimitStopsThereInsteadOfTurningNegative) {
    const int top = std::numeric_limits<int>::max();
    setBalance(top - 10);
    openAndFill(7); // pays 36
    const double t0 = h->time();
    coins->solved();
    runTo(t0 + 3.6);
    EXPECT_EQ(balance(), top);
    EXPECT_EQ(savedBalance(), top);
}

} // namespace
} // namespace coinstest
