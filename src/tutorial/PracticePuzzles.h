// The three practice puzzles of the how-to-play screen, built in code rather than read
// from the catalogue, and the frame picture of each of their cells. Pure data: the
// practice board component builds from these.
#pragma once

#include "board/TavoroLevel.h"

#include <optional>

// Puzzle tutorialNo (0: 1 x 3, 1: 2 x 3, 2: 3 x 3) with row 0 at the bottom, numbered
// -1, -2, -3 and without pictures; nothing for any other number.
std::optional<TavoroLevel> practicePuzzle(int tutorialNo);

// The index into the practice board's tiles for the cell `fromTop` lines below the top
// and in column col of puzzle tutorialNo; -1 outside the 3 x 3 x 3 table.
int practiceTileIndex(int tutorialNo, int fromTop, int col);
