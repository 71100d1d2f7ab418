// Lives on the board: the icons, the out-of-lives pop-up with its restart and its
// life for a video, the restart button and the no-video pop-up.
#include "FlowFixture.h"

#include "ui/FadeIn.h"

namespace flowtest {
namespace {

class Lives : public FlowFixture {
  protected:
    // Level 7 on the board for a returning player.
    void SetUp() override {
        FlowFixture::SetUp();
        seedReturning("2026/01/01 12:00:00", [](TavoroSaveData& d) {
            for (int s = 1; s < 7; ++s)
                d.solved_level[s] = true;
        });
        startGame();
        openFromMenu(6);
        ASSERT_EQ(stage(), 7);
        h.run(1.5);
    }
    // A pen mark on an empty cell of the bottom row (the answer is the top row).
    void wrongMark(int col) {
        tapCell(0, col);
        h.run(0.6); // past the refusal after a wrong mark
    }
    int iconsShown() {
        int n = 0;
        for (Heart* heart : game->heartList)
            n += heart->_isActive;
        return n;
    }
};

TEST_F(Lives, ThreeWrongMarksTakeTheIconsInTurnAndOpenGameOverOnceAfterTheLast) {
    // Opened from the menu, the three icons fade in 0.7, 0.9 and 1.1 s after the build.
    for (Heart* heart : game->heartList)
        EXPECT_EQ(heart->fade()->alpha(), 1.f);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        tapCell(0, k);
        EXPECT_EQ(game->getHeartCount(), 2 - k);
        EXPECT_FALSE(game->heartList[size_t(2 - k)]->_isActive) << "the last icon still shown goes";
        EXPECT_GT(game->heartList[size_t(2 - k)]->wave, 0.f) << "and wobbles";
        if (k < 2) h.run(0.6);
    }
    const double t0 = h->time();
    runTo(t0 + 1.4);
    EXPECT_EQ(openCount("GameOver"), 0);
    runTo(t0 + 1.6);
    EXPECT_EQ(openCount("GameOver"), 1);
    h.run(3);
    EXPECT_EQ(openCount("GameOver"), 1);
}

TEST_F(Lives, PaintingWhileThePopupIsScheduledDoesNotScheduleASecond) {
    wrongMark(0);
    wrongMark(1);
    tapCell(0, 2);
    h.run(0.6);
    tapCell(0, 3); // no lives: nothing is marked, the pop-up is already coming
    EXPECT_EQ(field->cells(0, 3)->state(), CS::None);
    h.run(2);
    EXPECT_EQ(openCount("GameOver"), 1);
}

TEST_F(Lives, WithNoLivesAndThePopupClosedEveryPaintReopensItAtOnce) {
    wrongMark(0);
    wrongMark(1);
    wrongMark(2);
    h.run(1);
    platform::Popup* p = openPopup("GameOver");
    ASSERT_NE(p, nullptr);
    tapObject(*p->gameObject().findDeep("Close"));
    h.frame();
    ASSERT_EQ(openCount("GameOver"), 0);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        tapCell(4, 0); // a right mark, refused without lives
        h.frame();
        EXPECT_EQ(field->cells(4, 0)->state(), CS::None);
        EXPECT_EQ(openCount("GameOver"), 1);
        tapObject(*openPopup("GameOver")->gameObject().findDeep("Close"));
        h.frame();
    }
}

TEST_F(Lives, RestartFromThePopupGivesAnEmptyBoardWithThreeLives) {
    tapCell(4, 0); // a right mark to be thrown away (it crosses the rest of column 0)
    h.run(0.2);
    for (int c : {1, 2, 3})
        wrongMark(c);
    h.run(1);
    tapPopupButton("GameOver", 0);
    h.run(1.5);
    EXPECT_EQ(count("nolife_restart_tapped"), 1);
    EXPECT_EQ(count("game_restart_tapped"), 0);
    EXPECT_EQ(stage(), 7);
    EXPECT_EQ(game->getHeartCount(), 3);
    EXPECT_EQ(field->cells(4, 0)->state(), CS::None);
    EXPECT_EQ(iconsShown(), 3);
    EXPECT_EQ(openCount("GameOver"), 0);
}

TEST_F(Lives, TheRestartButtonGivesAnEmptyBoardWithThreeLives) {
    tapCell(4, 0);
    h.run(0.2);
    wrongMark(1);
    tapButton(*g.restartButton);
    h.run(0.5);
    EXPECT_EQ(count("game_restart_tapped"), 1);
    EXPECT_EQ(count("nolife_restart_tapped"), 0);
    EXPECT_EQ(game->getHeartCount(), 3);
    EXPECT_EQ(field->cells(4, 0)->state(), CS::None);
    EXPECT_FALSE(g.restartButton->gameObject().activeSelf()) << "locked out for a moment";
    h.run(1);
    EXPECT_TRUE(g.restartButton->gameObject().activeSelf());
}

