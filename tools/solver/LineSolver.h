// The complete line deduction: given one line's clue and its known cells, finds every
// cell that has the same value in all arrangements of the runs that fit. This is the
// only deduction the solver uses, so a puzzle it finishes needs no guessing.
#pragma once

#include "solver/Puzzle.h"

#include <span>

namespace solver {

// Writes into `out` (same length as `line`) the line with every forced cell decided.
// Returns false when no arrangement of the runs fits the known cells.
bool solveLine(std::span<const Cell> line, std::span<const int> clue, std::span<Cell> out);

} // namespace solver
