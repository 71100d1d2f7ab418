// The practice boards in the whole game: building, solving, wrong marks, the second
// pointer, the moments after a solve, and leaving and coming back.
#include "practice/PracticeFixture.h"

#include "platform/ui/Image.h"
#include "services/AdManager.h"

namespace practicetest {
namespace {

// These tests play the boards through the whole game: open one from the Tutorial screen, mark
// cells by tap or drag, let time run, then read the marks, the node and the recorded events. Row 0
// is the bottom row, while marksText prints the top row first.
class PracticeBoards : public PracticeFixture {};

// Board `no` is 3 wide and no + 1 high, so the three are 3x1, 3x2 and 3x3, with stage numbers -1,
// -2 and -3. Nothing is marked here; only the state after the build is checked.
TEST_F(PracticeBoards, EachBoardBuildsItsPuzzleEmptyWithItsFramesAndPointer) {
    openHowToPlay();
    ASSERT_EQ(node(), "Tutorial");
    for (int no = 0; no < 3; ++no) {
        SCOPED_TRACE(no);
        TavoroFieldTutorial& b = openBoard(no);
        EXPECT_EQ(node(), "Practice" + std::to_string(no + 1));
        ASSERT_TRUE(b.hasLevel());
        EXPECT_EQ(b.width, 3);
        EXPECT_EQ(b.height, no + 1);
        EXPECT_EQ(b.level.stageNo, -(no + 1));
        EXPECT_EQ(b.currentPen, CS::Yes);
        EXPECT_EQ(b.fontSize, 50) << "the build keeps the clue size";
        EXPECT_FALSE(b.drawWaiting) << "the 0.1 s block after the build is over";
        EXPECT_FALSE(TavoroField::isInitializing);
        EXPECT_EQ(b.hRowCounters.size(), size_t(no + 1));
        EXPECT_EQ(b.vRowCounters.size(), 3u);
        EXPECT_TRUE(b.fingerObject->activeSelf());
        // A board may have no second pointer, so it is checked only where it exists.
        if (b.fingerObject2) {
            EXPECT_FALSE(b.fingerObject2->activeSelf());
        }
        EXPECT_TRUE(b.bannerObject->activeSelf());
        for (int r = 0; r < b.height; ++r)
            for (int c = 0; c < 3; ++c) {
                EXPECT_EQ(mark(r, c), CS::None);
                // practiceTileIndex takes the row counted from the top, so the board's row is
                // flipped: on the 3-high board, r = 0 asks for row 2.
                const int tile = practiceTileIndex(no, b.height - 1 - r, c);
                EXPECT_EQ(cell(r, c).waku->overridePicture(), b.tiles[size_t(tile)]) << r << "," << c;
            }
        // Laid out with the 5-wide numbers: the column pitch is the row pitch + 4.
        EXPECT_FLOAT_EQ(b.layout().F, b.layout().t + 4);
        // Back to the Tutorial screen before the next turn of the loop, which opens its board from
        // there.
        tapButton(*g.practice.boardBackButtons[size_t(no)]);
        h.run(0.5);
        EXPECT_EQ(node(), "Tutorial");
    }
    EXPECT_FALSE(stored(-1) || stored(-2) || stored(-3)) << "practice boards save nothing";
}

TEST_F(PracticeBoards, TheFirstBoardSolvesReportsOnceAndMovesOnHalfASecondLater) {
    openHowToPlay();
    TavoroFieldTutorial& b = openBoard(0);
    // The middle cell first: the pointer goes after any correct mark, not only after one at the
    // start of the row.
    tap(0, 1);
    EXPECT_EQ(mark(0, 1), CS::Yes);
    EXPECT_FALSE(b.fingerObject->activeSelf()) << "the first correct tap hides the pointer";
    tap(0, 0);
    // Two of the three cells are marked, so the board is not solved and nothing may be reported
    // yet.
    EXPECT_EQ(count("tutorial_achieved_1"), 0);
    tap(0, 2);
    EXPECT_TRUE(b.isSolved);
    EXPECT_EQ(count("tutorial_achieved_1"), 1);
    EXPECT_TRUE(b.ps->isPlaying()) << "the solve effect plays";
    EXPECT_TRUE(b.hRowCounters[0]->checkObject->activeSelf()) << "the completed row shows its check";
    for (auto* col : b.vRowCounters)
        EXPECT_TRUE(col->checkObject->activeSelf());
    EXPECT_EQ(node(), "Practice1");
    // Two steps of 0.3 s bracket the half second: still on the board at 0.3, gone at 0.6.
    h.run(0.3);
    EXPECT_EQ(node(), "Practice1");
    h.run(0.3);
    EXPECT_EQ(node(), "Tutorial");
    h.run(0.5);
    // The node has already changed at 0.6 s; the view is given another half second before it must
    // be hidden.
    EXPECT_FALSE(g.practice.boardViews[0]->isVisible());
    // Counted again after the move, as leaving the board must not report the solve a second time.
    EXPECT_EQ(count("tutorial_achieved_1"), 1);
    EXPECT_EQ(count("tutorial_achieved_2") + count("tutorial_achieved_3"), 0);
}

TEST_F(PracticeBoards, EveryBoardSolvesWithItsOwnEvent) {
    openHowToPlay();
    for (int no = 0; no < 3; ++no) {
        SCOPED_TRACE(no);
        TavoroFieldTutorial& b = openBoard(no);
        solveByTaps();
        EXPECT_TRUE(b.isSolved);
        EXPECT_EQ(count(("tutorial_achieved_" + std::to_string(no + 1)).c_str()), 1);
        // Longer than the half second before moving on, so the next board is opened from the
        // Tutorial screen.
        h.run(1.0);
        EXPECT_EQ(node(), "Tutorial");
    }
}

TEST_F(PracticeBoards, AWrongMarkFlashesCrossesBlocksHalfASecondAndCostsNothing) {
    openHowToPlay();
    TavoroFieldTutorial& b = openBoard(2);
    // Read before the wrong mark, to compare with afterwards.
    const int lives = game->getHeartCount();
    tap(1, 1); // the empty centre
    EXPECT_EQ(mark(1, 1), CS::Cross);
    EXPECT_TRUE(cell(1, 1).objError->activeSelf()) << "the error shows";
    EXPECT_TRUE(b.fingerObject->activeSelf()) << "only a correct mark hides the pointer";
    EXPECT_TRUE(b.drawWaiting);
    // Cell (0, 0) belongs to the answer, so only the block can keep it empty. The same tap
    // succeeds once the half second is over.
    tap(0, 0);
    EXPECT_EQ(mark(0, 0), CS::None) << "painting is blocked";
    h.run(0.5);
    EXPECT_FALSE(b.drawWaiting);
    tap(0, 0);
    EXPECT_EQ(mark(0, 0), CS::Yes);
    EXPECT_EQ(game->getHeartCount(), lives);
    EXPECT_FALSE(stored(-3));
    EXPECT_FALSE(b.isSolved);
}

// The practice boards have no lives: a main board out of lives does not stop them.
TEST_F(PracticeBoards, PaintsWhileTheMainBoardHasNoLivesLeft) {
    openHowToPlay();
    openBoard(0);
    // Set directly on the main game while the practice board is open. The drag must still paint
    // all three cells and solve the board, and the count must stay at 0.
    game->heartCount = 0;
    drag(0, 0, 2);
    EXPECT_EQ(marksText(), "YYY\n");
    EXPECT_EQ(game->heartCount, 0);
    EXPECT_EQ(count("tutorial_achieved_1"), 1);
}

TEST_F(PracticeBoards, ADragStopsAtAWrongMark) {
    openHowToPlay();
    openBoard(2);
    // Along row 1 from column 0 to 2: column 0 is filled, column 1 is wrong and gets a cross, and
    // column 2 stays empty although the answer fills it, because the drag has ended.
    drag(1, 0, 2); // the middle row is 1 0 1
    EXPECT_EQ(marksText(), "...\nYx.\n...\n");
    // Outlasts the half-second block after the wrong mark; sooner, the next drag would paint
    // nothing.
    h.run(0.6);
    drag(2, 0, 2);
    // Row 2 is the top row, so it is the first line of the text.
    EXPECT_EQ(marksText(), "YYY\nYx.\n...\n");
}

// With the top row complete the two strips blink, and 2 s later the second pointer is
// shown over cell (1, 0), unless that cell was filled in the meantime.
class SecondPointer : public PracticeFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(SecondPointer, FollowsTheTopRowUnlessTheLastCellIsFilled) {
    const bool fillLastCellFirst = GetParam();
    openHowToPlay();
    TavoroFieldTutorial& b = openBoard(1);
    // Asserted because board 1 is the one that uses it, and it is dereferenced below.
    ASSERT_NE(b.fingerObject2, nullptr);
    // On this 2-high board row 1 is the top row; all three of its cells are needed before the
    // strips blink.
    tap(1, 0);
    tap(1, 1);
    EXPECT_FALSE(b.vRowCounters[1]->blinkObject->activeSelf());
    tap(1, 2); // the top row is complete
    // Column 1 and row 0 cross at cell (0, 1), the one the parameter may fill next.
    EXPECT_TRUE(b.vRowCounters[1]->blinkObject->activeSelf()) << "column 1 blinks";
    EXPECT_TRUE(b.hRowCounters[0]->blinkObject->activeSelf()) << "row 0 blinks";
    EXPECT_FALSE(b.hRowCounters[1]->blinkObject->activeSelf());
    if (fillLastCellFirst) tap(0, 1);
    // 1.9 s and then 0.2 s bracket the two-second wait: hidden just before it ends, and just after
    // it shown only if the cell is still empty.
    h.run(1.9);
    EXPECT_FALSE(b.fingerObject2->activeSelf());
    h.run(0.2);
    EXPECT_EQ(b.fingerObject2->activeSelf(), !fillLastCellFirst);
}

// Bool() runs false and then true, named Waits and LastCellFilled.
INSTANTIATE_TEST_SUITE_P(PracticeBoards, SecondPointer, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "LastCellFilled" : "Waits"; });

TEST_F(PracticeBoards, ATapBetweenTheSolveAndMovingOnMarksButReportsNothingMore) {
    openHowToPlay();
    TavoroFieldTutorial& b = openBoard(2);
    solveByTaps();
    ASSERT_TRUE(b.isSolved);
    // The centre is empty in the answer, so solving leaves it unmarked and free for the late tap
    // below.
    EXPECT_EQ(mark(1, 1), CS::None);
    // Within the half second between the solve and the move, while the board still takes marks.
    h.run(0.2);
    tap(1, 1);
    EXPECT_EQ(mark(1, 1), CS::Cross) << "the tap still marks";
    EXPECT_EQ(count("tutorial_achieved_3"), 1);
    h.run(0.4);
    EXPECT_EQ(node(), "Tutorial");
    // One move on: opening the board again is not undone by a second goNext.
    tapButton(*g.practice.openButtons[2]);
    // Well past another half second, so a second move started by the late tap would have closed
    // the board by now.
    h.run(1.5);
    EXPECT_EQ(node(), "Practice3");
}

TEST_F(PracticeBoards, LeavingAndComingBackKeepsTheMarksAndASolvedBoardStaysSolved) {
    openHowToPlay();
    openBoard(2);
    tap(0, 0);
    tap(0, 1);
    tapButton(*g.practice.boardBackButtons[2]);
    h.run(0.5);
    // Another board is opened in between, so the marks must survive more than a plain return to
    // the same one.
    openBoard(1);
    tapButton(*g.practice.boardBackButtons[1]);
    h.run(0.5);
    TavoroFieldTutorial& b = openBoard(2);
    // The two taps were in row 0, the bottom one, and so appear on the last line.
    EXPECT_EQ(marksText(), "...\n...\nYY.\n") << "not rebuilt when shown again";

    openBoard(0);
    tapButton(*g.practice.boardBackButtons[0]);
    h.run(0.5);
    openBoard(2);
    // Solved from the two marks kept from the first visit, not from an empty board.
    solveByTaps();
    h.run(1.0);
    ASSERT_EQ(node(), "Tutorial");
    openBoard(2);
    EXPECT_TRUE(b.isSolved);
    // Still one after reopening: the solve is neither reported again nor acted on again.
    EXPECT_EQ(count("tutorial_achieved_3"), 1);
    EXPECT_EQ(node(), "Practice3") << "a solved board does not move on again";
}

TEST_F(PracticeBoards, TheBackButtonReturnsToTheSettingsAfterPlaying) {
    openHowToPlay();
    openBoard(0);
    solveByTaps();
    h.run(1.0);
    ASSERT_EQ(node(), "Tutorial");
    tapButton(*g.practice.backButton);
    h.run(0.5);
    // The settings, not the solved board: moving on from a board must not leave it as the place
    // the back button leads to.
    EXPECT_EQ(node(), "Setting1");
}

// The board reports its screen as it is built, and shows the banner even though the
// guided first level (where the game starts) hid it.
TEST_F(PracticeBoards, ABuildReportsItsScreenAndShowsTheBanner) {
    openHowToPlay();
    // Each match overwrites the last, so the newest screen wins. Events whose first parameter is
    // not a string are passed over, and with no match the name is empty.
    auto lastScreen = [&] {
        std::string name;
        for (const auto& e : analytics->events())
            if (e.name == platform::kScreenViewEvent && !e.parameters.empty())
                if (auto* v = std::get_if<std::string>(&e.parameters[0].value)) name = *v;
        return name;
    };
    for (int no = 0; no < 3; ++no) {
        SCOPED_TRACE(no);
        // Hidden anew before each board; otherwise the banner shown by the first would satisfy the
        // check for the other two.
        g.ads->HideBanner();
        ASSERT_TRUE(g.ads->isHidingBanner);
        openBoard(no);
        // Screen names count from 0, unlike the nodes and solve events: board 0 reports Tutorial_0
        // but is node Practice1.
        EXPECT_EQ(lastScreen(), "Tutorial_" + std::to_string(no));
        EXPECT_FALSE(g.ads->isHidingBanner);
        tapButton(*g.practice.boardBackButtons[size_t(no)]);
        h.run(0.5);
    }
}

} // namespace
} // namespace practicetest
