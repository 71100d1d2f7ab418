// The whole-puzzle solver: line logic to a fixed point, then (only to tell the two
// failures apart) a search that counts solutions. Rates how hard the line logic had
// to work, and suggests single-cell edits that make a stalled picture solvable.
#pragma once

#include "solver/Puzzle.h"

#include <string>
#include <vector>

namespace solver {

enum class Verdict {
    Unique,        // line logic alone decides every cell
    NeedsGuessing, // exactly one solution, but line logic stalls before it
    Ambiguous,     // two or more solutions
    NoSolution,    // the clues contradict each other
    Stalled,       // line logic stalls and no search was asked for
};

const char* verdictName(Verdict verdict); // "unique", "needs guessing", ...

struct CellPos {
    int row = 0, column = 0; // row 0 is the top row
    bool operator==(const CellPos&) const = default;
};

struct SolveResult {
    Verdict verdict = Verdict::NoSolution;
    std::vector<Cell> grid;         // what line logic decided, rows top first
    std::vector<CellPos> undecided; // cells line logic left open (empty when Unique)
    int sweeps = 0;                 // sweeps (all rows, then all columns) that decided something
    int lineSolves = 0;             // line deductions that decided at least one cell
    int openAfterFirstSweep = 0;    // cells still open after the first sweep
    int rating = 0;                 // difficulty: 100 per sweep plus the share left after the first
    std::vector<Bitmap> solutions;  // up to two solutions found by the search (one when unique)
};

struct SolveOptions {
    bool search = true; // count solutions when line logic stalls (to split the two failures)
};

// --- Solving ---
SolveResult solve(const Clues& clues, const SolveOptions& options = {});
SolveResult solvePicture(const Bitmap& picture, const SolveOptions& options = {});

// --- Repair hints ---
// Cells whose flip alone turns the picture into one that line logic solves. Ordered
// top row first, then left to right.
std::vector<CellPos> suggestFlips(const Bitmap& picture);

// "r3c7 r4c2" (1-based rows and columns counted from the top left), for messages.
std::string cellList(const std::vector<CellPos>& cells, std::size_t limit = 20);

} // namespace solver
