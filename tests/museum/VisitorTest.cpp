// Museum visitors: the coin and video bubbles a tap collects, the tap pause, hiding
// with the picker, walking.
#include "MuseumFixture.h"

#include "museum/CoinEffect.h"
#include "platform/ui/EventSystem.h"

#include <limits>

namespace museumtest {
namespace {

class VisitorTest : public MuseumFixture {
  protected:
    void SetUp() override {
        MuseumFixture::SetUp();
        seed([](TavoroSaveData& d) { d.past_daily_rewarded_day = "2026/03/10"; }); // no dialog today
        startGame();
        openMuseum();
        ASSERT_EQ(museum().visiters.size(), 1u);
        v = museum().visiters[0];
        v->sp = 0; // stays where it is unless a test lets it walk
        v->HideCoin();
        Visiter::movieShowing = false;
        h.run(1.0);
    }
    void tap() {
        platform::EventSystem::of(h.world()).queueTapOn(v->gameObject());
        h.frame();
    }
    void raise(bool video) {
        v->HideCoin();
        (video ? v->cloud : v->coin)->setActive(true);
        if (video) {
            v->gold->setActive(true);
            Visiter::movieShowing = true;
        }
    }
    float alpha() { return v->gameObject().getComponent<platform::Image>()->alpha(); }
    int liveCoins() { return museum().coins()->coinEffect->liveCoins(); }
    Visiter* v = nullptr;
};

TEST_F(VisitorTest, ACoinBubbleGivesOneCoinWithoutFlyingCoins) {
    raise(false);
    const int before = save().coin;
    tap();
    EXPECT_EQ(save().coin, before + 1);
    EXPECT_EQ(liveCoins(), 0);
    EXPECT_EQ(count("visiter_coin_tapped"), 1);
    EXPECT_FALSE(v->CoinShowing());
    EXPECT_TRUE(v->got->activeSelf());
    EXPECT_NE(savedFile().find("\"coin\": " + std::to_string(before + 1)), std::string::npos);
}

// A balance at the top of int stays there: the credit stops at the limit instead of
// wrapping into a negative balance (a save may hold any number).
TEST_F(VisitorTest, ACoinOnABalanceAtTheLimitStopsThere) {
    for (bool video : {false, true}) {
        SCOPED_TRACE(video ? "a video bubble" : "a coin bubble");
        save().coin = std::numeric_limits<int>::max() - 1;
        raise(video);
        tap();
        h.run(4.0); // past the tap pause
        EXPECT_EQ(save().coin, std::numeric_limits<int>::max());
        EXPECT_NE(savedFile().find("\"coin\": " + std::to_string(std::numeric_limits<int>::max())), std::string::npos);
    }
}

TEST_F(VisitorTest, AWatchedVideoGivesTwoHundredCoinsAndHoldsBackTheNextVideoBubble) {
    raise(true);
    const int before = save().coin;
    tap();
    h.frame();
    EXPECT_EQ(count("visiter_movie_tapped"), 1);
    EXPECT_EQ(count("visiter_movie_rewarded"), 1);
    EXPECT_EQ(save().coin, before + 200);
    EXPECT_EQ(liveCoins(), 60);
    EXPECT_FALSE(Visiter::movieShowing);
    EXPECT_NEAR(Visiter::pastMovieTime, h->time(), 0.1);
    EXPECT_TRUE(v->canMovie);
    EXPECT_FALSE(v->CoinShowing());
}

TEST_F(VisitorTest, WithoutAVideoTheBubbleStaysAndCanBeTappedAgainAfterThreeSeconds) {
    network->settings().availability = platform::AdAvailability::Never;
    raise(true);
    const int before = save().coin;
    tap();
    EXPECT_FALSE(v->button->activeSelf());
    h.run(1.0);
    tap(); // still in the tap pause: nothing
    EXPECT_EQ(count("visiter_movie_tapped"), 1);
    h.run(3.0);
    EXPECT_TRUE(v->canMovie);
    EXPECT_TRUE(v->cloud->activeSelf());
    EXPECT_TRUE(v->button->activeSelf());
    EXPECT_EQ(save().coin, before);
}

TEST_F(VisitorTest, ATapWithoutABubbleDimsTheVisitorForThreeSeconds) {
    tap();
    h.run(0.6);
    EXPECT_NEAR(alpha(), 0.5f, 0.01f);
    EXPECT_FALSE(v->button->activeSelf());
    EXPECT_EQ(count("visiter_coin_tapped"), 0);
    h.run(3.0);
    EXPECT_TRUE(v->button->activeSelf());
    EXPECT_NEAR(alpha(), 0.85f, 0.01f);
}

TEST_F(VisitorTest, OpeningThePickerHidesTheBubbleAndClosingItShowsItAgain) {
    raise(false);
    museum().ClickButton();
    h.run(1.1);
    EXPECT_FALSE(v->coin->activeSelf());
    EXPECT_FALSE(v->button->activeSelf());
    EXPECT_NEAR(alpha(), 0.f, 0.01f);
    const int before = save().coin;
    tap();
    EXPECT_EQ(save().coin, before); // no taps while hidden
    museum().ClickButton();
    h.run(0.6);
    EXPECT_TRUE(v->coin->activeSelf());
    EXPECT_TRUE(v->button->activeSelf());
}

TEST_F(VisitorTest, TheTapPauseEndingWhileThePickerIsOpenKeepsTheVisitorHidden) {
    raise(false);
    tap(); // collects the coin; the tap pause runs 3 s
    museum().ClickButton(); // the picker opens during the pause
    h.run(3.5);             // the pause ends behind the open picker
    EXPECT_FALSE(v->button->activeSelf()) << "no taps while the picker is open";
    EXPECT_NEAR(alpha(), 0.f, 0.01f);
    museum().ClickButton();
    h.run(0.6);
    EXPECT_TRUE(v->button->activeSelf());
    EXPECT_NEAR(alpha(), 0.85f, 0.01f);
}

TEST_F(VisitorTest, VisitorsOfANewSetUpStayHiddenWhileThePickerIsStillOpen) {
    // The player leaves the museum with the picker open and comes back: the set-up makes
    // new visitors, and they must not walk in front of the open picker.
    raise(false);
    museum().ClickButton();
    h.run(1.1);
    closeMuseum();
    openMuseum();
    h.run(1.0);
    ASSERT_TRUE(museum().panelShown());
    ASSERT_FALSE(museum().visiters.empty());
    for (Visiter* w : museum().visiters) {
        EXPECT_FALSE(w->button->activeSelf());
        EXPECT_FALSE(w->CoinShowing());
        EXPECT_NEAR(w->gameObject().getComponent<platform::Image>()->alpha(), 0.f, 0.01f);
    }
    museum().ClickButton();
    h.run(0.6);
    for (Visiter* w : museum().visiters) {
        EXPECT_TRUE(w->button->activeSelf());
        EXPECT_NEAR(w->gameObject().getComponent<platform::Image>()->alpha(), 0.85f, 0.01f);
    }
}

TEST_F(VisitorTest, AVideoBubbleCollectedBehindThePickerDoesNotComeBackWhenItCloses) {
    // The video comes after the ad manager's wait, by which time the player opened the picker.
    network->settings().availability = platform::AdAvailability::Never;
    raise(true);
    const int before = save().coin;
    tap();
    museum().ClickButton();
    network->settings().availability = platform::AdAvailability::Always;
    h.run(3.5);
    ASSERT_EQ(count("visiter_movie_rewarded"), 1);
    EXPECT_EQ(save().coin, before + 200);
    museum().ClickButton();
    h.run(0.6);
    EXPECT_FALSE(v->cloud->activeSelf()) << "the bubble was collected";
    EXPECT_FALSE(v->gold->activeSelf());
    EXPECT_FALSE(Visiter::movieShowing);
}

TEST_F(VisitorTest, VisitorsWalkSideWaysAtTheirSpeedAndStopWithinReach) {
    v->sp = 2;
    v->nextTime = 1e9;
    auto& pos = v->gameObject().rect().anchoredPosition;
    pos = {0, 40};
    v->MoveTo({100, 40});
    h.frame();
    EXPECT_NEAR(pos.x, 2, 1e-3);
    EXPECT_NEAR(pos.y, 40, 1e-3);
    h.frames(10);
    EXPECT_NEAR(pos.x, 22, 1e-3);

    pos = {0, 40};
    v->MoveTo({2, 40}); // squared distance 4: arrived
    h.frames(3);
    EXPECT_EQ(pos.x, 0);
    EXPECT_TRUE(v->standing);

    // a new destination keeps the visitor's height
    v->nextTime = h->time();
    h.frame();
    EXPECT_EQ(v->target.y, 40);
    EXPECT_GE(v->target.x, -500);
    EXPECT_LE(v->target.x, 500);
}

} // namespace
} // namespace museumtest
