// The board's layout numbers, computed from the level size, the board and play
// area rectangles and the screen: the row and column pitch, the clue bands, the
// shadow panel, where the board moves and where every cell and clue strip sits.
// Positions are relative to each element's anchor as the board view's templates
// are anchored (row strips end up left of the grid, column strips above it).
// Also the frame picture choice and the picture sampling point of each cell.
#pragma once

#include "platform/engine/Math.h"

#include <optional>

struct BoardLayoutInput {
    int width = 10;                // columns (W)
    int height = 10;               // rows (H)
    platform::Vec2 boardSize{};    // the board's own rectangle
    platform::Vec2 playAreaSize{}; // the play area the board is fitted into
    float screenWidth = 750, screenHeight = 1334;
    bool fiveWideConstants = false; // lay out with the 5-wide numbers whatever the width (practice boards)
    bool largeText = false;         // the large-text option: larger clue numbers
    bool roomAbove = false;         // the column strips may reach up into the free space over the board
};

struct BoardLayout {
    bool small = false;  // a 5-wide board
    bool isIPad = false; // screen width / height > 0.725
    float t = 0;         // row pitch (cell height)
    float F = 0;         // column pitch (cell width)
    float minH = 0;      // column clue band height
    float minW = 0;      // row clue band width
    float G = 0;         // vertical slack in the play area
    int fontSize = 32;   // clue numbers
    float columnGrow = 0; // the column strips' extra height, upwards (large text with room above)
    float shadowX = 0;   // the shadow panel's x (its y is kept)
    platform::Vec2 shadowSize{};
    platform::Vec2 boardMove{}; // added to the board's position after the size class moves
    int W = 0, H = 0;

    platform::Vec2 cellPosition(int row, int col) const { return {F * 0.5f + F * col, t * 0.5f + t * row}; }
    platform::Vec2 cellSize() const { return {F, t}; }
    platform::Vec2 columnStripPosition(int col) const {
        return {F * 0.5f + F * col, (small ? 0.5f * minH - G + 57 : 0.5f * minH - G - 10) + 0.5f * columnGrow};
    }
    platform::Vec2 columnStripSize() const { return {F - 5, minH + columnGrow}; }
    platform::Vec2 rowStripPosition(int row) const { return {-0.5f * minW - 5, t * 0.5f + t * row}; }
    platform::Vec2 rowStripSize() const { return {minW, t - 4}; }
};

// The sides the board is drawn for: its 5 x 5 and 10 x 10 layout numbers and frame
// tables. A catalogue level of another side is refused when the catalogue is read.
inline constexpr int kDrawableSides[] = {5, 10};
// The highest level number a catalogue may use (rewards and prices grow with it).
inline constexpr int kMaxLevelNumber = 99999;

// All the numbers for one build (no rows or columns gives t = 0 and nothing to place).
BoardLayout computeBoardLayout(const BoardLayoutInput& in);

// The clue numbers' font size: 34 on 5-wide boards and 32 on the others; with large
// text 44 and 40. (A strip with more numbers than room shrinks them all alike.)
int clueFontSize(bool fiveWide, bool largeText);
// With large text and room above the board, column strips reach this much higher, so
// columns of four and five numbers need not shrink them back to the normal size.
inline constexpr float kLargeColumnGrow = 60;

// --- Frame pictures ---
enum class FrameSet { Tiles, Tiles2 };
struct FrameChoice {
    FrameSet set = FrameSet::Tiles;
    int index = 5;
};
// The frame picture for cell (row, col), row 0 at the bottom. 5-wide boards use the
// 5 x 5 table into tiles2, the guided first level its own four tiles, other boards the
// 10 x 10 table into tiles. Cells beyond the tables (boards over 10) get the plain
// inner frame, tiles[5].
FrameChoice frameFor(int row, int col, int W, int H, bool levelOne);

// --- Picture colour ---
struct PixelPoint {
    int x = 0, y = 0; // y counted from the picture's bottom edge
};
// The pixel of a picture (picW x picH) that colours cell (row, col) on a W x H board.
PixelPoint samplePoint(int row, int col, int W, int H, int picW, int picH);
