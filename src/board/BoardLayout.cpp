/*
 * Plain arithmetic and table lookups, with no state kept between calls. computeBoardLayout fixes
 * the cell pitch first, lets the clue bands take their share of the remaining play area, then
 * derives the shadow and the board's shift, so its steps depend on their order. frameFor and
 * samplePoint answer for one cell at a time.
 */
#include "board/BoardLayout.h"

#include <algorithm>

namespace {

// Frame tables, first line = top row of the board.
constexpr int kTileMap[10][10] = {
    {0, 1, 1, 1, 2, 1, 1, 1, 1, 2},   {4, 5, 5, 5, 6, 5, 5, 5, 5, 6},   {4, 5, 5, 5, 6, 5, 5, 5, 5, 6},
    {4, 5, 5, 5, 6, 5, 5, 5, 5, 6},   {8, 9, 9, 9, 10, 9, 9, 9, 9, 10}, {4, 5, 5, 5, 6, 5, 5, 5, 5, 6},
    {4, 5, 5, 5, 6, 5, 5, 5, 5, 6},   {4, 5, 5, 5, 6, 5, 5, 5, 5, 6},   {4, 5, 5, 5, 6, 5, 5, 5, 5, 6},
    {8, 9, 9, 9, 10, 9, 9, 9, 9, 10},
};
constexpr int kTileMap2[5][5] = {
    {0, 1, 1, 1, 2}, {3, 4, 4, 4, 5}, {3, 4, 4, 4, 5}, {3, 4, 4, 4, 5}, {6, 7, 7, 7, 8},
};

} // namespace

int clueFontSize(bool fiveWide, bool largeText) {
    if (largeText) return fiveWide ? 44 : 40;
    return fiveWide ? 34 : 32;
}

BoardLayout computeBoardLayout(const BoardLayoutInput& in) {
    BoardLayout L;
    L.W = std::max(in.width, 0);
    L.H = std::max(in.height, 0);
    L.small = L.W == 5 || in.fiveWideConstants;
    L.fontSize = clueFontSize(L.small, in.largeText);
    L.columnGrow = in.largeText && in.roomAbove ? kLargeColumnGrow : 0;
    // The font size and size class are already set; returning here keeps the divisions by W and H
    // from meeting zero.
    if (L.W == 0 || L.H == 0) return L;
    const float W = float(L.W), H = float(L.H);

    L.t = std::min(in.boardSize.x / W, in.boardSize.y / H);
    L.isIPad = in.screenHeight > 0 && in.screenWidth / in.screenHeight > 0.725f;
    if (L.isIPad && L.t * W > 450) L.t = float(450 / L.W); // integer division: 45 for 10 columns

    // A band takes its fixed size, or less when the play area is tight. With 900 of height, 10
    // rows at t = 60 leave 300: minH is 170, G is 130 and boardMove.y is 65.
    L.minH = std::min(in.playAreaSize.y - L.t * H, L.small ? 100.f : 170.f);
    L.minW = std::min(in.playAreaSize.x - L.t * W, L.small ? 90.f : 120.f);
    L.F = L.small ? L.t + 4 : L.t;

    L.shadowX = (L.small ? 60.f : 35.f) - (L.isIPad ? 290.f : 0.f);
    L.shadowSize = {60 + L.F * W, 60 + L.t * H};

    L.G = in.playAreaSize.y - L.t * H - L.minH;
    L.boardMove = {(in.playAreaSize.x - L.F * W - L.minW) * 0.5f, L.G * 0.5f};
    return L;
}

FrameChoice frameFor(int row, int col, int W, int H, bool levelOne) {
    // Flips the row to match the tables, which start at the top: on a 10 x 10 board row 5 becomes
    // 4, so column 4 gets tile 10.
    const int fromTop = H - 1 - row;
    if (W == 5 && levelOne) {
        if (fromTop == 0 && col == 0) return {FrameSet::Tiles, 12};
        if (fromTop == 0) return {FrameSet::Tiles, 13};
        if (col == 0) return {FrameSet::Tiles, 14};
        return {FrameSet::Tiles, 5};
    }
    if (W == 5) {
        if (fromTop >= 0 && fromTop < 5 && col >= 0 && col < 5)
            return {FrameSet::Tiles2, kTileMap2[fromTop][col]};
        return {FrameSet::Tiles2, 4};
    }
    if (fromTop >= 0 && fromTop < 10 && col >= 0 && col < 10)
        return {FrameSet::Tiles, kTileMap[fromTop][col]};
    return {FrameSet::Tiles, 5};
}

PixelPoint samplePoint(int row, int col, int W, int H, int picW, int picH) {
    if (W <= 0 || H <= 0) return {};
    // Multiplying first keeps the fraction until the end: column 3 of 10 on a picture 25 wide
    // gives 75 / 10 = 7.
    return {col * picW / W, row * picH / H};
}
