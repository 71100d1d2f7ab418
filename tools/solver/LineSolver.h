// The complete line deduction: given one line's clue and its known cells, finds every
// cell that has the same value in all arrangements of the runs that fit. This is the
// only deduction the solver uses, so a puzzle it finishes needs no guessing.
#pragma once

#include "solver/Puzzle.h"

#include <cstdint>
#include <span>

namespace solver {

// Writes into `out` (same length as `line`) the line with every forced cell decided.
// Returns false when no arrangement of the runs fits the known cells.
bool solveLine(std::span<const Cell> line, std::span<const int> clue, std::span<Cell> out);

// The same deduction as a table over (cells, runs placed), for lines of any length:
// solveLine uses it for lines longer than the masks hold.
bool solveLineByTable(std::span<const Cell> line, std::span<const int> clue, std::span<Cell> out);

// A line of at most kMaskCells cells as two masks: bit i is cell i.
constexpr int kMaskCells = 63;
struct LineMasks {
    std::uint64_t filled = 0, empty = 0;
};
// The same deduction on masks (n <= kMaskCells, every run at least 1): `out` gets every
// cell known afterwards, the known ones included. Works in registers only.
bool solveLineMasks(LineMasks line, int n, std::span<const int> clue, LineMasks& out);

} // namespace solver
