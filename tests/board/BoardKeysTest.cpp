// The board played with the right button, the wheel and the keyboard: each goes through
// the same judging, lives and saving as a left-button tap or drag; and the line guides.
#include "BoardFixture.h"

#include "board/BoardCursor.h"
#include "platform/ui/KeyEvent.h"

#include <vector>

namespace boardtest {
namespace {

// Each key or right press is queued and then given one frame of its own, so the board has judged
// it before the next input arrives and a test can read marks and lives straight after the call.
class BoardKeys : public BoardFixture {
  protected:
    BoardCursor& cursor() { return *field->gameObject().getComponent<BoardCursor>(); }
    // The assertion guards the dereference below. In a helper it returns only from this call, so
    // keys() still goes on to the names that follow a bad one.
    void key(const std::string& name) {
        auto k = platform::keyFromName(name);
        ASSERT_TRUE(k) << name;
        input().queueKey(*k);
        h.frame();
    }
    void keys(const std::vector<std::string>& names) {
        for (auto& n : names)
            key(n);
    }
    std::string rowText(int row) {
        std::string s;
        for (int c = 0; c < field->width; ++c) {
            CS m = mark(row, c);
            s += m == CS::Yes ? 'Y' : m == CS::Cross ? 'x' : '.';
        }
        return s;
    }
    void rightPress(int row, int col) {
        input().queuePressOn(cellObject(row, col), platform::PointerButton::Secondary);
        h.frame();
    }
};

// Level 12 after the flip, top row first: row 9 is all filled, row 8 is 1 0 0 0 0 0 0 0 0 1,
// row 7 is 1 0 1 1 0 0 1 1 0 1, row 1 is 1 0 0 1 1 1 1 0 0 1, row 0 is all filled.

struct RightDrag {
    const char* name;
    int row, fromCol;
    std::vector<CellXY> moves; // (column, row) the pointer passes over, the last one released on
    const char* rowAfter;      // the pressed row afterwards
    int lives;
};
class RightButton : public BoardKeys, public ::testing::WithParamInterface<RightDrag> {};

// The switch stays on the pen throughout, so the crosses can only come from the button itself. The
// three tool checks at the end show that nothing of that choice is left behind after the release.
TEST_P(RightButton, CrossesWhateverTheSwitchShowsAndLeavesItAlone) {
    const RightDrag& c = GetParam();
    open(12);
    ASSERT_EQ(field->currentPen, CS::Yes);
    rightPress(c.row, c.fromCol);
    // CellXY holds the column in x and the row in y, while moveTo and release take the row first,
    // hence the swap.
    for (CellXY m : c.moves)
        moveTo(m.y, m.x);
    release(c.moves.back().y, c.moves.back().x);
    EXPECT_EQ(rowText(c.row), c.rowAfter);
    EXPECT_EQ(game->getHeartCount(), c.lives);
    EXPECT_EQ(field->currentPen, CS::Yes) << "the board's tool is still the pen";
    EXPECT_EQ(field->penClose->current(), CS::Yes) << "the switch did not move";
    EXPECT_FALSE(field->toolOverride);
    ASSERT_TRUE(stored(12));
    EXPECT_EQ(stored(12)->field(c.row, c.fromCol), mark(c.row, c.fromCol)) << "saved like a tap";
    EXPECT_EQ(stored(12)->n_heart, c.lives);
}

// Traced on row 1, which is 1 0 0 1 1 1 1 0 0 1: crosses on columns 1 and 2 are right; the one on
// column 3 is wrong, so the cell gets its pen mark, lives drop from 3 to 2 and the move on to
// column 5 marks nothing. In the column case the pointer ends over column 2, yet row 1 keeps a
// single cross because the first move fixed the column.
INSTANTIATE_TEST_SUITE_P(
    Drags, RightButton,
    ::testing::Values(
        // 1 and 2 are empty in the answer, 3 is filled: the wrong cross ends the drag at 3
        RightDrag{"along a row into a wrong mark", 1, 1, {{2, 1}, {3, 1}, {5, 1}}, ".xxY......", 2},
        // a diagonal first move locks horizontally, as with the left button
        RightDrag{"a diagonal locks to the row", 1, 7, {{8, 2}, {8, 1}}, ".......xx.", 3},
        // column 1 from row 1 up to row 6: every cell crossed on the way, none beside it
        RightDrag{"up a column", 1, 1, {{1, 4}, {2, 6}}, ".x........", 3}));

TEST_F(BoardKeys, AfterARightDragTheLeftButtonPaintsWithTheSwitchAgain) {
    open(12);
    rightPress(8, 1);
    release(8, 1);
    EXPECT_EQ(mark(8, 1), CS::Cross);
    tap(8, 0);
    EXPECT_EQ(mark(8, 0), CS::Yes);
    // The count is what proves the tool here. A leftover cross on the filled cell (8, 0) would
    // also end as Yes, because a wrong mark is replaced by the right one, but it would cost a
    // life.
    EXPECT_EQ(game->getHeartCount(), 3);
}

TEST_F(BoardKeys, TheWheelDoesNothingOnTheBoard) {
    open(12);
    const platform::Vec2 before = field->gameObject().canvasCenter();
    input().queueWheel(cellObject(5, 5).canvasCenter(), {0, 3});
    input().queueWheel(cellObject(5, 5).canvasCenter(), {0, -3});
    h.frame();
    EXPECT_EQ(field->gameObject().canvasCenter(), before);
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(rowText(r), "..........") << r;
}

// The row comes first here, while cursorAt in KeyPlay has the column first: {8, 1, Cross} and {1,
// 8} name the same cell.
struct KeyMark {
    int row, col;
    CS mark;
};
struct KeyPlay {
    const char* name;
    std::vector<std::string> keys;
    std::vector<KeyMark> marks; // every mark on the board afterwards
    int lives;
    CS pen;          // the switch afterwards
    CellXY cursorAt; // (column, row)
};
class KeyPlays : public BoardKeys, public ::testing::WithParamInterface<KeyPlay> {};

// Compares the text of the whole board and not only the listed cells, so a single stray mark fails
// the case.
TEST_P(KeyPlays, MarkAndPaintThroughTheBoardsOwnJudging) {
    const KeyPlay& c = GetParam();
    open(12);
    keys(c.keys);
    std::string want(10 * 11, '.');
    for (int r = 0; r < 10; ++r)
        want[size_t(r * 11 + 10)] = '\n';
    // The text starts with the top row, 9, and a line takes 11 characters with its break, so a
    // mark at row 8, column 1 lands at (9 - 8) * 11 + 1 = 12.
    for (const KeyMark& m : c.marks)
        want[size_t((9 - m.row) * 11 + m.col)] = m.mark == CS::Yes ? 'Y' : 'x';
    EXPECT_EQ(marksText(), want);
    EXPECT_EQ(game->getHeartCount(), c.lives);
    EXPECT_EQ(field->currentPen, c.pen);
    EXPECT_EQ(field->penClose->current(), c.pen);
    EXPECT_EQ(cursor().cursor(), c.cursorAt);
    // The case without marks only toggles the switch and presses no arrow, so neither the ring nor
    // the save is asked for.
    if (!c.marks.empty()) {
        ASSERT_TRUE(cursor().cursorRing());
        EXPECT_TRUE(cursor().cursorRing()->activeInHierarchy());
        EXPECT_EQ(cursor().cursorRing()->canvasCenter(), cellObject(c.cursorAt.y, c.cursorAt.x).canvasCenter());
        ASSERT_TRUE(stored(12));
        for (const KeyMark& m : c.marks)
            EXPECT_EQ(stored(12)->field(m.row, m.col), m.mark) << "saved as a tap is";
        EXPECT_EQ(stored(12)->n_heart, c.lives);
    }
}

// The cursor starts at column 0, row 9, and the first arrow only reveals it: down, down, right
// ends at column 1, row 8. With shift, the first arrow marks the cell it leaves as well as the one
// it enters, so three shifted moves from column 0 give four marks. After the wrong mark at (7, 1)
// shifted arrows still move the cursor, to column 3, but paint nothing. An arrow across the locked
// axis moves nothing, so that drag ends at column 2.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyPlays,
    ::testing::Values(
        KeyPlay{"the first arrow only shows the cursor; space fills", {"down", "space"}, {{9, 0, CS::Yes}}, 3, CS::Yes, {0, 9}},
        KeyPlay{"enter fills too", {"right", "right", "enter"}, {{9, 1, CS::Yes}}, 3, CS::Yes, {1, 9}},
        KeyPlay{"x crosses", {"down", "down", "right", "x"}, {{8, 1, CS::Cross}}, 3, CS::Yes, {1, 8}},
        KeyPlay{"backspace crosses; wasd move", {"s", "s", "d", "d", "a", "backspace"}, {{8, 1, CS::Cross}}, 3, CS::Yes, {1, 8}},
        KeyPlay{"a wrong fill costs a life and gets the right mark", {"down", "down", "right", "space"}, {{8, 1, CS::Cross}}, 2, CS::Yes, {1, 8}},
        KeyPlay{"the cursor stops at the edge", {"up", "up", "left", "left", "space"}, {{9, 0, CS::Yes}}, 3, CS::Yes, {0, 9}},
        KeyPlay{"shift and an arrow paint along the row",
                {"right", "shift+right", "shift+right", "shift+right", "shift-released"},
                {{9, 0, CS::Yes}, {9, 1, CS::Yes}, {9, 2, CS::Yes}, {9, 3, CS::Yes}}, 3, CS::Yes, {3, 9}},
        KeyPlay{"the drag keeps its axis",
                {"right", "shift+right", "shift+down", "shift+right"},
                {{9, 0, CS::Yes}, {9, 1, CS::Yes}, {9, 2, CS::Yes}}, 3, CS::Yes, {2, 9}},
        KeyPlay{"shift down a column", {"right", "shift+down", "shift+down", "shift-released"},
                {{9, 0, CS::Yes}, {8, 0, CS::Yes}, {7, 0, CS::Yes}}, 3, CS::Yes, {0, 7}},
        KeyPlay{"a wrong mark ends the key drag",
                {"down", "down", "down", "shift+right", "shift+right", "shift+right"},
                {{7, 0, CS::Yes}, {7, 1, CS::Cross}}, 2, CS::Yes, {3, 7}},
        KeyPlay{"shift with the switch on the cross paints crosses",
                {"tab", "down", "down", "right", "shift+right", "shift+right"},
                {{8, 1, CS::Cross}, {8, 2, CS::Cross}, {8, 3, CS::Cross}}, 3, CS::Cross, {3, 8}},
        KeyPlay{"space fills whatever the switch shows", {"c", "up", "space"}, {{9, 0, CS::Yes}}, 3, CS::Cross, {0, 9}},
        KeyPlay{"tab and c toggle back", {"tab", "c"}, {}, 3, CS::Yes, {0, 9}}));

// The second space comes only two frames after the wrong mark and is dropped, although (8, 0) is
// filled. The cursor stays there, so after 0.6 s the same key alone is enough.
TEST_F(BoardKeys, AWrongKeyMarkBlocksPaintingForHalfASecond) {
    open(12);
    keys({"down", "down", "right", "space"}); // wrong: (1, 8) is empty
    EXPECT_TRUE(cell(8, 1).objError->activeSelf());
    keys({"left", "space"});
    EXPECT_EQ(mark(8, 0), CS::None);
    h.run(0.6);
    key("space");
    EXPECT_EQ(mark(8, 0), CS::Yes);
}

// The first arrow reveals the cursor on row 4 and the next two bring it to row 2. Space is refused
// there although the fill would be right, while x on the empty column 3 matches the switch and
// goes through.
TEST_F(BoardKeys, TheGuidedBoardRefusesAKeyToolOtherThanTheSwitch) {
    open(1);
    ASSERT_EQ(field->currentPen, CS::Cross); // the lesson opens on the cross
    // row 2 of the lesson is 1 1 1 0 0: Space would fill (1, 2) rightly, but the switch shows the cross
    keys({"down", "down", "down", "right", "space"});
    EXPECT_EQ(mark(2, 1), CS::None);
    EXPECT_EQ(game->getHeartCount(), 3);
    keys({"right", "right", "x"}); // the switch's own tool is taken
    EXPECT_EQ(mark(2, 3), CS::Cross);
    EXPECT_EQ(field->penClose->current(), CS::Cross);
}

TEST_F(BoardKeys, TheLineGuidesFollowTheDragAndCountItsCells) {
    open(12);
    press(0, 2);
    moveTo(0, 5);
    h.frame();
    EXPECT_EQ(cursor().guidedCell(), (CellXY{5, 0}));
    // Both ends count: columns 2 to 5 are 5 - 2 + 1 = 4 cells.
    EXPECT_EQ(cursor().guidedSpan(), 4);
    ASSERT_TRUE(cursor().rowGuide && cursor().columnGuide && cursor().spanLabel);
    EXPECT_TRUE(cursor().rowGuide->activeInHierarchy());
    EXPECT_TRUE(cursor().columnGuide->activeInHierarchy());
    EXPECT_NEAR(cursor().rowGuide->canvasCenter().y, cellObject(0, 5).canvasCenter().y, 0.5);
    EXPECT_NEAR(cursor().columnGuide->canvasCenter().x, cellObject(0, 5).canvasCenter().x, 0.5);
    // the guides cover the whole row and column
    EXPECT_TRUE(cursor().rowGuide->containsCanvasPoint(cellObject(0, 0).canvasCenter()));
    EXPECT_TRUE(cursor().rowGuide->containsCanvasPoint(cellObject(0, 9).canvasCenter()));
    EXPECT_TRUE(cursor().columnGuide->containsCanvasPoint(cellObject(9, 5).canvasCenter()));
    EXPECT_FALSE(cursor().rowGuide->containsCanvasPoint(cellObject(1, 5).canvasCenter()));
    EXPECT_TRUE(cursor().spanLabel->activeInHierarchy());
    EXPECT_EQ(cursor().spanText->text(), "4");
    release(0, 5);
    h.frame();
    EXPECT_FALSE(cursor().rowGuide->activeInHierarchy());
    EXPECT_FALSE(cursor().spanLabel->activeInHierarchy());

    // the keyboard's cursor carries the guides while it is shown
    keys({"down", "down"});
    h.frame();
    EXPECT_TRUE(cursor().rowGuide->activeInHierarchy());
    EXPECT_NEAR(cursor().rowGuide->canvasCenter().y, cellObject(8, 0).canvasCenter().y, 0.5);
    // The cursor moved without shift, so there is no drag whose cells could be counted.
    EXPECT_FALSE(cursor().spanLabel->activeInHierarchy());
}

} // namespace
} // namespace boardtest
