// The board's layout numbers, frame choice and picture sampling point.
#include "board/BoardLayout.h"

#include <gtest/gtest.h>

namespace {

using platform::Vec2;

// Two screens and three board sizes pin the expected numbers. On the phone a 600 board with 10
// cells a side gives a pitch of 600 / 10 = 60, and with 5 cells 120. The wide screen's pitches fit
// a board of 450 instead: 45, 90 and, for 7 cells, 64 with the fraction of 450 / 7 dropped.
TEST(BoardLayout, NumbersForTheBoardSizesOnThePhoneCanvas) {
    struct Case {
        const char* name;
        int W, H;
        float screenW, screenH;
        // These values depend on one another, so changing one expectation usually means changing
        // its neighbours. On the 10 x 10 phone board 800 - 600 - 170 leaves 30; on the 7 x 7 wide
        // board 800 - 7 * 64 - 170 leaves 182.
        float t, F, minH, minW, G, shadowX;
        // The shadow is the cell area plus 60 in both directions: the 5 x 5 phone board expects 5
        // * 124 + 60 = 680 across and 5 * 120 + 60 = 660 up. The board's vertical move is half the
        // leftover height, such as 30 / 2 = 15.
        Vec2 shadowSize, boardMove, colStrip0, rowStrip0;
        int fontSize;
        bool isIPad;
    };
    // Board rectangle 600 x 600 in a 720 x 800 play area.
    const Case cases[] = {
        {"10 x 10 phone",
         10,
         10,
         750,
         1334,
         60,
         60,
         170,
         120,
         30,
         35,
         {660, 660},
         {0, 15},
         {30, 45},
         {-65, 30},
         32,
         false},
        {"5 x 5 phone",
         5,
         5,
         750,
         1334,
         120,
         124,
         100,
         90,
         100,
         60,
         {680, 660},
         {5, 50},
         {62, 7},
         {-50, 60},
         34,
         false},
        {"10 x 10 wide screen caps t at 45",
         10,
         10,
         1536,
         2048,
         45,
         45,
         170,
         120,
         180,
         35 - 290,
         {510, 510},
         {75, 90},
         {22.5f, -105},
         {-65, 22.5f},
         32,
         true},
        {"5 x 5 wide screen caps t at 90",
         5,
         5,
         1536,
         2048,
         90,
         94,
         100,
         90,
         250,
         60 - 290,
         {530, 510},
         {80, 125},
         {47, -143},
         {-50, 45},
         34,
         true},
        {"7 x 7 wide screen, integer division",
         7,
         7,
         1536,
         2048,
         64,
         64,
         170,
         120,
         182,
         35 - 290,
         {508, 508},
         {76, 91},
         {32, -107},
         {-65, 32},
         32,
         true},
    };
    for (const auto& c : cases) {
        // The trace adds the case name to a failure message, and the EXPECT checks let the
        // remaining numbers and cases run after a mismatch.
        SCOPED_TRACE(c.name);
        const auto L = computeBoardLayout({c.W, c.H, {600, 600}, {720, 800}, c.screenW, c.screenH});
        EXPECT_FLOAT_EQ(L.t, c.t);
        EXPECT_FLOAT_EQ(L.F, c.F);
        EXPECT_FLOAT_EQ(L.minH, c.minH);
        EXPECT_FLOAT_EQ(L.minW, c.minW);
        EXPECT_FLOAT_EQ(L.G, c.G);
        EXPECT_FLOAT_EQ(L.shadowX, c.shadowX);
        EXPECT_FLOAT_EQ(L.shadowSize.x, c.shadowSize.x);
        EXPECT_FLOAT_EQ(L.shadowSize.y, c.shadowSize.y);
        EXPECT_FLOAT_EQ(L.boardMove.x, c.boardMove.x);
        EXPECT_FLOAT_EQ(L.boardMove.y, c.boardMove.y);
        // The first strip is placed half a step in: on the 5 x 5 phone board 124 / 2 = 62 across
        // for columns and 120 / 2 = 60 up for rows.
        EXPECT_FLOAT_EQ(L.columnStripPosition(0).x, c.colStrip0.x);
        EXPECT_FLOAT_EQ(L.columnStripPosition(0).y, c.colStrip0.y);
        EXPECT_FLOAT_EQ(L.rowStripPosition(0).x, c.rowStrip0.x);
        EXPECT_FLOAT_EQ(L.rowStripPosition(0).y, c.rowStrip0.y);
        EXPECT_EQ(L.fontSize, c.fontSize);
        EXPECT_EQ(L.isIPad, c.isIPad);
        // Steps between neighbours are the pitches.
        EXPECT_FLOAT_EQ(L.cellPosition(2, 3).x - L.cellPosition(2, 2).x, c.F);
        // The difference is positive because y grows with the row index, row 0 being the bottom
        // row.
        EXPECT_FLOAT_EQ(L.cellPosition(3, 2).y - L.cellPosition(2, 2).y, c.t);
        // Strips are slightly narrower than the step, which leaves a gap between neighbours: 124 -
        // 5 = 119 and 120 - 4 = 116 on the 5 x 5 phone board. Cells below have no such gap.
        EXPECT_FLOAT_EQ(L.columnStripSize().x, c.F - 5);
        EXPECT_FLOAT_EQ(L.rowStripSize().y, c.t - 4);
        EXPECT_FLOAT_EQ(L.cellSize().x, c.F);
        EXPECT_FLOAT_EQ(L.cellSize().y, c.t);
    }
}

TEST(BoardLayout, ClueBandsShrinkWhenThePlayAreaIsTight) {
    // 600 x 600 board in a 650 x 660 area: bands limited by what is left over.
    const auto L = computeBoardLayout({10, 10, {600, 600}, {650, 660}, 750, 1334});
    // 660 - 600 leaves 60 for the band, less than the 170 a roomy 10 x 10 board gets; across, 650
    // - 600 leaves 50 instead of 120.
    EXPECT_FLOAT_EQ(L.minH, 60);
    EXPECT_FLOAT_EQ(L.minW, 50);
    // The band has used up the whole leftover height: 660 - 600 - 60 = 0.
    EXPECT_FLOAT_EQ(L.G, 0);
    // A non-square board takes the smaller pitch.
    const auto tall = computeBoardLayout({10, 10, {600, 400}, {720, 800}, 750, 1334});
    // 600 / 10 is 60 but 400 / 10 is 40, and only 40 fits the height.
    EXPECT_FLOAT_EQ(tall.t, 40);
}

TEST(BoardLayout, NoRowsGivesNothingToPlace) {
    const auto L = computeBoardLayout({0, 0, {600, 600}, {720, 800}, 750, 1334});
    // An exact comparison with zero also fails on infinity or NaN, which a division by zero rows
    // could produce.
    EXPECT_EQ(L.t, 0);
    EXPECT_EQ(L.W, 0);
}

// Rows count from the bottom, so row 9 of 10 is the top line and row 5 is the fifth from the top
// (10 - 1 - 5 = 4, counting from 0).
TEST(BoardLayout, FramePictureOfEachCell) {
    struct Case {
        const char* name;
        int row, col, W, H;
        // This flag changes the answer for the same cell: the middle of a 5 x 5 board expects
        // picture 4 of Tiles2 without it and picture 5 of Tiles with it.
        bool levelOne;
        FrameSet set;
        int index;
    };
    const Case cases[] = {
        {"10 top-left", 9, 0, 10, 10, false, FrameSet::Tiles, 0},
        {"10 top row", 9, 3, 10, 10, false, FrameSet::Tiles, 1},
        {"10 top row, fifth column", 9, 4, 10, 10, false, FrameSet::Tiles, 2},
        {"10 bottom-right", 0, 9, 10, 10, false, FrameSet::Tiles, 10},
        {"10 fifth from the top, middle", 5, 4, 10, 10, false, FrameSet::Tiles, 10},
        {"10 fifth from the top, inner", 5, 2, 10, 10, false, FrameSet::Tiles, 9},
        {"10 inner", 3, 2, 10, 10, false, FrameSet::Tiles, 5},
        {"5 top-right", 4, 4, 5, 5, false, FrameSet::Tiles2, 2},
        {"5 bottom-left", 0, 0, 5, 5, false, FrameSet::Tiles2, 6},
        {"5 middle", 2, 2, 5, 5, false, FrameSet::Tiles2, 4},
        {"level 1 top-left", 4, 0, 5, 5, true, FrameSet::Tiles, 12},
        {"level 1 top row", 4, 3, 5, 5, true, FrameSet::Tiles, 13},
        {"level 1 left column", 1, 0, 5, 5, true, FrameSet::Tiles, 14},
        {"level 1 elsewhere", 2, 2, 5, 5, true, FrameSet::Tiles, 5},
        {"7 x 7 uses the top of the 10 table", 6, 0, 7, 7, false, FrameSet::Tiles, 0},
        {"12 x 12 beyond the table", 11, 11, 12, 12, false, FrameSet::Tiles, 5},
        {"12 x 12 bottom rows beyond the table", 0, 0, 12, 12, false, FrameSet::Tiles, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto f = frameFor(c.row, c.col, c.W, c.H, c.levelOne);
        EXPECT_EQ(f.set, c.set);
        EXPECT_EQ(f.index, c.index);
    }
}

// Multiplication has to come before the integer division. Column 7 of 10 on a picture 15 wide
// gives 7 * 15 / 10 = 10, whereas 15 / 10 first would give 7.
TEST(BoardLayout, PictureSamplingUsesIntegerDivisionFromTheBottomEdge) {
    struct Case {
        int row, col, W, H, picW, picH, x, y;
    };
    // The x comes from the column and the y from the row, without a flip. A picture twice the
    // board's size is read at alternate pixels: cell 4 of 5 on a side of 10 reads 8.
    const Case cases[] = {
        {3, 7, 10, 10, 20, 20, 14, 6}, {3, 7, 10, 10, 15, 15, 10, 4}, {0, 0, 5, 5, 10, 10, 0, 0},
        {4, 4, 5, 5, 10, 10, 8, 8},    {9, 9, 10, 10, 10, 10, 9, 9},
    };
    for (const auto& c : cases) {
        const auto p = samplePoint(c.row, c.col, c.W, c.H, c.picW, c.picH);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
    }
}

} // namespace
