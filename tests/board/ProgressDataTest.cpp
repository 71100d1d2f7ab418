// Level records and saved progress: the empty copy of an answer, flattening the
// marks for the save file and rebuilding them, and recording a board's marks.
#include "board/TavoroLevel.h"
#include "board/TavoroProgressData.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

namespace {

using CS = Tavoro::CellStatus;

// Builds an n x n answer with one filled cell in each row, enough to tell an answer from an empty
// grid.
TavoroLevel squareLevel(int stageNo, int n) {
    Grid<int> g(n, n, 0);
    // The column moves three places per row and wraps: for n = 5 it runs 0, 3, 1, 4, 2. For n = 3
    // it stays at column 0.
    for (int r = 0; r < n; ++r)
        g(r, (r * 3) % n) = 1;
    return TavoroLevel(stageNo, "pic", "え", "pic", g, "pic");
}

TEST(TavoroLevelRecord, EmptyCopyKeepsEverythingButTheAnswer) {
    const TavoroLevel answer = squareLevel(12, 10);
    const TavoroLevel empty = TavoroLevel::CreateFromAnswer(answer);
    EXPECT_EQ(empty.stageNo, 12);
    EXPECT_EQ(empty.name, "pic");
    EXPECT_EQ(empty.imageName, "pic");
    EXPECT_EQ(empty.name_jp, "え");
    EXPECT_EQ(empty.Width(), 10);
    EXPECT_EQ(empty.Height(), 10);
    // The size checks above matter here, since a grid without cells would pass this loop without
    // checking anything.
    for (int v : empty.field.values())
        EXPECT_EQ(v, 0);
    // Compared after the empty copy was made, so this also shows that making the copy left the
    // answer's own field intact.
    EXPECT_EQ(answer.CloneField(), answer.field);
    EXPECT_EQ(answer.CreateEmptyField(), empty.field);
}

TEST(ProgressData, FreshRecordHasNoMarks) {
    const TavoroProgressData p(squareLevel(7, 5), 3);
    EXPECT_EQ(p.level_no, 7);
    EXPECT_EQ(p.n_heart, 3);
    EXPECT_EQ(p.field.rows(), 5);
    EXPECT_EQ(p.field.cols(), 5);
    // The level has five filled cells, yet none may appear as marks: the record takes the level's
    // size, not its solution.
    for (CS s : p.field.values())
        EXPECT_EQ(s, CS::None);
}

TEST(ProgressData, TenByTenFlattensToOneHundredEntriesAndComesBack) {
    TavoroProgressData p(squareLevel(3, 10), 2);
    p.field(0, 0) = CS::Yes;   // bottom-left
    p.field(0, 9) = CS::Cross; // bottom-right
    p.field(9, 0) = CS::Cross; // top-left
    p.field(4, 7) = CS::Yes;
    // A copy is needed for the final comparison because the record's own grid is emptied before it
    // is rebuilt.
    const Grid<CS> before = p.field;
    p.flatten();
    ASSERT_TRUE(p._field);
    EXPECT_EQ(p._width, 10);
    EXPECT_EQ(p._height, 10);
    // An ASSERT stops the test here, so the indexed reads below cannot run past a shorter list.
    ASSERT_EQ(p._field->size(), 100u);
    // Entries run row by row from the bottom, at row * 10 + column: top-left (9, 0) is 90 and (4,
    // 7) is 47. The stored numbers are 2 for Yes and 1 for Cross.
    EXPECT_EQ((*p._field)[0], 2);
    EXPECT_EQ((*p._field)[9], 1);
    EXPECT_EQ((*p._field)[90], 1);
    EXPECT_EQ((*p._field)[47], 2);

    p.field = {}; // as read from the file: only the flat form
    std::string why;
    ASSERT_TRUE(p.rebuild(&why)) << why;
    EXPECT_EQ(p.field, before);
    EXPECT_FALSE(p._field) << "the flat form is dropped once read";
}

// The flat form names rows then columns; a grid that is not square shows it.
TEST(ProgressData, ANonSquareGridComesBackUnturned) {
    // The marks land at flat positions 0 * 3 + 2 = 2 and 1 * 3 + 0 = 3. Read as 3 rows of 2 they
    // would come back at (1, 0) and (1, 1), an error that a square grid cannot reveal.
    Grid<CS> marks(2, 3, CS::None); // 2 rows of 3
    marks(0, 2) = CS::Yes;
    marks(1, 0) = CS::Cross;
    const FlatMarks flat = flattenMarks(marks);
    EXPECT_EQ(flat.width, 2) << "rows";
    EXPECT_EQ(flat.height, 3) << "columns";
    std::string why;
    const auto back = rebuildMarks(flat.width, flat.height, flat.values, &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(*back, marks);
}

TEST(ProgressData, MalformedFlatMarksAreRefusedNotReadOutOfBounds) {
    struct Case {
        const char* name;
        int width, height;
        std::vector<int> values;
        std::string why;
    };
    // Some sizes would pass a plain count check. -2 * -2 is 4 and matches four values, so the sign
    // needs its own check; 65536 * 65536 wraps to 0 in 32 bits and would match an empty list, so
    // the product must be computed wider.
    const Case cases[] = {
        {"too few values", 3, 3, std::vector<int>(8, 0), "expected 9 marks, found 8"},
        {"too many values", 2, 2, std::vector<int>(5, 0), "expected 4 marks, found 5"},
        {"negative size", -2, -2, std::vector<int>(4, 0), "negative size -2 x -2"},
        {"size product overflows", 65536, 65536, {}, "expected 4294967296 marks, found 0"},
        {"not a mark", 2, 2, {0, 1, 2, 3}, "mark 3 at row 1, column 1 is not 0, 1 or 2"},
        {"negative mark", 2, 2, {-1, 0, 0, 0}, "mark -1 at row 0, column 0 is not 0, 1 or 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_FALSE(rebuildMarks(c.width, c.height, c.values, &why));
        EXPECT_EQ(why, c.why);
        // The same bad data goes through the record, this time without a place for the reason. A
        // refused flat form is dropped and leaves the grid empty.
        TavoroProgressData p;
        p._width = c.width;
        p._height = c.height;
        p._field = c.values;
        EXPECT_FALSE(p.rebuild());
        EXPECT_TRUE(p.field.empty());
        EXPECT_FALSE(p._field);
    }
    // Nothing to read leaves the record alone.
    TavoroProgressData p(squareLevel(1, 2), 3);
    // False covers both refused data and no data at all; here the existing 2 x 2 grid must
    // survive.
    EXPECT_FALSE(p.rebuild());
    EXPECT_EQ(p.field.rows(), 2);
}

TEST(ProgressData, UpdateCopiesMarksAndStaysInsideBothGrids) {
    platform::log().setEcho(false);
    // The log is shared, so it is emptied first; an older entry could otherwise satisfy or break
    // the checks on the message.
    platform::log().clear();
    TavoroProgressData p(squareLevel(4, 3), 3);
    Grid<CS> board(3, 3, CS::None);
    board(2, 1) = CS::Yes;
    p.update(1, board);
    EXPECT_EQ(p.n_heart, 1);
    EXPECT_EQ(p.field, board);
    EXPECT_FALSE(platform::log().contains("field size are not same."));

    // 4 rows of 2 against the record's 3 x 3 overlap in rows 0 to 2 and columns 0 to 1. Only those
    // cells are copied, so the Yes at (2, 1) becomes a Cross and column 2 keeps its marks.
    Grid<CS> bigger(4, 2, CS::Cross);
    p.update(2, bigger);
    EXPECT_TRUE(platform::log().contains("field size are not same."));
    // A size mismatch is logged but does not stop the update: the heart count still changes.
    EXPECT_EQ(p.n_heart, 2);
    EXPECT_EQ(p.field.rows(), 3);
    EXPECT_EQ(p.field(0, 0), CS::Cross);
    EXPECT_EQ(p.field(2, 1), CS::Cross);
    EXPECT_EQ(p.field(2, 2), CS::None); // outside the smaller grid: untouched
}

} // namespace
