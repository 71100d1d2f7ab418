// Completed lines, confirmed clue numbers, the completion wave with and without the
// automatic cross, and the solve.
#include "BoardFixture.h"

#include <map>

namespace boardtest {
namespace {

class BoardCompletion : public BoardFixture {
  protected:
    // Paints the filled cells of level 12's row 1 (1 0 0 1 1 1 1 0 0 1), ending on column 3.
    // Returns the game time of the last paint.
    double completeRowOne() {
        for (int c : {0, 4, 5, 6, 9})
            tap(1, c);
        press(1, 3);
        const double paintedAt = h->time();
        release(1, 3);
        return paintedAt;
    }
    // Steps the clock in small frames and notes when each cell of a row turns Cross.
    std::map<int, double> crossTimes(int row, double start, double seconds) {
        std::map<int, double> when;
        while (h->time() - start < seconds) {
            h->advance(0.005);
            for (int c = 0; c < field->width; ++c)
                if (mark(row, c) == CS::Cross && !when.count(c)) when[c] = h->time() - start;
        }
        return when;
    }
};

TEST_F(BoardCompletion, ConfirmedNumbersGreyDuringPlay) {
    open(12);
    RowNumberCounter& row1 = *field->hRowCounters[1];
    ASSERT_EQ(row1.theValue, (std::vector<int>{1, 4, 1}));
    for (int c : {4, 5, 6})
        tap(1, c);
    auto hiding = [&](int k) {
        return row1.objs[size_t(k)]->gameObject().getComponent<FadeInText>()->hiding;
    };
    EXPECT_FALSE(hiding(1)) << "three of the four are not yet certain";
    tap(1, 3);
    EXPECT_TRUE(hiding(1)) << "the largest value is certain once a run that long exists";
    EXPECT_FALSE(hiding(0));
    EXPECT_FALSE(hiding(2));
    EXPECT_FALSE(row1.hasDone);
}

// A completed line's clue strip lights up and fades; the other strips stay dark.
TEST_F(BoardCompletion, ACompletedLineFlashesItsStrip) {
    open(12);
    h.run(1.0); // past the strips' own fade-in after the build
    auto glow = [&](RowNumberCounter* s) { return s->fadeIn->alpha(); };
    RowNumberCounter* row1 = field->hRowCounters[1];
    RowNumberCounter* row2 = field->hRowCounters[2];
    ASSERT_NE(row1->fadeIn, nullptr);
    const float before = glow(row1);
    completeRowOne();
    EXPECT_GT(glow(row1), before + 0.5f) << "the strip flashes when the line completes";
    EXPECT_EQ(glow(row2), before);
    h.run(2.0);
    EXPECT_LT(glow(row1), before + 0.05f) << "and the flash fades";
}

TEST_F(BoardCompletion, AutoCrossFollowsTheWaveFromTheLastPaintedCell) {
    open(12);
    const size_t vibrationsBefore = vibration->requests().size();
    const double paintedAt = completeRowOne();
    EXPECT_EQ(marksText().substr(11 * 8, 10), "Y..YYYY..Y");
    EXPECT_TRUE(field->hRowCounters[1]->hasDone);
    EXPECT_EQ(field->lastXY, (CellXY{3, 1}));
    EXPECT_GT(vibration->requests().size(), vibrationsBefore);
    const auto when = crossTimes(1, paintedAt, 0.4);
    // From column 3: 2 after 0.03 s, 1 after 0.06 s, 7 after 0.12 s, 8 after 0.15 s.
    ASSERT_EQ(when.size(), 4u);
    EXPECT_NEAR(when.at(2), 0.03, 0.011);
    EXPECT_NEAR(when.at(1), 0.06, 0.011);
    EXPECT_NEAR(when.at(7), 0.12, 0.011);
    EXPECT_NEAR(when.at(8), 0.15, 0.011);
    EXPECT_LT(when.at(2), when.at(1));
    EXPECT_LT(when.at(1), when.at(7));
    EXPECT_LT(when.at(7), when.at(8));
    // Each cross was recorded.
    for (int c : {1, 2, 7, 8})
        EXPECT_EQ(stored(12)->field(1, c), CS::Cross) << c;
    // Only the completed line crosses: the row above keeps its empty cells.
    EXPECT_EQ(mark(2, 1), CS::None);
}

TEST_F(BoardCompletion, WithoutAutoCrossTheWaveOnlyFlashes) {
    TavoroSaveManager::SaveData().option.enable_auto_fix = false;
    open(12);
    const double paintedAt = completeRowOne();
    h->advance(paintedAt + 0.045 - h->time()); // past column 2 (0.03 s), not yet column 1 (0.06 s)
    EXPECT_GT(cell(1, 2).blink->alpha(), 0);
    EXPECT_EQ(cell(1, 1).blink->alpha(), 0);
    h.run(0.5);
    for (int c : {1, 2, 7, 8})
        EXPECT_EQ(mark(1, c), CS::None) << c;
    EXPECT_EQ(stored(12)->field(1, 2), CS::None);
}

TEST_F(BoardCompletion, TheGuidedLevelShowsCheckMarksAndNeverCrosses) {
    open(1);
    // Row 3 (1 0 0 0 0) is complete from the build: its check mark shows, no wave.
    EXPECT_TRUE(field->hRowCounters[3]->hasDone);
    EXPECT_TRUE(field->hRowCounters[3]->checkObject->activeSelf());
    field->toPenMode(); // step 1 asks for the pen
    ASSERT_EQ(field->currentPen, CS::Yes);
    tap(1, 4); // completes row 1 (0 0 0 0 1): check mark and a wave, no crosses
    EXPECT_TRUE(field->hRowCounters[1]->checkObject->activeSelf());
    h->advance(0.13);
    EXPECT_GT(cell(1, 0).blink->alpha(), 0);
    tap(0, 4);
    EXPECT_FALSE(field->vRowCounters[4]->hasDone);
    tap(4, 4); // completes column 4 (1 1 0 0 1 from the bottom)
    EXPECT_TRUE(field->vRowCounters[4]->hasDone);
    EXPECT_TRUE(field->vRowCounters[4]->checkObject->activeSelf());
    h->advance(0.2);
    EXPECT_EQ(cell(2, 4).blink->alpha(), 0) << "a column on the guided level has no wave";
    h.run(0.5);
    EXPECT_EQ(mark(1, 0), CS::None);
    EXPECT_EQ(mark(2, 4), CS::None);
}

TEST_F(BoardCompletion, ARightLastMarkSolvesAtOnce) {
    open(7);
    for (auto [r, c] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{0, 2}, std::pair{0, 4}, std::pair{2, 0},
                        std::pair{2, 1}, std::pair{2, 3}, std::pair{2, 4}, std::pair{3, 0}, std::pair{3, 4},
                        std::pair{4, 1}, std::pair{4, 2}})
        tap(r, c);
    EXPECT_FALSE(field->isSolved);
    tap(4, 3);
    EXPECT_TRUE(field->isSolved);
    EXPECT_TRUE(h.logContains("level 7 solved"));
    // The controller records the solve and drops the level's partial solution.
    EXPECT_EQ(stored(7), nullptr) << "a solved level keeps no progress";
}

TEST_F(BoardCompletion, AWrongLastMarkSolvesAfterTwoSeconds) {
    open(7);
    for (auto [r, c] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{0, 2}, std::pair{0, 4}, std::pair{2, 0},
                        std::pair{2, 1}, std::pair{2, 3}, std::pair{2, 4}, std::pair{3, 0}, std::pair{3, 4},
                        std::pair{4, 1}, std::pair{4, 2}})
        tap(r, c);
    field->toBatsuMode();
    tap(4, 3); // a cross on a filled cell: corrected to Yes, one life less
    EXPECT_EQ(mark(4, 3), CS::Yes);
    EXPECT_EQ(game->getHeartCount(), 2);
    EXPECT_TRUE(field->isSolved);
    EXPECT_FALSE(h.logContains("level 7 solved"));
    h.run(1.9);
    EXPECT_FALSE(h.logContains("level 7 solved"));
    h.run(0.2);
    EXPECT_TRUE(h.logContains("level 7 solved"));
}

TEST_F(BoardCompletion, AWaitingSolveDoesNotFollowTheBoardToTheNextLevel) {
    open(7);
    for (auto [r, c] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{0, 2}, std::pair{0, 4}, std::pair{2, 0},
                        std::pair{2, 1}, std::pair{2, 3}, std::pair{2, 4}, std::pair{3, 0}, std::pair{3, 4},
                        std::pair{4, 1}, std::pair{4, 2}})
        tap(r, c);
    field->toBatsuMode();
    tap(4, 3);
    ASSERT_TRUE(field->isSolved);
    open(12); // within the 2 s
    h.run(3);
    EXPECT_FALSE(field->isSolved);
    EXPECT_FALSE(h.logContains("solved"));
}

} // namespace
} // namespace boardtest
