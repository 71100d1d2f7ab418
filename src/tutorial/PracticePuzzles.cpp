#include "tutorial/PracticePuzzles.h"

namespace {

struct PracticeDef {
    int stageNo;
    const char* name;
    const char* title; // also the picture name; the puzzles have no picture
    int rows;
    int answer[3][3]; // first line = row 0, the bottom row
};

constexpr PracticeDef kPuzzles[3] = {
    {-1, "1", "t1", 1, {{1, 1, 1}, {0, 0, 0}, {0, 0, 0}}},
    {-2, "2", "t2", 2, {{0, 1, 0}, {1, 1, 1}, {0, 0, 0}}},
    {-3, "3", "t3", 3, {{1, 1, 1}, {1, 0, 1}, {1, 1, 1}}},
};

// First line = the top line of the board.
constexpr int kTileMap[3][3][3] = {
    {{15, 16, 17}, {0, 0, 0}, {0, 0, 0}},
    {{0, 1, 2}, {8, 9, 10}, {0, 0, 0}},
    {{0, 1, 2}, {4, 5, 6}, {8, 9, 10}},
};

} // namespace

std::optional<TavoroLevel> practicePuzzle(int tutorialNo) {
    if (tutorialNo < 0 || tutorialNo > 2) return std::nullopt;
    const PracticeDef& d = kPuzzles[tutorialNo];
    Grid<int> field(d.rows, 3, 0);
    for (int r = 0; r < d.rows; ++r)
        for (int c = 0; c < 3; ++c)
            field(r, c) = d.answer[r][c];
    return TavoroLevel(d.stageNo, d.name, d.title, d.title, field, d.title);
}

int practiceTileIndex(int tutorialNo, int fromTop, int col) {
    if (tutorialNo < 0 || tutorialNo > 2 || fromTop < 0 || fromTop > 2 || col < 0 || col > 2) return -1;
    return kTileMap[tutorialNo][fromTop][col];
}
