#include "solver/Solver.h"

#include "solver/LineSolver.h"

namespace solver {

namespace {

struct Grid {
    int width, height;
    std::vector<Cell> cells;
    Cell& at(int r, int c) { return cells[std::size_t(r) * width + c]; }
};

struct Stats {
    int sweeps = 0;
    int lineSolves = 0;
    int openAfterFirstSweep = -1;
};

int openCount(const Grid& g) {
    int open = 0;
    for (auto c : g.cells)
        open += c == Cell::Unknown ? 1 : 0;
    return open;
}

// Solves one row (isRow) or column against the grid. Returns false on a contradiction;
// sets `changed` when it decided a cell and marks the crossing lines dirty.
bool solveOne(const Clues& clues, Grid& g, bool isRow, int index, std::vector<std::uint8_t>& dirtyRows,
              std::vector<std::uint8_t>& dirtyCols, bool& changed) {
    const int n = isRow ? g.width : g.height;
    Cell line[64], out[64];
    for (int i = 0; i < n; ++i)
        line[i] = isRow ? g.at(index, i) : g.at(i, index);
    const Clue& clue = isRow ? clues.rows[index] : clues.columns[index];
    changed = false;
    // A line with no open cell has nothing to give; it only has to match its clue.
    bool open = false;
    for (int i = 0; i < n && !open; ++i) open = line[i] == Cell::Unknown;
    if (!open) {
        std::uint8_t bits[64];
        for (int i = 0; i < n; ++i) bits[i] = line[i] == Cell::Filled ? 1 : 0;
        return runsOf(std::span<const std::uint8_t>(bits, n)) == clue;
    }
    if (!solveLine(std::span<const Cell>(line, n), clue, std::span<Cell>(out, n))) return false;
    for (int i = 0; i < n; ++i) {
        if (out[i] != line[i]) {
            changed = true;
            if (isRow) {
                g.at(index, i) = out[i];
                dirtyCols[i] = 1;
            } else {
                g.at(i, index) = out[i];
                dirtyRows[i] = 1;
            }
        }
    }
    return true;
}

// Line logic to a fixed point. A line is solved again only when one of its cells
// changed since it was last solved: the line deduction is complete, so a clean line
// has nothing more to give, and skipping it does not change the outcome.
bool propagate(const Clues& clues, Grid& g, Stats* stats, std::vector<std::uint8_t> dirtyRows,
               std::vector<std::uint8_t> dirtyCols) {
    for (;;) {
        bool any = false;
        for (int pass = 0; pass < 2; ++pass) {
            bool isRow = pass == 0;
            auto& dirty = isRow ? dirtyRows : dirtyCols;
            for (int i = 0; i < int(dirty.size()); ++i) {
                if (!dirty[i]) continue;
                dirty[i] = 0;
                bool changed = false;
                if (!solveOne(clues, g, isRow, i, dirtyRows, dirtyCols, changed)) return false;
                if (changed) {
                    any = true;
                    if (stats) ++stats->lineSolves;
                }
            }
        }
        if (stats) {
            if (any) ++stats->sweeps;
            if (stats->openAfterFirstSweep < 0) stats->openAfterFirstSweep = openCount(g);
        }
        if (!any) return true;
    }
}

bool cluesFit(const Clues& clues) {
    if (clues.width <= 0 || clues.height <= 0 || clues.width > 64 || clues.height > 64) return false;
    if (int(clues.rows.size()) != clues.height || int(clues.columns.size()) != clues.width) return false;
    for (auto* lines : {&clues.rows, &clues.columns})
        for (auto& clue : *lines)
            for (int run : clue)
                if (run <= 0) return false;
    return true;
}

Bitmap toBitmap(const Grid& g) {
    Bitmap b(g.width, g.height);
    for (int i = 0; i < int(g.cells.size()); ++i)
        b.cells[i] = g.cells[i] == Cell::Filled ? 1 : 0;
    return b;
}

// Counts solutions below `g` (already at a line-logic fixed point), stopping at two.
void search(const Clues& clues, const Grid& g, std::vector<Bitmap>& found) {
    if (found.size() >= 2) return;
    int pick = -1;
    for (int i = 0; i < int(g.cells.size()); ++i) {
        if (g.cells[i] == Cell::Unknown) {
            pick = i;
            break;
        }
    }
    if (pick < 0) {
        found.push_back(toBitmap(g));
        return;
    }
    for (Cell guess : {Cell::Filled, Cell::Empty}) {
        Grid next = g;
        next.cells[pick] = guess;
        std::vector<std::uint8_t> rows(g.height, 0), cols(g.width, 0);
        rows[pick / g.width] = 1;
        cols[pick % g.width] = 1;
        if (propagate(clues, next, nullptr, rows, cols)) search(clues, next, found);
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
    Grid g{clues.width, clues.height,
           std::vector<Cell>(std::size_t(clues.width) * clues.height, Cell::Unknown)};
    Stats stats;
    bool ok = propagate(clues, g, &stats, std::vector<std::uint8_t>(clues.height, 1),
                        std::vector<std::uint8_t>(clues.width, 1));
    result.grid = g.cells;
    result.sweeps = stats.sweeps;
    result.lineSolves = stats.lineSolves;
    result.openAfterFirstSweep = stats.openAfterFirstSweep < 0 ? openCount(g) : stats.openAfterFirstSweep;
    const int total = clues.width * clues.height;
    result.rating = 100 * stats.sweeps + (99 * result.openAfterFirstSweep) / total;
    if (!ok) {
        result.verdict = Verdict::NoSolution;
        return result;
    }
    for (int i = 0; i < total; ++i)
        if (g.cells[i] == Cell::Unknown) result.undecided.push_back({i / clues.width, i % clues.width});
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
