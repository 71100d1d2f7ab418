// The guided first puzzle played on the whole game after a first start: the steps go
// on as the player paints the asked rows and taps the switch when asked, wrong marks
// and early switch taps are absorbed, the rows slide in, and the lesson ends with the
// solve or the skip.
#include "TutorialFixture.h"

namespace tutorialtest {
namespace {

using Lesson = TutorialFixture;

TEST_F(Lesson, AFirstStartOpensStepOneWithOnlyTheTopRow) {
    ASSERT_EQ(stage(), 1);
    EXPECT_EQ(step(), 1);
    EXPECT_EQ(text(), word(Words::Tutorial1));
    EXPECT_TRUE(field->tutorialRoot->activeSelf());
    EXPECT_FALSE(field->notTutorialRoot->activeSelf());
    EXPECT_FALSE(h->find("Game/HintButton")->activeSelf()) << "no hints for coins in the lesson";
    EXPECT_FALSE(field->coinCounter->activeSelf());
    EXPECT_TRUE(pointer(0));
    for (int i = 1; i < 6; ++i)
        EXPECT_FALSE(pointer(i)) << i;
    for (int i = 0; i < 13; ++i)
        EXPECT_FALSE(bar(i)) << i;
    // Rows are numbered from the bottom, so index 4 is the top row. At step 1 it is the only row
    // shown, with its own row counter; the column counters are all still hidden.
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(field->hRowCounters[size_t(r)]->gameObject().activeSelf(), r == 4) << r;
        EXPECT_FALSE(field->vRowCounters[size_t(r)]->gameObject().activeSelf()) << r;
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(cellShown(r, c), r == 4) << r << "," << c;
    }
    // This cell is filled although its row is still hidden. That is why row 3 later asks for
    // columns 1 to 3 only.
    EXPECT_EQ(field->cells(3, 0)->state(), CS::Yes) << "cell (0, 3) starts filled";
    EXPECT_EQ(field->currentPen, CS::Cross);
    // The switch stands at 20 plus the cell height times the row number plus one: 5 heights for
    // row 4 here, 4 heights once row 3 is being painted.
    EXPECT_FLOAT_EQ(switchY(), 20 + 5 * cellH());
}

TEST_F(Lesson, TheSwitchMovesOnOnlyWhereTheLessonAsksForIt) {
    tapSwitch();
    EXPECT_EQ(step(), 2);
    EXPECT_EQ(field->currentPen, CS::Yes);
    EXPECT_EQ(text(), word(Words::Tutorial2));
    EXPECT_TRUE(bar(0));
    EXPECT_TRUE(pointer(2));
    EXPECT_FALSE(pointer(0));
    // Bar 0 covers the whole top row.
    const auto& cell = field->cells(4, 0)->gameObject().rect();
    const auto& b = field->tutorialRects[0]->rect();
    // Positions are centres, so a bar over five cells sits two cell widths right of column 0. It
    // is 2 units lower in height than a cell and is raised by 1.
    EXPECT_FLOAT_EQ(b.sizeDelta.x, 5 * cell.sizeDelta.x);
    EXPECT_FLOAT_EQ(b.sizeDelta.y, cell.sizeDelta.y - 2);
    EXPECT_FLOAT_EQ(b.anchoredPosition.x, cell.anchoredPosition.x + 2 * cell.sizeDelta.x);
    EXPECT_FLOAT_EQ(b.anchoredPosition.y, cell.anchoredPosition.y + 1);

    // The field's pen and the switch's own state are both checked, since an absorbed tap that
    // still flipped the switch would show a tool other than the one in use.
    tapSwitch(); // not asked for at step 2
    EXPECT_EQ(step(), 2);
    EXPECT_EQ(field->currentPen, CS::Yes);
    EXPECT_EQ(field->penClose->current(), CS::Yes);
}

TEST_F(Lesson, TheFirstCorrectMarkHidesThePointer) {
    struct Case {
        int step, pointer; // the step and the hand it shows
        int row, col;      // a cell the row asks to be filled
        int bar;           // one of the step's bars
    };
    // Each cell is a 1 in its row's answer and leaves other cells of that row to paint. At step 4,
    // for example, painting column 1 still leaves columns 2 and 3, so the step cannot move on.
    const Case cases[] = {{2, 2, 4, 2, 0}, {4, 3, 3, 1, 1}, {6, 4, 2, 0, 2}, {8, 5, 1, 0, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        // The cases share one game and playTo only plays forward, so the steps must be in
        // ascending order. Its drag for a row also passes over the cell that the previous case has
        // already filled.
        playTo(c.step);
        ASSERT_TRUE(pointer(c.pointer));
        tapCell(c.row, c.col);
        EXPECT_FALSE(pointer(c.pointer)) << "the hand stays after the mark it asked for";
        EXPECT_EQ(step(), c.step) << "the row is not finished yet";
        EXPECT_TRUE(bar(c.bar)) << "the step's bars stay while its row is painted";
    }
}

TEST_F(Lesson, AFinishedRowRevealsTheNextWhichSlidesInBeforeItsBarShows) {
    playTo(2);
    const float ch = cellH();
    // Row 4 is all ones, so one drag over the five cells finishes it. Step 3 is never seen from
    // outside: the lesson is at step 4 as soon as the drag ends.
    dragRow(4, 0, 4);
    ASSERT_EQ(step(), 4) << "step 3 is passed through";
    EXPECT_EQ(text(), word(Words::Tutorial4));
    EXPECT_EQ(field->tutorialRowTarget, 3);
    EXPECT_TRUE(pointer(3));
    EXPECT_FALSE(bar(0));
    for (int c = 0; c < 5; ++c)
        EXPECT_TRUE(cellShown(3, c)) << c;
    EXPECT_TRUE(field->hRowCounters[3]->gameObject().activeSelf());

    const float base = field->tutorialAppearBasePosY;
    // The new row starts above its resting place, by one cell height at most, and slides down to
    // it.
    float y = rowY(3);
    EXPECT_GT(y, base);
    EXPECT_LE(y, base + ch);
    int steps = 0;
    // The index is -1 once no row is sliding. The limit of 100 steps keeps a row that never lands
    // from hanging the test.
    while (field->tutorialAppearIndex != -1 && steps < 100) {
        EXPECT_FALSE(bar(1)) << "the bar waits for the row to land";
        h->advance(0.02); // one fixed step
        const float now = rowY(3);
        // The row drops 10 units per fixed step and is held at its base: from 14 above, it goes to
        // 4 above and then lands, without passing below.
        EXPECT_FLOAT_EQ(now, std::max(base, y - 10));
        // rowY reads column 0 only, so the other four cells are compared with it to prove that the
        // row moves as one piece.
        for (int c = 1; c < 5; ++c)
            EXPECT_FLOAT_EQ(field->cells(3, c)->gameObject().rect().anchoredPosition.y, now);
        y = now;
        ++steps;
    }
    EXPECT_FLOAT_EQ(rowY(3), base);
    // Landing and showing the bar are separate: the bar is expected only after one more fixed
    // step.
    h->advance(0.02);
    EXPECT_TRUE(bar(1));
    // The bar spans columns 0 to 3, the four ones of 11110, so it includes the cell that was
    // filled from the start.
    EXPECT_FLOAT_EQ(field->tutorialRects[1]->rect().sizeDelta.x, 4 * field->cells(0, 0)->gameObject().rect().sizeDelta.x);
    // On screen the bar lies over the four cells it marks.
    const auto barAt = field->tutorialRects[1]->canvasCenter();
    const auto first = field->cells(3, 0)->gameObject().canvasCenter();
    const auto last = field->cells(3, 3)->gameObject().canvasCenter();
    EXPECT_NEAR(barAt.x, (first.x + last.x) / 2, 0.01f);
    EXPECT_NEAR(barAt.y, first.y + 1, 0.01f);
    h.run(1.0);
    EXPECT_NEAR(switchY(), 20 + 4 * ch, 0.11f) << "the switch glides to the next row";
}

struct WrongCase {
    const char* name;
    int atStep;
    int row, col; // a cell the current tool gets wrong
};

TEST_F(Lesson, AWrongMarkIsRefusedWithoutCost) {
    // Step 1 holds the cross while (4, 0) belongs to the picture. Steps 4 and 8 hold the pen,
    // while (3, 4) and (1, 3) are the zeros of 11110 and 11101.
    const WrongCase cases[] = {
        {"a cross on a filled cell at step 1", 1, 4, 0},
        {"the pen on an empty cell at step 4", 4, 3, 4},
        {"the pen on an empty cell at step 8", 8, 1, 3},
    };
    for (const WrongCase& c : cases) {
        SCOPED_TRACE(c.name);
        playTo(c.atStep);
        const int lives = game->getHeartCount();
        tapCell(c.row, c.col);
        EXPECT_EQ(field->cells(c.row, c.col)->state(), CS::None);
        EXPECT_FALSE(field->cells(c.row, c.col)->objError->activeSelf());
        EXPECT_EQ(game->getHeartCount(), lives);
        // All cases run in the same game, so a full count of 3 also shows that the earlier refused
        // marks cost nothing.
        EXPECT_EQ(lives, 3);
        EXPECT_EQ(step(), c.atStep);
        EXPECT_FALSE(field->drawWaiting) << "no pause after a refused mark";
    }
}

TEST_F(Lesson, TheLastRowsAndTheSevenCrosses) {
    playTo(10);
    EXPECT_EQ(text(), word(Words::Tutorial10));
    EXPECT_TRUE(pointer(1));
    // With row 0 the whole board is visible, and the column counters, hidden at step 1, are now
    // shown as well.
    for (int c = 0; c < 5; ++c) {
        EXPECT_TRUE(cellShown(0, c)) << c;
        EXPECT_TRUE(field->vRowCounters[size_t(c)]->gameObject().activeSelf()) << c;
    }
    tapSwitch();
    ASSERT_EQ(step(), 11);
    EXPECT_EQ(field->currentPen, CS::Cross);
    EXPECT_EQ(text(), word(Words::Tutorial10)) << "step 11 keeps the instruction";
    for (int i = 6; i <= 12; ++i)
        EXPECT_TRUE(bar(i)) << i;
    // Each entry holds the column first and the row second, while tapCell takes the row first,
    // hence the swapped indices. The seven entries match the zeros of the answer: one each in rows
    // 3, 2 and 1, and four in row 0.
    for (int k = 0; k < 6; ++k)
        tapCell(field->tutorial11Poss[k][1], field->tutorial11Poss[k][0]);
    EXPECT_EQ(step(), 11) << "six of seven";
    tapCell(field->tutorial11Poss[6][1], field->tutorial11Poss[6][0]);
    // Only the seventh cross moves the lesson on. Step 12 then points at the switch again, because
    // the last cell needs the pen.
    EXPECT_EQ(step(), 12);
    EXPECT_EQ(text(), word(Words::Tutorial12));
    EXPECT_TRUE(pointer(0));
    for (int i = 6; i <= 12; ++i)
        EXPECT_FALSE(bar(i)) << i;
}

TEST_F(Lesson, TheLastCellEndsTheLessonWithTheSolve) {
    playTo(13);
    EXPECT_EQ(field->currentPen, CS::Yes);
    EXPECT_FALSE(field->isSolved);
    EXPECT_EQ(count("level_achieved_how_to_play"), 0);
    // Row 0 is 00100, so column 2 is the one cell left to fill. The event count was checked as
    // zero just before, which ties the event to this tap.
    tapCell(0, 2);
    EXPECT_EQ(step(), 14);
    EXPECT_TRUE(field->isSolved);
    EXPECT_EQ(count("level_achieved_how_to_play"), 1);
    EXPECT_FALSE(field->tutorialRoot->activeSelf());
    EXPECT_TRUE(field->notTutorialRoot->activeSelf());
    EXPECT_EQ(game->getHeartCount(), 3) << "no life lost in the whole lesson";
    EXPECT_EQ(count("tutorial_skip_tapped"), 0);
}

TEST_F(Lesson, TheSkipCountsTheLevelAsSolvedAndGoesOn) {
    playTo(4);
    // The save data may already hold solved levels, so the skip is measured as a difference of one
    // from here.
    const int solvedBefore = TavoroSaveManager::SaveData().solved_count;
    ASSERT_NE(g.tutorial.skipButton, nullptr);
    tapButton(*g.tutorial.skipButton);
    h.run(0.5);
    EXPECT_EQ(count("tutorial_skip_tapped"), 1);
    EXPECT_EQ(count("level_achieved_how_to_play"), 1);
    EXPECT_EQ(TavoroSaveManager::SaveData().solved_count, solvedBefore + 1);
    EXPECT_EQ(stage(), 2) << "the game goes on as from the clear screen's next";
    // Outside the lesson the step is -1, not 14, which is the step reached by solving it.
    EXPECT_EQ(step(), -1);
    EXPECT_FALSE(field->tutorialRoot->activeSelf());
    EXPECT_TRUE(h->find("Game/HintButton")->activeSelf());
    // Step 4 was showing bar 1 and hand 3 when the skip came, so leftovers of the lesson would be
    // caught here.
    for (int i = 0; i < 13; ++i)
        EXPECT_FALSE(bar(i)) << i;
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(pointer(i)) << i;
    // The next level uses the same cells, so rows that the lesson had hidden must be visible
    // again.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_TRUE(cellShown(r, c)) << r << "," << c;
}

} // namespace
} // namespace tutorialtest

