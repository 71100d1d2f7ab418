// The clear sequence on its timetable: the picture wave, the glide, the buttons, the
// artwork offer, the review prompt and messaging; and the hint.
#include "FlowFixture.h"

#include "platform/services/LocalReview.h"
#include "platform/ui/Image.h"
#include "ui/FadeIn.h"

namespace flowtest {
namespace {

// Plays whole levels in the game and checks what the clear shows and saves at given moments after
// the solve. solveLevel seeds a save, starts the game, opens the level and solves it, in that
// order, and returns the game time then. The tests add their offsets to that time with runTo,
// usually just before and just after a step is due, so a step that comes early or late fails.
// Tests that must change something between start and solve do these steps themselves.
class Clear : public FlowFixture {
  protected:
    // A returning player who has solved everything before `stageNo`, then opens and
    // solves it; returns the game time of the solve.
    double solveLevel(int stageNo, const std::function<void(TavoroSaveData&)>& more = {}) {
        seedReturning("2026/01/01 12:00:00", [&](TavoroSaveData& d) {
            for (int s = 1; s < stageNo; ++s)
                d.solved_level[s] = true;
            // Runs after the solved levels are filled in, so a test can add to them or overrule
            // them, and before the game starts with this save.
            if (more) more(d);
        });
        startGame();
        // The menu counts from 0 and levels from 1: level 11 is entry 10.
        openFromMenu(stageNo - 1);
        // EXPECT and not ASSERT, because a fatal gtest assertion returns without a value and does
        // not compile in a function that returns double.
        EXPECT_EQ(stage(), stageNo);
        solveBoard();
        EXPECT_TRUE(field->isSolved);
        return h->time();
    }
};

struct OfferCase {
    const char* name;
    int stageNo;
    bool owned;
    bool offered;
};

class ArtworkOffer : public Clear, public ::testing::WithParamInterface<OfferCase> {};

// The checks at 1.4 s and 1.55 s enclose the offer's moment. Levels without an offer run through
// the same times and must show no pop-up.
TEST_P(ArtworkOffer, OpensOneAndAHalfSecondsAfterTheSolveOnEverySixthLevelNotOwned) {
    const OfferCase& c = GetParam();
    const double t0 = solveLevel(c.stageNo, [&](TavoroSaveData& d) {
        // Artwork is owned under "p" and the level number, such as p5, the same key the tests
        // below look up.
        if (c.owned) d.purchased_level["p" + std::to_string(c.stageNo)] = true;
    });
    runTo(t0 + 1.4);
    EXPECT_EQ(openPopup("NewArtWork"), nullptr);
    if (c.offered) {
        EXPECT_FALSE(g.coins->moreCoinButton->interactable()) << "the x4 waits for the offer";
    }
    runTo(t0 + 1.55);
    EXPECT_EQ(openPopup("NewArtWork") != nullptr, c.offered);
    // Checked for every case: the x4 button must be usable whether or not an offer came.
    EXPECT_TRUE(g.coins->moreCoinButton->interactable());
}

// Level 12 fails the six-level step and level 5 fits it but is owned, so each reason for no offer
// has its case. The names become part of the test names, where gtest takes no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Levels, ArtworkOffer,
                         ::testing::Values(OfferCase{"level11", 11, false, true},
                                           OfferCase{"level12", 12, false, false},
                                           OfferCase{"level5owned", 5, true, false},
                                           OfferCase{"level17", 17, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Clear, TakingTheOfferWithAVideoOwnsTheArtworkAndPlaysTheReward) {
    const double t0 = solveLevel(11);
    runTo(t0 + 1.6);
    // Button 1 takes the offer and button 0 declines it.
    tapPopupButton("NewArtWork", 1);
    h.run(0.2);
    EXPECT_EQ(count("newartwork_get_tapped"), 1);
    EXPECT_EQ(count("newartwork_get_rewarded"), 1);
    EXPECT_TRUE(TavoroSaveManager::SaveData().purchased_level["p11"]);
    // Looks in the saved file too, since the check above sees just the data in memory.
    EXPECT_NE(savedFile().find("\"p11\""), std::string::npos);
    EXPECT_TRUE(g.rewardEffect->activeSelf());
}

TEST_F(Clear, TheRewardCardShowsTheArtworkJustTaken) {
    const platform::Color rose{1, 0, 1, 1}; // exact in 8 bits a channel
    // Registered before the level is played, so the lookup finds this picture when the reward card
    // is filled.
    h->resources().addPicture("level_images/p11", platform::Picture(4, 4, rose));
    const double t0 = solveLevel(11);
    runTo(t0 + 1.6);
    tapPopupButton("NewArtWork", 1);
    h.run(0.2);
    ASSERT_TRUE(g.rewardEffect->activeInHierarchy());
    const auto& shown = field->newAwtworkRewordImage->picture();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->pixel(1, 1), rose) << "level 11's picture, not the card's blank";
}

TEST_F(Clear, DecliningTheOfferOnlySendsItsEvent) {
    const double t0 = solveLevel(11);
    runTo(t0 + 1.5 + 2.3); // "No thanks" comes 2 s after the offer, over ten steps
    tapPopupButton("NewArtWork", 0);
    h.run(5);
    EXPECT_EQ(count("newartwork_loseit_tapped"), 1);
    EXPECT_EQ(openPopup("NewArtWork"), nullptr);
    EXPECT_FALSE(TavoroSaveManager::SaveData().purchased_level["p11"]);
}

TEST_F(Clear, WithoutAVideoTheOfferComesBackAfterTheNoVideoPopup) {
    network->settings().availability = platform::AdAvailability::Never;
    const double t0 = solveLevel(11);
    runTo(t0 + 1.6);
    tapPopupButton("NewArtWork", 1);
    h.run(3.5); // the ad manager waits 3 s for a video
    // Both pop-ups are open at this point: the offer returns without waiting for the other to be
    // closed.
    EXPECT_EQ(openCount("NoVideo"), 1);
    EXPECT_EQ(openCount("NewArtWork"), 1) << "offered again";
    EXPECT_FALSE(TavoroSaveManager::SaveData().purchased_level["p11"]);
}

TEST_F(Clear, LevelSixAsksForAReviewAndLevelThirteenSetsUpMessaging) {
    auto r = std::make_unique<platform::LocalReview>(h->log());
    // The pointer is taken before the move, which leaves r empty. The installed service then owns
    // the object, and the test reads its counter through this pointer.
    platform::LocalReview* review = r.get();
    platform::Services::install(std::move(r));
    const double t0 = solveLevel(6);
    runTo(t0 + 2.4);
    EXPECT_EQ(review->requests(), 0);
    runTo(t0 + 2.6);
    EXPECT_EQ(review->requests(), 1);
    // Level 6 has passed the moment at which level 13 sets up messaging, and must not have done
    // so.
    EXPECT_EQ(messaging->subscriberCount(), 0);
}

TEST_F(Clear, LevelThirteenSetsUpMessagingTwoAndAHalfSecondsAfterTheSolve) {
    const double t0 = solveLevel(13);
    runTo(t0 + 2.4);
    EXPECT_EQ(messaging->subscriberCount(), 0);
    runTo(t0 + 2.6);
    EXPECT_EQ(messaging->subscriberCount(), 1);
}

TEST_F(Clear, ThePictureWaveCrossesATenByTenBoardInSixtyThreeHundredths) {
    const double t0 = solveLevel(12); // the drag ends in the top-right corner
    ASSERT_EQ(field->width, 10);
    EXPECT_EQ(field->lastXY, (CellXY{9, 9}));
    FadeIn* far = field->cells(0, 0)->ans;
    FadeIn* near = field->cells(9, 9)->ans;
    // The wave starts at the last cell, (9,9), with no delay. The opposite corner is 18 steps away
    // and waits 18 x 0.035 = 0.63 s, so it is still clear at 0.6 s and showing at 0.75 s.
    runTo(t0 + 0.1);
    EXPECT_GT(near->alpha(), 0.f);
    runTo(t0 + 0.6);
    EXPECT_EQ(far->alpha(), 0.f);
    runTo(t0 + 0.75);
    EXPECT_GT(far->alpha(), 0.f);
}

TEST_F(Clear, TheBoardGlidesToItsClearPlaceAndTheButtonsFollowTheTimetable) {
    const double t0 = solveLevel(7);
    auto& rt = field->gameObject().rect();
    EXPECT_FALSE(field->settingButton->activeSelf());
    EXPECT_EQ(g.nextButton->gameObject().rect().anchoredPosition.x, -1000);
    runTo(t0 + 0.9);
    EXPECT_FLOAT_EQ(rt.scale.x, 1.f) << "the glide starts at 1 s";
    // The glide starts at 1 s and needs about 0.56 s, so it is over by now.
    runTo(t0 + 1.9);
    // The glide stops at 95 % of the way: from scale 1 towards 0.8 that is 1 - 0.95 x 0.2 = 0.81.
    EXPECT_LE(rt.scale.x, 0.81f);
    EXPECT_GE(rt.scale.x, 0.8f);
    EXPECT_FALSE(field->clearMoving);
    // At least 95 % of the way to the phone's clear place (a phone-shaped screen).
    const platform::Vec2 S = field->baseFieldPos_forClear, E = field->clearPositionPhone;
    EXPECT_NEAR(rt.anchoredPosition.y, E.y, 0.05f * std::abs(E.y - S.y) + 0.01f);
    EXPECT_NEAR(rt.anchoredPosition.x, E.x, 0.05f * std::abs(E.x - S.x) + 0.01f);
    // With no distance between start and end, the two position checks above would pass on a board
    // that stands still.
    EXPECT_GT(std::abs(E.y - S.y), 1.f) << "the board really moves";
    EXPECT_TRUE(g.nextButton->gameObject().activeSelf()) << "shown when the glide ends";
    EXPECT_TRUE(field->coinCounter->activeSelf());
    runTo(t0 + 2.05);
    EXPECT_TRUE(field->settingButton->activeSelf());
    runTo(t0 + 4.95);
    EXPECT_EQ(g.nextButton->gameObject().rect().anchoredPosition.x, -1000) << "waits off screen";
    // The 0.3 s slide starts at about 5 s from 300 left of its place, so here it is near its
    // middle, and by 5.4 s it has ended.
    runTo(t0 + 5.15);
    const float mid = g.nextButton->gameObject().rect().anchoredPosition.x;
    EXPECT_GT(mid, -300.f);
    EXPECT_LT(mid, 0.f);
    runTo(t0 + 5.4);
    EXPECT_FLOAT_EQ(g.nextButton->gameObject().rect().anchoredPosition.x, 0.f);
}

TEST_F(Clear, HideModeSkipsTheRewardAndHidesItsObjectsWhenTheGlideEnds) {
    seedReturning("2026/01/01 12:00:00", [](TavoroSaveData& d) {
        for (int s = 1; s < 7; ++s)
            d.solved_level[s] = true;
    });
    startGame();
    // A stand-alone object next to the board shows that hiding works through the hideModeObject
    // list.
    platform::GameObject& extra = h->createObject("HideMe", field->gameObject().parent());
    field->hideModeObject.push_back(&extra);
    // Set between the start and the solve, which is why solveLevel cannot be used here.
    field->SetHideMode(true);
    openFromMenu(6);
    const int before = TavoroSaveManager::SaveData().coin;
    solveBoard();
    // 1.2 s is inside the glide, which runs from 1 s to about 1.56 s: the object must stay until
    // the glide ends.
    h.run(1.2);
    EXPECT_TRUE(extra.activeSelf());
    h.run(6);
    EXPECT_FALSE(extra.activeSelf());
    EXPECT_EQ(TavoroSaveManager::SaveData().coin, before) << "no reward";
}

TEST_F(Clear, WithoutHideModeTheSolvePaysTheReward) {
    // The coins in the seeded save. The hint test below relies on the same amount when it expects
    // 0 after paying 200.
    const int before = 200;
    solveLevel(7);
    h.run(6);
    EXPECT_EQ(TavoroSaveManager::SaveData().coin, before + 15) << "5 cells, tripled on a 5 x 5 board";
}

TEST_F(Clear, AHintWithTwoCellsLeftFillsThemAndTheThirdRevealFindsNothing) {
    seedReturning();
    startGame();
    game->clearToTheStage(1);
    openFromMenu(1);
    ASSERT_EQ(stage(), 2);
    h.run(0.6);
    // Row 4, columns 0 to 2. Columns 3 and 4 stay open, which leaves the hint two cells to fill.
    dragRow(4, 0, 2); // three of the five filled cells
    ASSERT_FALSE(field->isSolved);
    h.run(0.5);
    // Built while the level select was showing: the empty rows' strips stay complete
    // when the board wakes, so no wave crosses the rest of the painted row.
    EXPECT_EQ(field->cells(4, 3)->state(), CS::None);
    EXPECT_EQ(field->cells(4, 4)->state(), CS::None);
    platform::GameObject* hint = h->find("Game/HintButton");
    ASSERT_NE(hint, nullptr);
    const double t0 = h->time();
    tapObject(*hint);
    EXPECT_EQ(TavoroSaveManager::SaveData().coin, 0) << "the hint costs 200 coins";
    // One reveal has landed by 0.35 s and the second by 0.65 s. At that pace the third falls
    // before 1.0 s, when the board is already solved.
    runTo(t0 + 0.35);
    int marked = 0;
    for (int c = 0; c < 5; ++c)
        marked += field->cells(4, c)->state() == CS::Yes;
    EXPECT_EQ(marked, 4);
    runTo(t0 + 0.65);
    EXPECT_TRUE(field->isSolved);
    runTo(t0 + 1.0);
    EXPECT_EQ(stored(2), nullptr) << "the third reveal records nothing on a solved board";
    // A reveal on the solved board must not end the level a second time.
    EXPECT_EQ(count("level_end"), 1);
}

} // namespace
} // namespace flowtest

