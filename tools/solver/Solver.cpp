#include "solver/Solver.h"

#include "solver/LineSolver.h"

#include <array>
#include <bit>
#include <cstdint>
#include <utility>

namespace solver {

namespace {

using Bits = std::uint64_t;
constexpr int kMostCells = 64;

// The grid as masks: each row's and each column's known cells, both ways round, so a
// line is read and written without walking its cells.
struct Grid {
    int width = 0, height = 0;
    std::array<LineMasks, kMostCells> rows{}, columns{};
    Cell at(int r, int c) const {
        const Bits bit = Bits(1) << c;
        return rows[r].filled & bit ? Cell::Filled : rows[r].empty & bit ? Cell::Empty : Cell::Unknown;
    }
    int open() const {
        int known = 0;
        for (int r = 0; r < height; ++r)
            known += std::popcount(rows[r].filled | rows[r].empty);
        return width * height - known;
    }
};

struct Stats {
    int sweeps = 0;
    int lineSolves = 0;
    int openAfterFirstSweep = -1;
};

// The runs of a line whose every cell is known, compared with its clue.
bool spells(Bits filled, int n, const Clue& clue) {
    size_t j = 0;
    for (int i = 0; i < n;) {
        if (!(filled >> i & 1)) {
            ++i;
            continue;
        }
        const int from = i;
        while (i < n && (filled >> i & 1))
            ++i;
        if (j >= clue.size() || clue[j] != i - from) return false;
        ++j;
    }
    return j == clue.size();
}

// Solves one row (isRow) or column against the grid. Returns false on a contradiction;
// sets `changed` when it decided a cell and marks the crossing lines dirty.
bool solveOne(const Clues& clues, Grid& g, bool isRow, int index, Bits& dirtyRows, Bits& dirtyCols,
              bool& changed) {
    const int n = isRow ? g.width : g.height;
    const LineMasks line = isRow ? g.rows[index] : g.columns[index];
    const Clue& clue = isRow ? clues.rows[index] : clues.columns[index];
    changed = false;
    // A line with no open cell has nothing to give; it only has to match its clue.
    const Bits all = n == 64 ? ~Bits(0) : (Bits(1) << n) - 1;
    if ((line.filled | line.empty) == all) return spells(line.filled, n, clue);
    LineMasks out;
    if (n <= kMaskCells) {
        if (!solveLineMasks(line, n, clue, out)) return false;
    } else {
        Cell cells[kMostCells], decided[kMostCells];
        for (int i = 0; i < n; ++i)
            cells[i] = line.filled >> i & 1  ? Cell::Filled
                       : line.empty >> i & 1 ? Cell::Empty
                                             : Cell::Unknown;
        if (!solveLine(std::span<const Cell>(cells, n), clue, std::span<Cell>(decided, n))) return false;
        for (int i = 0; i < n; ++i) {
            if (decided[i] == Cell::Filled) out.filled |= Bits(1) << i;
            if (decided[i] == Cell::Empty) out.empty |= Bits(1) << i;
        }
    }
    const Bits newFilled = out.filled & ~line.filled, newEmpty = out.empty & ~line.empty;
    if (!(newFilled | newEmpty)) return true;
    changed = true;
    (isRow ? g.rows : g.columns)[index] = out;
    auto& crossing = isRow ? g.columns : g.rows;
    const Bits me = Bits(1) << index;
    for (Bits b = newFilled; b; b &= b - 1)
        crossing[std::countr_zero(b)].filled |= me;
    for (Bits b = newEmpty; b; b &= b - 1)
        crossing[std::countr_zero(b)].empty |= me;
    (isRow ? dirtyCols : dirtyRows) |= newFilled | newEmpty;
    return true;
}

// Line logic to a fixed point. A line is solved again only when one of its cells
// changed since it was last solved: the line deduction is complete, so a clean line
// has nothing more to give, and skipping it does not change the outcome. Each sweep
// takes the dirty rows top down, then the dirty columns left to right.
bool propagate(const Clues& clues, Grid& g, Stats* stats, Bits dirtyRows, Bits dirtyCols) {
    for (;;) {
        bool any = false;
        for (int pass = 0; pass < 2; ++pass) {
            const bool isRow = pass == 0;
            Bits& dirty = isRow ? dirtyRows : dirtyCols;
            // Solving a row marks only columns, and the other way round: the lines of
            // this pass are all known before it starts.
            for (Bits todo = std::exchange(dirty, 0); todo; todo &= todo - 1) {
                bool changed = false;
                if (!solveOne(clues, g, isRow, std::countr_zero(todo), dirtyRows, dirtyCols, changed))
                    return false;
                if (changed) {
                    any = true;
                    if (stats) ++stats->lineSolves;
                }
            }
        }
        if (stats) {
            if (any) ++stats->sweeps;
            if (stats->openAfterFirstSweep < 0) stats->openAfterFirstSweep = g.open();
        }
        if (!any) return true;
    }
}

bool cluesFit(const Clues& clues) {
    if (clues.width <= 0 || clues.height <= 0 || clues.width > kMostCells || clues.height > kMostCells)
        return false;
    if (int(clues.rows.size()) != clues.height || int(clues.columns.size()) != clues.width) return false;
    for (auto* lines : {&clues.rows, &clues.columns})
        for (auto& clue : *lines)
            for (int run : clue)
                if (run <= 0) return false;
    return true;
}

Bits allLines(int count) {
    return count == 64 ? ~Bits(0) : (Bits(1) << count) - 1;
}

Bitmap toBitmap(const Grid& g) {
    Bitmap b(g.width, g.height);
    for (int r = 0; r < g.height; ++r)
        for (int c = 0; c < g.width; ++c)
            b.cells[std::size_t(r) * g.width + c] = g.rows[r].filled >> c & 1 ? 1 : 0;
    return b;
}

// Counts solutions below `g` (already at a line-logic fixed point), stopping at two.
void search(const Clues& clues, const Grid& g, std::vector<Bitmap>& found) {
    if (found.size() >= 2) return;
    int pickRow = -1, pickColumn = -1;
    for (int r = 0; r < g.height && pickRow < 0; ++r) {
        const Bits open = allLines(g.width) & ~(g.rows[r].filled | g.rows[r].empty);
        if (open) pickRow = r, pickColumn = std::countr_zero(open);
    }
    if (pickRow < 0) {
        found.push_back(toBitmap(g));
        return;
    }
    for (bool fill : {true, false}) {
        Grid next = g;
        const Bits across = Bits(1) << pickColumn, down = Bits(1) << pickRow;
        (fill ? next.rows[pickRow].filled : next.rows[pickRow].empty) |= across;
        (fill ? next.columns[pickColumn].filled : next.columns[pickColumn].empty) |= down;
        if (propagate(clues, next, nullptr, down, across)) search(clues, next, found);
        if (found.size() >= 2) return;
    }
}

} // namespace

const char* verdictName(Verdict verdict) {
    switch (verdict) {
    case Verdict::Unique:
        return "unique";
    case Verdict::NeedsGuessing:
        return "needs guessing";
    case Verdict::Ambiguous:
        return "ambiguous";
    case Verdict::NoSolution:
        return "no solution";
    case Verdict::Stalled:
        return "stalled";
    }
    return "?";
}

SolveResult solve(const Clues& clues, const SolveOptions& options) {
    SolveResult result;
    if (!cluesFit(clues)) return result;
    Grid g;
    g.width = clues.width, g.height = clues.height;
    Stats stats;
    bool ok = propagate(clues, g, &stats, allLines(clues.height), allLines(clues.width));
    result.grid.resize(std::size_t(g.width) * g.height);
    for (int r = 0; r < g.height; ++r)
        for (int c = 0; c < g.width; ++c)
            result.grid[std::size_t(r) * g.width + c] = g.at(r, c);
    result.sweeps = stats.sweeps;
    result.lineSolves = stats.lineSolves;
    result.openAfterFirstSweep = stats.openAfterFirstSweep < 0 ? g.open() : stats.openAfterFirstSweep;
    const int total = clues.width * clues.height;
    result.rating = 100 * stats.sweeps + (99 * result.openAfterFirstSweep) / total;
    if (!ok) {
        result.verdict = Verdict::NoSolution;
        return result;
    }
    for (int i = 0; i < total; ++i)
        if (result.grid[i] == Cell::Unknown) result.undecided.push_back({i / clues.width, i % clues.width});
    if (result.undecided.empty()) {
        result.verdict = Verdict::Unique;
        result.solutions.push_back(toBitmap(g));
        return result;
    }
    if (!options.search) {
        result.verdict = Verdict::Stalled;
        return result;
    }
    search(clues, g, result.solutions);
    result.verdict = result.solutions.empty()       ? Verdict::NoSolution
                     : result.solutions.size() == 1 ? Verdict::NeedsGuessing
                                                    : Verdict::Ambiguous;
    return result;
}

SolveResult solvePicture(const Bitmap& picture, const SolveOptions& options) {
    return solve(cluesOf(picture), options);
}

std::vector<CellPos> suggestFlips(const Bitmap& picture) {
    std::vector<CellPos> flips;
    SolveOptions quick{false};
    for (int r = 0; r < picture.height; ++r) {
        for (int c = 0; c < picture.width; ++c) {
            Bitmap edited = picture;
            edited.set(r, c, !picture.at(r, c));
            if (solvePicture(edited, quick).verdict == Verdict::Unique) flips.push_back({r, c});
        }
    }
    return flips;
}

std::string cellList(const std::vector<CellPos>& cells, std::size_t limit) {
    std::string text;
    for (std::size_t i = 0; i < cells.size() && i < limit; ++i) {
        if (i) text += ' ';
        text += "r" + std::to_string(cells[i].row + 1) + "c" + std::to_string(cells[i].column + 1);
    }
    if (cells.size() > limit) text += " (and " + std::to_string(cells.size() - limit) + " more)";
    return text;
}

} // namespace solver
