// The three practice puzzles as built in code, their clues and their frame table.
#include "board/LineCheck.h"
#include "tutorial/PracticePuzzles.h"

#include <gtest/gtest.h>

namespace {

// Each table entry is compared with the puzzle built for its number. The clues are derived afresh
// from the puzzle's field, so a wrong cell shows in the clues as well as in the answer.
TEST(PracticePuzzles, ThreeFixedPuzzlesAndNothingElse) {
    struct Case {
        int no, stageNo;
        const char* name;
        const char* title;
        int rows;
        std::vector<int> answer; // row 0 first
        std::vector<std::vector<int>> rowClues, colClues;
    };
    // Answers are flat, three cells to a row. Puzzle 1 is 0, 1, 0 then 1, 1, 1, so its rows give
    // {1} and {3}, and its middle column, filled in both, gives {2}.
    const Case cases[] = {
        {0, -1, "1", "t1", 1, {1, 1, 1}, {{3}}, {{1}, {1}, {1}}},
        {1, -2, "2", "t2", 2, {0, 1, 0, 1, 1, 1}, {{1}, {3}}, {{1}, {2}, {1}}},
        {2, -3, "3", "t3", 3, {1, 1, 1, 1, 0, 1, 1, 1, 1}, {{3}, {1, 1}, {3}}, {{3}, {1, 1}, {3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = practicePuzzle(c.no);
        // Ends the test on an empty result, because the checks below dereference it.
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->stageNo, c.stageNo);
        EXPECT_EQ(p->name, c.name);
        EXPECT_EQ(p->name_jp, c.title);
        EXPECT_EQ(p->name_en, c.title);
        EXPECT_EQ(p->imageName, c.title);
        EXPECT_EQ(p->sprite, nullptr);
        EXPECT_EQ(p->Height(), c.rows);
        EXPECT_EQ(p->Width(), 3);
        EXPECT_EQ(p->field.values(), c.answer);
        const BoardClues clues = deriveClues(p->field);
        EXPECT_EQ(clues.rows, c.rowClues);
        EXPECT_EQ(clues.cols, c.colClues);
    }
    for (int no : {-1, 3, 100}) {
        SCOPED_TRACE(no);
        EXPECT_FALSE(practicePuzzle(no).has_value());
    }
}

TEST(PracticePuzzles, FrameTableByPuzzleLineFromTheTopAndColumn) {
    EXPECT_EQ(practiceTileIndex(0, 0, 0), 15);
    EXPECT_EQ(practiceTileIndex(0, 0, 2), 17);
    EXPECT_EQ(practiceTileIndex(1, 0, 1), 1);
    EXPECT_EQ(practiceTileIndex(1, 1, 2), 10);
    EXPECT_EQ(practiceTileIndex(2, 1, 0), 4);
    EXPECT_EQ(practiceTileIndex(2, 2, 1), 9);
    // One index at a time is out of range while the other two stay valid, so no bound check can
    // cover for another.
    for (auto [no, line, col] : {std::tuple{3, 0, 0}, {0, 3, 0}, {0, 0, 3}, {-1, 0, 0}, {0, -1, 0}})
        EXPECT_EQ(practiceTileIndex(no, line, col), -1);
}

} // namespace