namespace tutorialtest {
namespace {

TEST_F(Lesson, ReopeningTheLessonStartsAgainFromAnEmptyBoard) {
    // By step 6 rows 4 and 3 are painted and the pen is selected, so the restart has marks,
    // revealed rows and a tool to undo.
    playTo(6);
    game->LoadTutorial(false);
    h.run(0.6);
    ASSERT_EQ(stage(), 1);
    EXPECT_EQ(step(), 1);
    EXPECT_EQ(text(), word(Words::Tutorial1));
    EXPECT_EQ(field->currentPen, CS::Cross);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
            // Only the lesson's own starting cell is filled again, and it stays out of sight
            // because row 3 is hidden once more.
            EXPECT_EQ(field->cells(r, c)->state(), r == 3 && c == 0 ? CS::Yes : CS::None);
            EXPECT_EQ(cellShown(r, c), r == 4);
        }
    for (int i = 0; i < 13; ++i)
        EXPECT_FALSE(bar(i)) << i;
    EXPECT_EQ(game->getHeartCount(), 3);
    EXPECT_FLOAT_EQ(switchY(), 20 + 5 * cellH());
}

} // namespace
} // namespace tutorialtest

namespace tutorialtest {
namespace {

TEST_F(Lesson, ADragStopsAtTheFirstRefusedMark) {
    playTo(8);
    // 1 1 1 0 1: one quick move from column 0 to 4; the pen is refused at column 3
    input().queuePressOn(cellObject(1, 0));
    // Press, move and release each get their own frame. The single move jumps four columns, so the
    // cells between must be filled in along the way.
    h.frame();
    input().queueMoveOn(cellObject(1, 4));
    h.frame();
    input().queueReleaseOn(cellObject(1, 4));
    h.frame();
    // Column 4 is a 1 in the answer, yet it stays empty: the refusal at column 3 ends the stroke
    // instead of skipping that cell.
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(field->cells(1, c)->state(), c < 3 ? CS::Yes : CS::None) << c;
    EXPECT_EQ(step(), 8);
    EXPECT_EQ(game->getHeartCount(), 3);
    // Marks made before the refusal are kept, so this one tap finishes the row and step 9 passes
    // through to 10.
    tapCell(1, 4);
    EXPECT_EQ(step(), 10);
}

} // namespace
} // namespace tutorialtest
