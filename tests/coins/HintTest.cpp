// Hints: paid with 200 coins from that balance on, else for a rewarded video (free
// in developer mode); and the hint bulb that lights after 30 idle seconds.
#include "CoinFixture.h"

namespace coinstest {
namespace {

using HintTest = CoinFixture;

TEST_F(HintTest, HintIsPaidWithCoinsOrAVideo) {
    struct Case {
        const char* name;
        int balance;
        bool devMode;
        platform::AdAvailability ads;
        int balanceAfter;
        int hints;        // hints the board opened (three cells each)
        int coinEvents;   // "game_hint_coin"
        int tapEvents;    // "game_hint_tapped"
        int rewardEvents; // "game_hint_rewarded"
        int popups;       // no-video pop-ups
        bool markerAfter; // the hint button's coin marker
    };
    using A = platform::AdAvailability;
    const Case cases[] = {
        {"exactly 200: paid, the marker goes", 200, false, A::Always, 0, 1, 1, 0, 0, 0, false},
        {"500: paid, the marker stays", 500, false, A::Always, 300, 1, 1, 0, 0, 0, true},
        {"199: a video instead", 199, false, A::Always, 199, 1, 0, 1, 1, 0, false},
        {"199 in developer mode: free, no event", 199, true, A::Always, 199, 1, 0, 0, 0, 0, false},
        {"199 and no video: the no-video pop-up, no hint", 199, false, A::Never, 199, 0, 0, 1, 0, 1, false},
        // (developer mode only logs its events locally)
        {"developer mode does not make a paid hint free", 300, true, A::Always, 100, 1, 0, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        noVideoPopups = 0;
        TavoroSaveManager::SaveData().option.enable_dev_mode = c.devMode;
        network->settings().availability = c.ads;
        setBalance(c.balance);
        open(7); // Init shows the marker for the balance
        analytics->clear();
        EXPECT_EQ(coins->hintCoinModeObject->activeSelf(), c.balance >= 200);
        coins->wantHelp();
        EXPECT_EQ(balance(), c.balanceAfter);
        EXPECT_EQ(savedBalance(), c.balanceAfter);
        h.run(1);
        EXPECT_EQ(yesMarks(), 3 * c.hints);
        EXPECT_EQ(count("game_hint_coin"), c.coinEvents);
        EXPECT_EQ(count("game_hint_tapped"), c.tapEvents);
        EXPECT_EQ(count("game_hint_rewarded"), c.rewardEvents);
        EXPECT_EQ(noVideoPopups, c.popups);
        EXPECT_EQ(coins->hintCoinModeObject->activeSelf(), c.markerAfter);
        EXPECT_EQ(screenReports("GameScreen_LV7"), c.rewardEvents) << "re-reported after a video only";
        h.run(3);
        EXPECT_EQ(labelText(), std::to_string(c.balanceAfter)) << "the label counts to the new balance";
    }
}

TEST_F(HintTest, HintButtonOfTheBoardViewAsksForAHint) {
    setBalance(450);
    open(7);
    GameObject* button = h->findDeep("HintButton");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->getComponent<platform::Button>()->click());
    EXPECT_EQ(balance(), 250);
    struct Step {
        double at;
        int marks;
    };
    const double t0 = h->time();
    for (Step s : {Step{0.25, 0}, Step{0.35, 1}, Step{0.65, 2}, Step{0.95, 3}, Step{2, 3}}) {
        runTo(t0 + s.at);
        EXPECT_EQ(yesMarks(), s.marks) << "at " << s.at << " s";
    }
}

TEST_F(HintTest, VideoClosedEarlyGivesNoHint) {
    network->settings().instant = false;
    setBalance(0);
    open(7);
    coins->wantHelp();
    network->pressClose();
    h.run(1);
    EXPECT_EQ(yesMarks(), 0);
    EXPECT_EQ(count("game_hint_rewarded"), 0);
    // asking again works, and a watched video then opens the hint
    network->settings().instant = true;
    coins->wantHelp();
    h.run(1);
    EXPECT_EQ(yesMarks(), 3);
}

TEST_F(HintTest, VideoRewardAfterTheBoardIsGoneDoesNothing) {
    network->settings().instant = false;
    setBalance(0);
    open(7);
    coins->wantHelp();
    h->destroy(*coins);
    field->coinSystem = nullptr;
    h.frame();
    network->update(60); // the video runs to its end and closes with its reward
    h.run(1);
    EXPECT_EQ(yesMarks(), 0);
}

TEST_F(HintTest, BulbLightsAfterThirtyIdleSecondsForAboutTwoSeconds) {
    const double t0 = h->time();
    open(12); // the build starts the idle wait
    platform::Animation* bulb = coins->hintDenkyu;
    EXPECT_FALSE(bulb->enabled());
    runTo(t0 + 29.9);
    EXPECT_FALSE(bulb->enabled());
    runTo(t0 + 30.1);
    EXPECT_TRUE(bulb->enabled());
    runTo(t0 + 31.9);
    EXPECT_TRUE(bulb->enabled());
    runTo(t0 + 32.2);
    EXPECT_FALSE(bulb->enabled());
    // every frame of those 2 s scheduled its own stop; the last runs near 34 s, and
    // the next reminder comes 30 s after it
    runTo(t0 + 63.9);
    EXPECT_FALSE(bulb->enabled());
    runTo(t0 + 64.3);
    EXPECT_TRUE(bulb->enabled());
}

TEST_F(HintTest, HintAndOfferRequestsRestartTheIdleTime) {
    struct Case {
        const char* name;
        // A plain function rather than a pointer to member: g++'s alignment check
        // misreads a pointer-to-member call and stops the sanitizer build here.
        void (*request)(CoinSystem&);
    };
    const Case cases[] = {{"hint", [](CoinSystem& c) { c.wantHelp(); }},
                          {"x4 offer", [](CoinSystem& c) { c.NeedMoreCoins(); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setBalance(1000);
        open(12);
        const double t0 = h->time();
        runTo(t0 + 20);
        c.request(*coins);
        runTo(t0 + 45);
        EXPECT_FALSE(coins->hintDenkyu->enabled()) << "only 25 s since the request";
        runTo(t0 + 50.2);
        EXPECT_TRUE(coins->hintDenkyu->enabled());
    }
}

TEST_F(HintTest, NothingLeftToOpenChargesNothing) {
    struct Case {
        const char* name;
        int balance;
    };
    const Case cases[] = {{"with coins", 500}, {"for a video", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        analytics->clear();
        setBalance(c.balance);
        openAndFill(12); // every filled cell marked: the clear is coming
        coins->wantHelp();
        EXPECT_EQ(balance(), c.balance);
        EXPECT_EQ(count("game_hint_coin") + count("game_hint_tapped"), 0);
    }
}

} // namespace
} // namespace coinstest