TEST_F(Lives, AVideoGivesOneLifeBackAfterTheRecoveryAnimationAndTheMarksStay) {
    tapCell(4, 0);
    h.run(0.2);
    for (int c : {1, 2, 3})
        wrongMark(c);
    h.run(1);
    tapPopupButton("GameOver", 1); // the video plays at once here
    const double t0 = h->time();
    EXPECT_EQ(count("nolife_recover_tapped"), 1);
    EXPECT_EQ(count("nolife_restart_rewarded"), 1);
    EXPECT_TRUE(g.heartKaihuku->activeSelf());
    runTo(t0 + 0.85);
    EXPECT_EQ(game->getHeartCount(), 0);
    runTo(t0 + 0.95);
    EXPECT_EQ(game->getHeartCount(), 1);
    EXPECT_EQ(iconsShown(), 1);
    EXPECT_FALSE(g.heartKaihuku->activeSelf());
    EXPECT_EQ(field->cells(4, 0)->state(), CS::Yes);
    ASSERT_NE(stored(7), nullptr);
    EXPECT_EQ(stored(7)->n_heart, 1);
}

TEST_F(Lives, AVideoClosedBeforeItsEndGivesNoLifeAndTheNextMarkAsksAgain) {
    network->settings().instant = false;
    for (int c : {0, 1, 2})
        wrongMark(c);
    h.run(1);
    tapPopupButton("GameOver", 1);
    EXPECT_EQ(count("nolife_recover_tapped"), 1);
    network->update(2.0); // two of its five seconds
    network->pressClose();
    h.run(1.5); // past the moment a reward's life would have come back
    EXPECT_EQ(count("nolife_restart_rewarded"), 0);
    EXPECT_EQ(game->getHeartCount(), 0);
    EXPECT_EQ(iconsShown(), 0);
    EXPECT_FALSE(g.heartKaihuku->activeSelf());
    // Still out of lives: a mark places nothing and asks again.
    tapCell(0, 4);
    h.frame();
    EXPECT_EQ(field->cells(0, 4)->state(), CS::None);
    EXPECT_EQ(openCount("GameOver"), 1);
}

TEST_F(Lives, WithoutAVideoTheNoVideoPopupOpens) {
    network->settings().availability = platform::AdAvailability::Never;
    for (int c : {0, 1, 2})
        wrongMark(c);
    h.run(1);
    tapPopupButton("GameOver", 1);
    h.frame();
    EXPECT_EQ(game->getHeartCount(), 0);
    ASSERT_EQ(openCount("NoVideo"), 1);
    tapPopupButton("NoVideo", 0);
    EXPECT_EQ(count("novideo_ok_tapped"), 1);
}

TEST_F(Lives, ABoardSolvedByTheMarkThatTookTheLastLifeOpensNoPopup) {
    wrongMark(0);
    wrongMark(1);
    dragRow(4, 0, 3); // four of the five
    h.run(0.6);
    field->toBatsuMode();
    tapCell(4, 4); // a cross on the last filled cell: corrected, the last life goes, solved
    EXPECT_EQ(game->getHeartCount(), 0);
    h.run(3);
    EXPECT_TRUE(field->isSolved);
    EXPECT_EQ(openCount("GameOver"), 0);
}

TEST_F(Lives, ALevelLeftWithTwoLivesComesBackWithTwoIconsFadingInTurn) {
    wrongMark(0);
    ASSERT_EQ(game->getHeartCount(), 2);
    openFromMenu(5);
    ASSERT_EQ(stage(), 6);
    openFromMenu(6);
    ASSERT_EQ(stage(), 7);
    EXPECT_EQ(game->getHeartCount(), 2);
    EXPECT_EQ(iconsShown(), 2);
    EXPECT_EQ(game->heartList[2]->fade()->alpha(), 0.f) << "the third stays transparent";
    h.run(2);
    EXPECT_EQ(game->heartList[0]->fade()->alpha(), 1.f);
    EXPECT_EQ(game->heartList[1]->fade()->alpha(), 1.f);
    EXPECT_EQ(game->heartList[2]->fade()->alpha(), 0.f);
    ASSERT_NE(stored(7), nullptr);
    EXPECT_EQ(stored(7)->n_heart, 2);
}

TEST_F(Lives, AHintStillOpensCellsWithNoLivesLeft) {
    for (int c : {0, 1, 2})
        wrongMark(c);
    h.run(1);
    ASSERT_NE(openPopup("GameOver"), nullptr);
    openPopup("GameOver")->hide(); // closed without a choice
    h.frame();
    ASSERT_EQ(game->getHeartCount(), 0);
    field->doHint();
    h.run(1);
    int yes = 0;
    for (int c = 0; c < field->width; ++c)
        yes += field->cells(field->height - 1, c)->state() == CS::Yes;
    EXPECT_EQ(yes, 3) << "three answer cells opened";
    EXPECT_EQ(game->getHeartCount(), 0);
    EXPECT_EQ(openCount("GameOver"), 0) << "a hint costs no life and asks nothing";
}

} // namespace
} // namespace flowtest