namespace flowtest {
namespace {

TEST_F(Clear, ALevelOpenedDuringTheClearIsNeitherMovedNorCoveredByIt) {
    const double t0 = solveLevel(7);
    // Before the glide starts at 1 s, so the glide, the reward and the button are all still
    // pending when the other level opens.
    runTo(t0 + 0.5);
    openFromMenu(7); // level 8, while the clear's steps are still to come
    ASSERT_EQ(stage(), 8);
    // Long enough for the whole old timetable, whose last step ends by 5.4 s, to pass over the new
    // board.
    h.run(6);
    auto& rt = field->gameObject().rect();
    EXPECT_FLOAT_EQ(rt.scale.x, 1.f);
    EXPECT_FALSE(g.nextButton->gameObject().activeSelf()) << "no next button over a board in play";
    // The next solve still brings the button to its place.
    const double t1 = h->time();
    solveBoard();
    runTo(t1 + 6.5);
    EXPECT_TRUE(g.nextButton->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(g.nextButton->gameObject().rect().anchoredPosition.x, 0.f);
}

} // namespace
} // namespace flowtest

namespace flowtest {
namespace {

// The canvas is portrait in any window: a tablet-shaped window glides like a phone.
TEST_F(Clear, InAWideWindowTheBoardGlidesToThePhonePlace) {
    // The size is set before the game starts, so the layout is built for a 3:4 window from the
    // beginning.
    h->screen().width = 1536;
    h->screen().height = 2048;
    h->screen().safeArea = {0, 0, 1536, 2048};
    const double t0 = solveLevel(7);
    ASSERT_FALSE(field->isIPad);
    runTo(t0 + 2);
    // Allows the last 5 % of the distance, since the glide stops there, plus a little for
    // rounding.
    const platform::Vec2 S = field->baseFieldPos_forClear, E = field->clearPositionPhone;
    auto& rt = field->gameObject().rect();
    EXPECT_NEAR(rt.anchoredPosition.x, E.x, 0.05f * std::abs(E.x - S.x) + 0.01f);
    EXPECT_NEAR(rt.anchoredPosition.y, E.y, 0.05f * std::abs(E.y - S.y) + 0.01f);
}

} // namespace
} // namespace flowtest
