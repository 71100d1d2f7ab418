// Painting through pointer events: presses and drags locked to one axis, wrong marks,
// no lives left, and the pen/cross switch.
#include "BoardFixture.h"

#include "platform/ui/Button.h"
#include "platform/views/Popup.h"
#include "platform/views/PopupManager.h"

namespace boardtest {
namespace {

class BoardInput : public BoardFixture {
  protected:
    std::string rowText(int row) {
        std::string s;
        for (int c = 0; c < field->width; ++c) {
            CS m = mark(row, c);
            s += m == CS::Yes ? 'Y' : m == CS::Cross ? 'x' : '.';
        }
        return s;
    }
    void registerGameOver() {
        platform::PopupManager::of(h.world()).registerTemplate({"GameOver", [](platform::GameObject&) {}});
    }
    int openPopups() { return int(platform::PopupManager::of(h.world()).open().size()); }
};

// Level 12, row 0 is all filled; row 1 is 1 0 0 1 1 1 1 0 0 1.
TEST_F(BoardInput, ADragPaintsAlongTheFirstDirectionOnly) {
    open(12);
    press(0, 2);
    EXPECT_EQ(rowText(0), "..Y.......");
    EXPECT_TRUE(field->isDragging);
    EXPECT_EQ(field->clickBeginPos, (CellXY{2, 0}));
    moveTo(0, 3);
    EXPECT_EQ(field->dragDir, (CellXY{1, 0}));
    moveTo(0, 5);
    EXPECT_EQ(rowText(0), "..YYYY....");
    // Off the row: only the column counts once locked.
    moveTo(3, 7);
    EXPECT_EQ(rowText(0), "..YYYYYY..");
    EXPECT_EQ(rowText(3), "..........");
    release(2, 8); // the release paints once more
    EXPECT_EQ(rowText(0), "..YYYYYYY.");
    EXPECT_FALSE(field->isDragging);
    EXPECT_EQ(field->clickBeginPos, (CellXY{-100, -100}));
    EXPECT_EQ(game->getHeartCount(), 3);
    // Recorded as it is on the board.
    ASSERT_TRUE(stored(12));
    EXPECT_EQ(stored(12)->field(0, 8), CS::Yes);
    EXPECT_EQ(stored(12)->field(0, 9), CS::None);
}

TEST_F(BoardInput, VerticalAndDiagonalLocks) {
    open(12);
    press(0, 0);
    moveTo(3, 0);
    EXPECT_EQ(field->dragDir, (CellXY{0, 1}));
    release(3, 0);
    for (int r = 0; r <= 3; ++r)
        EXPECT_EQ(mark(r, 0), CS::Yes) << r;
    EXPECT_EQ(mark(4, 0), CS::None);

    // A diagonal first move locks horizontally: (2, 4) is empty in the answer and stays unmarked.
    press(1, 3);
    moveTo(2, 4);
    EXPECT_EQ(field->dragDir, (CellXY{1, 0}));
    release(2, 4);
    EXPECT_EQ(rowText(1), "Y..YY.....");
    EXPECT_EQ(mark(2, 4), CS::None);
    EXPECT_EQ(game->getHeartCount(), 3);
}

// Level 12: row 0 is all filled, column 0 is filled on rows 0-5 and 7-9, and row 4,
// column 1 is empty (a wrong mark for the pen).
TEST_F(BoardInput, DragsPaintEveryWayAlongTheLockedLineOnly) {
    struct Step {
        int row, col;
    };
    struct Case {
        const char* name;
        Step press;
        std::vector<Step> moves;
        std::vector<Step> painted;   // exactly these cells get a mark
    };
    const Case cases[] = {
        {"rightwards", {0, 2}, {{0, 6}}, {{0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}}},
        {"leftwards", {0, 7}, {{0, 3}}, {{0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}}},
        {"upwards", {0, 0}, {{3, 0}}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"downwards", {5, 0}, {{2, 0}}, {{2, 0}, {3, 0}, {4, 0}, {5, 0}}},
        // once locked vertically, the pointer's column no longer counts
        {"vertical lock ignores columns", {0, 0}, {{2, 0}, {4, 1}}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        {"horizontal lock ignores rows", {0, 3}, {{0, 5}, {4, 1}}, {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TavoroSaveManager::SaveData().progress_data.erase(12); // an empty board each time
        open(12);
        press(c.press.row, c.press.col);
        for (const Step& m : c.moves)
            moveTo(m.row, m.col);
        const Step last = c.moves.back();
        release(last.row, last.col);
        std::string expected(size_t(field->width * field->height), '.');
        for (const Step& p : c.painted)
            expected[size_t(p.row * field->width + p.col)] = 'Y';
        std::string got;
        for (int r = 0; r < field->height; ++r)
            for (int col = 0; col < field->width; ++col)
                got += mark(r, col) == CS::Yes ? 'Y' : mark(r, col) == CS::Cross ? 'x' : '.';
        EXPECT_EQ(got, expected);
        EXPECT_EQ(game->getHeartCount(), 3) << "no mark strayed onto an empty cell";
    }
}

TEST_F(BoardInput, AWrongMarkInsideADragEndsItAndCostsALife) {
    registerGameOver();
    open(12);
    const size_t vibrationsBefore = vibration->requests().size();
    press(1, 3);
    moveTo(1, 8); // 3..6 are right, 7 is empty in the answer
    EXPECT_EQ(rowText(1), "...YYYYx..");
    EXPECT_EQ(game->getHeartCount(), 2);
    EXPECT_FALSE(field->isDragging);
    EXPECT_TRUE(cell(1, 7).objError->activeSelf()) << "red flash on the wrong cell";
    EXPECT_FALSE(cell(1, 6).objError->activeSelf());
    // Requests within 1 ms of game time make one pulse: one for the press, one for the drag step.
    EXPECT_EQ(vibration->requests().size(), vibrationsBefore + 2);
    // The drag is over: moving on paints nothing.
    moveTo(1, 9);
    release(1, 9);
    EXPECT_EQ(rowText(1), "...YYYYx..");
    // Painting is refused for half a second.
    h.run(0.3);
    tap(1, 9);
    EXPECT_EQ(mark(1, 9), CS::None);
    h.run(0.3);
    tap(1, 9);
    EXPECT_EQ(mark(1, 9), CS::Yes);
    EXPECT_EQ(game->getHeartCount(), 2);
    EXPECT_EQ(stored(12)->n_heart, 2);
    EXPECT_EQ(openPopups(), 0);
}

TEST_F(BoardInput, DraggingBackOverPaintedCellsPaintsNothing) {
    open(12);
    press(0, 2);
    moveTo(0, 5);
    const std::string painted = rowText(0);
    const size_t vibrations = vibration->requests().size();
    moveTo(0, 3);
    moveTo(0, 2);
    EXPECT_EQ(rowText(0), painted);
    EXPECT_EQ(vibration->requests().size(), vibrations);
    EXPECT_EQ(game->getHeartCount(), 3);
    release(0, 2);
    // Pressing a marked cell paints nothing but starts a drag from it.
    press(0, 4);
    EXPECT_TRUE(field->isDragging);
    moveTo(0, 7);
    EXPECT_EQ(rowText(0), "..YYYYYY..");
    release(0, 7);
}

TEST_F(BoardInput, WithNoLivesEveryPressAsksForTheGameOverPopup) {
    registerGameOver();
    open(12);
    for (int col : {1, 2, 7}) { // three wrong marks on row 1, half a second apart
        tap(1, col);
        h.run(0.6);
    }
    EXPECT_EQ(rowText(1), ".xx....x..");
    EXPECT_EQ(game->getHeartCount(), 0);
    EXPECT_TRUE(game->showingDialog);
    EXPECT_EQ(openPopups(), 0);
    h.run(1.0); // 1.5 s after the third wrong mark
    EXPECT_EQ(openPopups(), 1);
    EXPECT_FALSE(game->showingDialog);
    // A wrong mark while the dialog is scheduled does not schedule a second one; here,
    // with the pop-up closed, each attempt re-opens it at once and marks nothing.
    platform::PopupManager::of(h.world()).hideAll();
    h.frame();
    ASSERT_EQ(openPopups(), 0);
    const std::string before = marksText();
    press(0, 0);
    h.frame(); // scheduled after 0 s
    EXPECT_EQ(openPopups(), 1);
    EXPECT_FALSE(game->showingDialog);
    release(0, 0);
    EXPECT_EQ(marksText(), before);
    EXPECT_EQ(game->getHeartCount(), 0);
    EXPECT_FALSE(field->isDragging);
}

TEST_F(BoardInput, ThePenCrossSwitch) {
    open(7);
    PenClose& pen = *field->penClose;
    platform::GameObject& circle = *pen.BackCircle;
    h.run(0.2);
    EXPECT_FLOAT_EQ(circle.rect().anchoredPosition.x, pen.Right);
    const size_t vibrations = vibration->requests().size();
    input().queuePressOn(pen.gameObject());
    h.frame();
    input().queueReleaseOn(pen.gameObject());
    EXPECT_EQ(field->currentPen, CS::Cross);
    EXPECT_EQ(pen.current(), CS::Cross);
    EXPECT_EQ(vibration->requests().size(), vibrations + 1);
    // Button colours: the active tool is solid, the other faded.
    EXPECT_EQ(pen.batsuButton->normalColor().a, 1);
    EXPECT_EQ(pen.penButton->normalColor().a, 0);
    EXPECT_EQ(pen.batsuSpite->color().a, 1);
    EXPECT_EQ(pen.penSprite->color().a, 0.5f);
    // The circle slides from Right to Left in 0.1 s.
    h.run(0.05);
    const float mid = circle.rect().anchoredPosition.x;
    EXPECT_LT(mid, pen.Right - 20);
    EXPECT_GT(mid, pen.Left + 20);
    h.run(0.1);
    EXPECT_FLOAT_EQ(circle.rect().anchoredPosition.x, pen.Left);

    // With the cross: right on an empty cell, wrong on a filled one.
    tap(1, 2);
    EXPECT_EQ(mark(1, 2), CS::Cross);
    EXPECT_EQ(game->getHeartCount(), 3);
    tap(0, 0);
    EXPECT_EQ(mark(0, 0), CS::Yes);
    EXPECT_EQ(game->getHeartCount(), 2);
    EXPECT_EQ(field->currentPen, CS::Cross) << "the tool is kept after a wrong mark";

    input().queueTapOn(pen.gameObject());
    h.frame();
    EXPECT_EQ(field->currentPen, CS::Yes);
    h.run(0.15);
    EXPECT_FLOAT_EQ(circle.rect().anchoredPosition.x, pen.Right);
}

// The player presses the switch's buttons, not only the track between them.
TEST_F(BoardInput, EachSwitchButtonChangesTheTool) {
    open(7);
    PenClose& pen = *field->penClose;
    ASSERT_EQ(field->currentPen, CS::Yes);
    input().queueTapOn(pen.batsuButton->gameObject());
    h.frame();
    EXPECT_EQ(field->currentPen, CS::Cross) << "the cross button";
    EXPECT_EQ(pen.current(), CS::Cross);
    h.run(0.2);
    EXPECT_FLOAT_EQ(pen.BackCircle->rect().anchoredPosition.x, pen.Left);
    input().queueTapOn(pen.penButton->gameObject());
    h.frame();
    EXPECT_EQ(field->currentPen, CS::Yes) << "the pen button";
    h.run(0.2);
    EXPECT_FLOAT_EQ(pen.BackCircle->rect().anchoredPosition.x, pen.Right);
}

TEST_F(BoardInput, TheGuidedLevelRefusesAWrongToolWithoutCost) {
    open(1);
    ASSERT_EQ(field->currentPen, CS::Cross);
    press(4, 1); // filled in the answer: the cross is the wrong tool here
    EXPECT_EQ(mark(4, 1), CS::None);
    EXPECT_FALSE(field->isDragging);
    EXPECT_EQ(game->getHeartCount(), 3);
    EXPECT_FALSE(cell(4, 1).objError->activeSelf());
    release(4, 1);
    tap(3, 1); // empty in the answer: the cross is right
    EXPECT_EQ(mark(3, 1), CS::Cross);
    // The switch only moves on at the guided steps that ask for it.
    field->tutorialStep = 5;
    field->toPenMode();
    EXPECT_EQ(field->currentPen, CS::Cross);
    field->tutorialStep = 1;
    field->toPenMode();
    EXPECT_EQ(field->currentPen, CS::Yes);
    EXPECT_EQ(field->tutorialStep, 2);
}

} // namespace
} // namespace boardtest
